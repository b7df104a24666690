// CLASS: the number of classes, then per class its name, its kind and a figure the program
// reads past.

#include <cmath>

#include "platform/drives.h"
#include "platform/text_file.h"
#include "setup/business_files.h"
#include "setup/replace_text_file.h"

namespace tallybook {

int ClassKindOf(const SetUpClass& c) {
    const double v = c.classKind.value;
    if (v != std::floor(v) || std::fabs(v) > 1e9) return 0;
    return static_cast<int>(v);
}

std::vector<SetUpClass> ReadClassFile(Program& p) {
    const std::string bytes = ReadTextFile(ResolveFileName(p.platform.drives, "CLASS"));
    ItemReader r(bytes);
    const double announced = ReadNumberItem(r);
    std::vector<SetUpClass> classes;
    // Each class takes at least three bytes of the file, so a huge count ends at the file's end.
    for (double n = 1; n <= announced; ++n) {
        SetUpClass c;
        c.className = ReadTextItem(r);
        c.classKind = ReadNumberItemAsWritten(r);
        c.thirdFigure = ReadNumberItemAsWritten(r);
        classes.push_back(std::move(c));
    }
    return classes;
}

std::string ClassFileText(const std::vector<SetUpClass>& classes) {
    std::string text = std::to_string(classes.size());
    text.append(kItemLineEnd);
    for (const SetUpClass& c : classes) {
        text.append(TextItem(c.className)).append(",");
        text.append(c.classKind.written).append(",");
        text.append(c.thirdFigure.written).append(kItemLineEnd);
    }
    return text;
}

void WriteClassFile(Program& p, const Business& b) {
    At(p, ErrorLocation::SetUpWriteClass);
    ReplaceTextFile(p, "CLASS", ClassFileText(b.classes));
}

}  // namespace tallybook
