#pragma once
// Layout files: where the items of a form stand on a US letter page, in plain `key = value`
// lines that a user edits to fit a printer and a stock of forms.
//
//     # a comment; blank lines are ignored
//     units = mm                   (mm or pt: the unit of every position below; mm unless given)
//     offset = 1.5, -2             (the whole page moved right and down)
//     date = 160, 22, 40, 6        (an item's box: left, top, width, height)
//     date.offset = 0, 1           (that item alone moved right and down)
//     date.size = 11               (its largest type size, in points)
//
// Positions are read into points from the top left corner of the page (or of the part of the
// page the form names, for a check and its stubs).

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tallybook {

struct LayoutBox {
    double x = 0;  // points
    double y = 0;
    double width = 0;
    double height = 0;
    double size = 10;  // the largest type size, points
};

struct LayoutSettings {
    std::string style;  // the `style` key as written; empty when not given
    double offsetX = 0;  // points
    double offsetY = 0;
    std::vector<double> areas;  // the `areas` key: tops of the parts of the page, points
    std::map<std::string, LayoutBox, std::less<>> boxes;
};

// The `style` key of a layout text, or "" when it has none.
std::string LayoutStyle(std::string_view text);

// Applies a layout text over `layout`, which holds the defaults of its style: a box key sets the
// whole box, ITEM.offset moves it, ITEM.size sets its type size. Only items already in `layout`
// are taken. Returns "" or what is wrong, with the line's number ("line 4: unknown item 'dat'").
std::string ApplyLayoutText(std::string_view text, LayoutSettings& layout);

// Reads a layout file into `text`: "" when it was read or is missing (`found` says which), or what
// is wrong. A symlink, or anything but a regular file of at most 64 KiB, in its place is refused.
std::string ReadLayoutFile(const std::string& path, std::string& text, bool& found);

}  // namespace tallybook
