#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "input/editing_keys.h"
#include "input/input.h"
#include "input/scroll_back.h"

namespace tallybook {

namespace {

// Characters a field of the given width accepts: two cells take digits only, eight cells add the
// signs and the thousands comma, wider fields also take the point, "%" and "$".
std::string_view AcceptedCharacters(int width) {
    if (width <= 2) return "0123456789";
    if (width <= 8) return "0123456789-+,";
    return "0123456789+-,.%$";
}

}  // namespace

double NumericFieldValue(std::string_view text) {
    std::string whole;
    std::string fraction;
    bool pointSeen = false;
    for (char c : text) {
        const bool digit = c >= '0' && c <= '9';
        if (!digit && c != '.') continue;
        if (c == '.' || pointSeen) {
            fraction += c;
            pointSeen = true;
        } else {
            whole += c;
        }
    }
    // The fraction is read up to a second point; what follows it does not count.
    std::string digits = whole.empty() ? "0" : whole;
    if (!fraction.empty()) {
        const std::size_t secondPoint = fraction.find('.', 1);
        const std::size_t end = secondPoint == std::string::npos ? fraction.size() : secondPoint;
        if (end > 1) digits += fraction.substr(0, end);
    }
    // Whole and fraction read as one decimal text, so the sum is rounded once; from_chars does
    // not depend on the locale's decimal point.
    double value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // A lone "-" must give 0, not a negative zero that would print as "-0".
    if (!text.empty() && text.front() == '-' && value != 0) value = -value;
    return value;
}

namespace {

// What was typed into a numeric field: cells 1..length, and the cell the cursor stood on.
struct TypedField {
    std::string text;
    int pos = 1;
};

// Edits a numeric field at the cursor until Enter; returns its cells 1..length as typed and
// leaves the cursor where it stood at Enter, still shown.
TypedField EditNumericField(Platform& platform, int width, ScrollBack* scrollBack) {
    Screen& s = platform.screen;
    const int w = std::clamp(width, 1, kMaxFieldWidth);
    const std::string_view accepted = AcceptedCharacters(w);
    // The cursor may stand up to two cells past the text; Ins works only within it.
    constexpr EditingRules kNumericRules{.rightPastText = 2, .insertPastText = false};

    Write(s, ">" + std::string(w, '_') + "<");
    FieldCells field(w, ' ', 0);
    CursorLeftBy(s, w + 1);
    ShowCursor(s);
    FlushKeys(platform);

    for (;;) {
        const Key key = WaitKey(platform);
        if (scrollBack != nullptr) {
            if (ScrollWithKey(s, *scrollBack, key)) continue;
            // Any other key first puts the field back on the screen, then edits it.
            EndScrollBack(s, *scrollBack);
        }
        const int c = EditingCode(key);
        if (c == kFinish) break;
        if (ApplyEditingKey(s, field, kNumericRules, c)) continue;
        if (c <= 0 || c > 255) continue;
        if (accepted.find(static_cast<char>(c)) == std::string_view::npos) continue;
        TypeIntoCell(s, field, c);
    }

    return TypedField{ShownCells(field, 1, field.length), field.pos};
}

}  // namespace

double NumericField(Platform& platform, int width, ScrollBack* scrollBack) {
    Screen& s = platform.screen;
    const TypedField typed = EditNumericField(platform, width, scrollBack);
    HideCursor(s);
    if (typed.text.empty()) {
        // An empty field shows the 0 it stands for.
        Write(s, "0");
        LineEnd(s);
        return 0;
    }
    LineEnd(s);
    return NumericFieldValue(typed.text);
}

std::optional<double> NumericFieldOrEmpty(Platform& platform, int width, std::string_view shownWhenEmpty) {
    Screen& s = platform.screen;
    const TypedField typed = EditNumericField(platform, width, nullptr);
    HideCursor(s);
    if (typed.text.find_first_of("0123456789") == std::string::npos) {
        CursorLeftBy(s, typed.pos - 1);
        Write(s, shownWhenEmpty);
        LineEnd(s);
        return std::nullopt;
    }
    LineEnd(s);
    return NumericFieldValue(typed.text);
}

}  // namespace tallybook
