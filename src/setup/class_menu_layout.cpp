#include "setup/class_menu_layout.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace tallybook {

namespace {

constexpr int kMenuWidth = 80;
constexpr int kGridColumnWidth = 28;  // the demo business's menu: columns start at 1, 29, 57
constexpr int kGridColumns = 3;
constexpr int kNameIndent = 5;        // a kind's title stands above the names: "   7 " is 5 wide
constexpr std::size_t kNoCut = std::string::npos;

struct MenuColumn {
    std::string_view title;  // empty for a kind's second and later columns
    std::vector<std::string> entries;
    int width = 0;
};

// A kind's classes, in class number order, as menu entries.
struct KindGroup {
    std::string_view title;
    std::vector<std::string> entries;
};

std::string MenuEntry(int number, const std::string& name, std::size_t nameWidth) {
    char numberText[16];
    std::snprintf(numberText, sizeof numberText, "%4d ", number);
    std::string entry = numberText;
    // A double quote could not be stored in a menu line that starts with blanks; the menu only
    // shows the name, so it shows an apostrophe instead.
    std::string shown = name.substr(0, nameWidth);
    std::replace(shown.begin(), shown.end(), '"', '\'');
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    return entry + shown;
}

std::vector<KindGroup> KindGroups(const std::vector<ClassItem>& classes, std::size_t nameWidth) {
    std::vector<KindGroup> groups = {{"EXPENSE", {}}, {"REVENUE", {}}, {"NEITHER", {}}, {"OTHER", {}}};
    for (std::size_t i = 0; i < classes.size(); ++i) {
        std::size_t group = 3;
        switch (ClassKindOf(classes[i])) {
            case kExpenseClass: group = 0; break;
            case kRevenueClass: group = 1; break;
            case kNeitherClass: group = 2; break;
            default: break;
        }
        groups[group].entries.push_back(
            MenuEntry(static_cast<int>(i + 1), classes[i].className, nameWidth));
    }
    std::erase_if(groups, [](const KindGroup& g) { return g.entries.empty(); });
    return groups;
}

// Each kind split into columns of at most `rows` entries.
std::vector<MenuColumn> SplitIntoColumns(const std::vector<KindGroup>& groups, std::size_t rows,
                                         std::size_t titleWidth) {
    std::vector<MenuColumn> columns;
    for (const KindGroup& g : groups) {
        for (std::size_t first = 0; first < g.entries.size(); first += rows) {
            MenuColumn c;
            if (first == 0) c.title = g.title.substr(0, titleWidth);
            std::size_t last = std::min(first + rows, g.entries.size());
            c.entries.assign(g.entries.begin() + static_cast<long>(first),
                             g.entries.begin() + static_cast<long>(last));
            for (const std::string& e : c.entries) c.width = std::max(c.width, static_cast<int>(e.size()));
            if (!c.title.empty()) c.width = std::max(c.width, kNameIndent + static_cast<int>(c.title.size()));
            columns.push_back(std::move(c));
        }
    }
    return columns;
}

// The start column of each column on the demo's grid, or nothing when they do not fit it: a
// column must leave a blank before the next one and the last must end by column 80.
std::optional<std::vector<int>> GridStarts(const std::vector<MenuColumn>& columns) {
    if (columns.size() > kGridColumns) return std::nullopt;
    std::vector<int> starts;
    for (std::size_t k = 0; k < columns.size(); ++k) {
        const int start = 1 + static_cast<int>(k) * kGridColumnWidth;
        const bool last = k + 1 == columns.size();
        const int room = last ? kMenuWidth - start + 1 : kGridColumnWidth - 1;
        if (columns[k].width > room) return std::nullopt;
        starts.push_back(start);
    }
    return starts;
}

// Columns packed side by side, one blank between them (the right-aligned numbers add more).
std::optional<std::vector<int>> PackedStarts(const std::vector<MenuColumn>& columns) {
    std::vector<int> starts;
    int start = 1;
    for (const MenuColumn& c : columns) {
        if (start + c.width - 1 > kMenuWidth) return std::nullopt;
        starts.push_back(start);
        start += c.width + 1;
    }
    return starts;
}

void PutAt(std::string& line, int column, std::string_view text) {
    const std::size_t at = static_cast<std::size_t>(column - 1);
    if (line.size() < at + text.size()) line.resize(at + text.size(), ' ');
    line.replace(at, text.size(), text);
}

ClassMenuLines Draw(const std::vector<MenuColumn>& columns, const std::vector<int>& starts) {
    ClassMenuLines lines;
    for (std::size_t k = 0; k < columns.size(); ++k) {
        if (!columns[k].title.empty()) PutAt(lines[0], starts[k] + kNameIndent, columns[k].title);
        for (std::size_t r = 0; r < columns[k].entries.size(); ++r) {
            PutAt(lines[1 + r], starts[k], columns[k].entries[r]);
        }
    }
    lines[kClassMenuLines - 1] = "   0 No class";
    return lines;
}

// The first layout that fits, trying the demo's look first: nine rows of classes with an empty
// row above "0 No class" on the fixed grid, then ten rows, then the same packed closer.
std::optional<ClassMenuLines> LayOut(const std::vector<ClassItem>& classes, std::size_t nameWidth,
                                     std::size_t titleWidth) {
    const std::vector<KindGroup> groups = KindGroups(classes, nameWidth);
    constexpr std::size_t kRowChoices[] = {kClassMenuLines - 3, kClassMenuLines - 2};
    for (bool packed : {false, true}) {
        for (std::size_t rows : kRowChoices) {
            std::vector<MenuColumn> columns = SplitIntoColumns(groups, rows, titleWidth);
            std::optional<std::vector<int>> starts = packed ? PackedStarts(columns) : GridStarts(columns);
            if (starts) return Draw(columns, *starts);
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<ClassMenuLines> LayOutClassMenu(const std::vector<ClassItem>& classes) {
    return LayOut(classes, kNoCut, kNoCut);
}

std::optional<ClassMenuLines> LayOutClassMenuCutShort(const std::vector<ClassItem>& classes) {
    std::size_t longest = 0;
    for (const ClassItem& c : classes) longest = std::max(longest, c.className.size());
    for (std::size_t width = longest; width >= 1; --width) {
        // The kinds' titles are cut with the names, so that they never decide the width alone.
        if (auto lines = LayOut(classes, width, std::max<std::size_t>(width, 3))) return lines;
    }
    return std::nullopt;
}

}  // namespace tallybook
