/*
 * Reads and keeps the check-printing files of DATA/layouts. It loads the check layout, falling
 * back to the shipped top layout when there is no file. It reads and writes the file that holds a
 * sheet of three's next place, and installs the shipped layouts that are not there yet. Every path
 * is built by LayoutPath, and file errors from the toolkit are rethrown as ProgramErrors.
 */
#include "checks/check_sheet.h"

#include <filesystem>

#include "pdf/form_1099_pdf.h"
#include "pdf/layout_file.h"
#include "platform/file_toolkit.h"

namespace tallybook {

std::string LayoutPath(const std::string& dataDir, const std::string& name) {
    return (std::filesystem::path(dataDir) / "layouts" / name).string();
}

std::string LoadCheckLayout(const std::string& dataDir, CheckLayout& layout) {
    const std::string path = LayoutPath(dataDir, "check.layout");
    std::string text;
    bool found = false;
    std::string problem = ReadLayoutFile(path, text, found);
    // A problem reading the file is returned as it is; a missing file is not a problem.
    if (!problem.empty()) return problem;
    if (!found) {
        layout = DefaultCheckLayout(CheckStyle::Top);
        return {};
    }
    problem = CheckLayoutFromText(text, layout);
    // A parse problem is prefixed with the file's name; an empty result passes through unchanged.
    return problem.empty() ? problem : "layouts/check.layout, " + problem;
}

int NextCheckPlace(const std::string& dataDir) {
    std::string text;
    bool found = false;
    // The place file is read as a layout file is: a regular file of the folder, never a link.
    if (!ReadLayoutFile(LayoutPath(dataDir, "check-place"), text, found).empty() || !found) return 0;
    // The first line that is no comment holds the place.
    std::size_t start = 0;
    while (start < text.size() && text[start] == '#') start = text.find('\n', start) == std::string::npos ? text.size() : text.find('\n', start) + 1;
    // The first 1, 2 or 3 at or after that line is taken, even if it stands on a later line. A
    // read problem, a missing file or no such digit all give place 0.
    const std::size_t digit = text.find_first_of("123", start);
    // Turns the stored digit into a place from 0 to 2: "3" gives 2.
    return digit == std::string::npos ? 0 : text[digit] - '1';
}

void KeepNextCheckPlace(const std::string& dataDir, int place) {
    try {
        MakeFolder((std::filesystem::path(dataDir) / "layouts").string(), true);
        // The place is stored counted from 1, so place 2 is written as "3", which NextCheckPlace
        // reads back as 2.
        ReplaceFileWith(LayoutPath(dataDir, "check-place"),
                        "# The place on the sheet of three checks that the next check takes (1-3).\n" +
                            std::to_string(place + 1) + "\n");
    } catch (const FileError& e) {
        throw ProgramErrorOf(e);
    }
}

void InstallShippedLayouts(const std::string& dataDir) {
    const std::pair<std::string, std::string> files[] = {
        {"check.layout", CheckLayoutInUseText()},
        {"check-top.layout", CheckLayoutText(CheckStyle::Top)},
        {"check-middle.layout", CheckLayoutText(CheckStyle::Middle)},
        {"check-bottom.layout", CheckLayoutText(CheckStyle::Bottom)},
        {"check-three.layout", CheckLayoutText(CheckStyle::Three)},
        {"1099-copy-a.layout", CopyALayoutText()},
    };
    try {
        MakeFolder((std::filesystem::path(dataDir) / "layouts").string(), true);
        for (const auto& [name, text] : files) {
            const std::string path = LayoutPath(dataDir, name);
            // A file that already exists is left untouched, edited or not.
            if (!PathExists(path)) CreateFileWith(path, text);
        }
    } catch (const FileError& e) {
        throw ProgramErrorOf(e);
    }
}

}  // namespace tallybook
