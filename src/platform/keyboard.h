#pragma once
// Keys as the input readers see them: one character code, or for an extended key (arrows, Ins,
// Del, function keys) the code 0 followed by a second code (75 Left, 77 Right, 82 Ins, 83 Del).
// Enter is 13, Backspace 8, Ctrl-A..Ctrl-Z are 1..26.

namespace tallybook {

struct Key {
    int code = 0;      // first character code; 0 for an extended key
    int extended = 0;  // second code of an extended key
    bool operator==(const Key&) const = default;
};

inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeyTab = 9;
inline constexpr int kKeyCtrlC = 3;
inline constexpr int kExtLeft = 75;
inline constexpr int kExtRight = 77;
inline constexpr int kExtUp = 72;
inline constexpr int kExtDown = 80;
inline constexpr int kExtIns = 82;
inline constexpr int kExtDel = 83;
inline constexpr int kExtHome = 71;
inline constexpr int kExtEnd = 79;
inline constexpr int kExtPageUp = 73;
inline constexpr int kExtPageDown = 81;
inline constexpr int kExtF1 = 59;

struct Terminal;

// The keyboard is the terminal's (see platform/terminal.h); the program's entry, or a test, sets it.
struct Keyboard {
    Terminal* terminal = nullptr;
};

// Thrown when Ctrl-C is pressed, wherever the program waits for or looks at the keyboard: the
// user wants to leave the program at once. Nothing catches it on the way out (the restart loop
// catches only failures); the entry point gives the terminal back and ends the program. Every
// record already stored is on the disk; whatever a screen had not yet stored is dropped.
struct LeaveRequested {};

}  // namespace tallybook
