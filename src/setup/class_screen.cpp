// The class screen: the classes in CLASS, with the class menu (SCREEN) shown below them on rows
// 12 to 23, where the new-entry screen shows it. Classes are numbered by their place in the file
// and register entries carry that number, so a class is only ever added or removed at the end.
// After every change the class menu is laid out anew from the classes.

#include <algorithm>
#include <cstdio>
#include <optional>

#include "input/editing_keys.h"
#include "input/input.h"
#include "platform/platform.h"
#include "setup/answers.h"
#include "setup/business_saves.h"
#include "setup/class_menu_layout.h"
#include "setup/set_up_screens.h"
#include "screens/screen_helpers.h"

namespace tallybook {

namespace {

constexpr int kNoticeRow = 3;
constexpr int kMenuStateRow = 5;
constexpr int kFirstMenuRow = 12;
// The scan shows a class name from column 5 and goes on at column 28: 23 characters.
constexpr int kClassNameWidth = 23;
constexpr int kListRows = 20;
constexpr int kListColumnsAcross = 2;

int ClassCount(const Business& b) { return static_cast<int>(b.classes.size()); }

std::string_view KindName(int kind) {
    switch (kind) {
        case kExpenseClass: return "Expense";
        case kRevenueClass: return "Revenue";
        case kNeitherClass: return "Neither";
        default: return "no kind";
    }
}

enum class MenuState {
    LaidOut,      // SCREEN is the menu laid out from the classes
    HandWritten,  // SCREEN differs from the layout of the classes, which would fit
    CutShort,     // the classes fit only with their names cut short, and SCREEN is that layout
    Crowded,      // the classes do not fit with their full names; SCREEN is kept as it stands
};

MenuState ClassMenuState(const Business& b) {
    if (std::optional<ClassMenuLines> full = LayOutClassMenu(b.classes)) {
        return *full == b.classMenuText ? MenuState::LaidOut : MenuState::HandWritten;
    }
    std::optional<ClassMenuLines> cut = LayOutClassMenuCutShort(b.classes);
    return cut && *cut == b.classMenuText ? MenuState::CutShort : MenuState::Crowded;
}

std::string_view MenuStateText(MenuState state) {
    switch (state) {
        case MenuState::LaidOut:
            return " The class menu below is laid out from the classes (the file SCREEN).";
        case MenuState::HandWritten:
            return " The class menu below is SCREEN as written by hand; a change lays it out anew.";
        case MenuState::CutShort:
            return " The classes fit the class menu below only with their names cut short.";
        case MenuState::Crowded:
            return " The classes do not fit the class menu: SCREEN below is kept as it stands.";
    }
    return {};
}

void ShowNotice(Program& p, std::string_view text) {
    Screen& s = p.platform.screen;
    ClearRows(s, kNoticeRow, kNoticeRow);
    PlaceCursor(s, kNoticeRow, 1);
    WriteWithinRow(s, text);
}

void ShowClassScreen(Program& p, const Business& b) {
    Screen& s = p.platform.screen;
    ClearRows(s, 1, 1);
    PlaceCursor(s, 1, 1);
    Write(s, " Classes  (" + std::to_string(ClassCount(b)) + " of at most " +
                 std::to_string(kSetUpMaxClasses) + ")");
    ClearRows(s, kMenuStateRow, kMenuStateRow);
    PlaceCursor(s, kMenuStateRow, 1);
    Write(s, MenuStateText(ClassMenuState(b)));
    ClearRows(s, kFirstMenuRow, kFirstMenuRow + kClassMenuLines - 1);
    PlaceCursor(s, kFirstMenuRow, 1);
    for (const std::string& line : b.classMenuText) WriteLine(s, line);
}

// When the classes do not fit with their full names: the user chooses once per visit of
// set-up between names cut short and the menu kept as it stands.
CrowdedMenu AskCrowdedMenu(Program& p, const Business& b) {
    ClearPromptArea(p.platform.screen);
    Screen& s = p.platform.screen;
    WriteLine(s, "The " + std::to_string(ClassCount(b)) +
                     " classes do not fit the 12 lines of the class menu with their full names.");
    WriteLine(s, "Cut the names short in the menu (Y), or keep SCREEN as it stands (N)?  Y/N");
    return YesNoPrompt(p.platform) == kYes ? CrowdedMenu::CutNames : CrowdedMenu::Keep;
}

// Stores the classes, then the class menu laid out from them; SCREEN is kept as it stands when
// the classes do not fit and the user chose to keep it, or they do not fit even cut short.
void StoreClasses(Program& p, Business& b) {
    SaveClassFile(p, b);
    std::optional<ClassMenuLines> lines = LayOutClassMenu(b.classes);
    if (lines) {
        b.crowdedMenu = CrowdedMenu::Ask;  // crowded again later: ask again
    } else {
        if (b.crowdedMenu == CrowdedMenu::Ask) b.crowdedMenu = AskCrowdedMenu(p, b);
        if (b.crowdedMenu == CrowdedMenu::CutNames) lines = LayOutClassMenuCutShort(b.classes);
    }
    if (!lines) return;
    b.classMenuText = *lines;
    SaveClassMenuFile(p, b);
}

int NameFieldWidth(const std::string& name) {
    return std::clamp(static_cast<int>(name.size()), kClassNameWidth, kMaxFieldWidth);
}

std::string ClassLine(const Business& b, int n) {
    const ClassItem& c = b.classes[static_cast<std::size_t>(n - 1)];
    return " Class " + std::to_string(n) + ": " + c.className + "  (" +
           std::string(KindName(ClassKindOf(c))) + ")";
}

// A kind from the user; 0 (or Return) keeps `kind` when `mayKeep`.
int AskKind(Program& p, bool mayKeep, int kind) {
    std::string question = "Enter its Kind:  1-Expense  2-Revenue  3-Neither";
    if (mayKeep) question += "   Return keeps " + std::string(KindName(kind));
    const int answer = AskNumber(p, question, mayKeep ? 0 : kExpenseClass, kNeitherClass);
    return answer == 0 ? kind : answer;
}

void ChangeClass(Program& p, Business& b, int n) {
    ClassItem& c = b.classes[static_cast<std::size_t>(n - 1)];
    ShowNotice(p, ClassLine(b, n));
    std::string name = AskText(p, "Enter the Name of Class " + std::to_string(n) + ".",
                               NameFieldWidth(c.className), c.className, TextUse::FileItem);
    // An emptied field keeps the name: a class without one would show nothing in the register.
    if (name.empty() || name == WithoutTrailingBlanks(c.className)) name = c.className;
    const int oldKind = ClassKindOf(c);
    const int kind = AskKind(p, true, oldKind);
    if (name == c.className && kind == oldKind) {
        ShowNotice(p, " Class " + std::to_string(n) + " is unchanged.");
        return;
    }
    c.className = std::move(name);
    if (kind != oldKind) c.classKind = WholeNumberItem(kind);
    StoreClasses(p, b);
    ShowNotice(p, ClassLine(b, n) + "  (changed)");
}

void AddClass(Program& p, Business& b) {
    const int n = ClassCount(b) + 1;
    ShowNotice(p, " New class " + std::to_string(n));
    ClassItem c;
    c.className = AskText(p, "Enter the Name of Class " + std::to_string(n) + ".  Just Press Return To Cancel.",
                          kClassNameWidth, {}, TextUse::FileItem);
    if (c.className.empty()) {
        ShowNotice(p, " No class added.");
        return;
    }
    c.classKind = WholeNumberItem(AskKind(p, false, 0));
    b.classes.push_back(std::move(c));
    StoreClasses(p, b);
    ShowNotice(p, ClassLine(b, n) + "  (added)");
}

void RemoveLastClass(Program& p, Business& b) {
    const int n = ClassCount(b);
    ClearPromptArea(p.platform.screen);
    Screen& s = p.platform.screen;
    WriteLine(s, RemoveQuestion("class", n, b.classes.back().className));
    WriteLine(s, "Entries already made in this class will show no class name.");
    if (YesNoPrompt(p.platform) != kYes) return;
    b.classes.pop_back();
    StoreClasses(p, b);
    ShowNotice(p, " Class " + std::to_string(n) + " removed.");
}

// Every class with its kind, forty to a page: the class menu may not show them all.
void ListClasses(Program& p, const Business& b) {
    Screen& s = p.platform.screen;
    const int count = ClassCount(b);
    const int perPage = kListRows * kListColumnsAcross;
    const int pages = std::max(1, (count + perPage - 1) / perPage);
    for (int page = 1; page <= pages; ++page) {
        ClearScreen(s);
        WriteLine(s, " Classes  (page " + std::to_string(page) + " of " + std::to_string(pages) + ")");
        for (int i = 0; i < perPage; ++i) {
            const int n = (page - 1) * perPage + i + 1;
            if (n > count) break;
            const ClassItem& c = b.classes[static_cast<std::size_t>(n - 1)];
            std::string name = c.className.substr(0, kClassNameWidth);
            name.resize(kClassNameWidth, ' ');
            char number[16];
            std::snprintf(number, sizeof number, "%4d ", n);
            PlaceCursor(s, 3 + i % kListRows, 1 + (i / kListRows) * 40);
            Write(s, number + name + " " + std::string(KindName(ClassKindOf(c))));
        }
        PlaceCursor(s, 24, 1);
        Write(s, page < pages ? " Press any key to see more " : " Press any key to return ");
        WaitKey(p.platform);
    }
}

std::string ClassQuestion(int count) {
    if (count == 0) return "Enter 1 to add a class  0-Return";
    const std::string last = std::to_string(count);
    if (count >= kSetUpMaxClasses) {
        return "Class number to change  -1 Remove class " + last + "  -2 List  0-Return";
    }
    return "Class number to change, " + std::to_string(count + 1) + " to add one  -1 Remove class " +
           last + "  -2 List  0-Return";
}

}  // namespace

void ClassScreen(Program& p, Business& b) {
    StartSetUpScreen(p, "");
    ShowNotice(p, " Kinds: 1 Expense, 2 Revenue, 3 Neither (a bank transfer, an owner's draw...)");
    for (;;) {
        ShowClassScreen(p, b);
        const int count = ClassCount(b);
        const int high = count < kSetUpMaxClasses ? count + 1 : count;
        const int choice = AskNumber(p, ClassQuestion(count), count > 0 ? -2 : 0, high);
        if (choice == 0) return;
        if (choice == -2) {
            ListClasses(p, b);
            StartSetUpScreen(p, "");
        } else if (choice == -1) {
            RemoveLastClass(p, b);
        } else if (choice > count) {
            AddClass(p, b);
        } else {
            ChangeClass(p, b, choice);
        }
    }
}

}  // namespace tallybook
