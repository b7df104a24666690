// SCREEN: the twelve lines of the class menu, one text item a line.

#include "setup/business_files.h"
#include "setup/replace_text_file.h"

namespace tallybook {

std::array<std::string, kClassMenuLines> ReadClassMenuFile(Program& p) {
    LoadClassMenuText(p);
    return p.tables.classMenuText;
}

std::string ClassMenuFileText(const std::array<std::string, kClassMenuLines>& lines) {
    std::string text;
    for (const std::string& line : lines) text.append(TextItem(line)).append(kItemLineEnd);
    return text;
}

void WriteClassMenuFile(Program& p, const Business& b) {
    At(p, ErrorLocation::SetUpWriteClassMenu);
    ReplaceTextFile(p, "SCREEN", ClassMenuFileText(b.classMenuText));
}

}  // namespace tallybook
