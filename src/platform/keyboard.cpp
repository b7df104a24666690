#include "platform/platform.h"

#include <algorithm>
#include <string_view>

#include "platform/program_error.h"
#include "platform/terminal.h"

namespace tallybook {

namespace {

Terminal& TheTerminal(const Keyboard& k) {
    if (k.terminal == nullptr) throw ProgramError{errc::DeviceUnavailable};  // no keyboard to read
    return *k.terminal;
}

// Ctrl-C is never a key the program reads: it asks to leave the program.
Key Checked(Key key) {
    if (key.code == kKeyCtrlC) throw LeaveRequested{};
    return key;
}

// Where the last PDF print job went, on the last row, never over what a screen shows: painted
// there when the row is blank and the cursor elsewhere; on a screen that scrolls and waits on a
// fresh last row, written as one more line of it. Otherwise it waits for a key wait where it fits.
void ShowPrinterNotice(Platform& p) {
    if (p.printer.notice.empty()) return;
    Screen& s = p.screen;
    auto& cells = RowCells(s, kScreenRows);
    const bool blank = std::all_of(cells.begin(), cells.end(), [](char c) { return c == ' '; });
    if (!blank) return;
    const std::string_view text = std::string_view(p.printer.notice).substr(0, kScreenColumns - 1);
    if (s.row != kScreenRows) {
        text.copy(cells.data(), text.size());
        s.changed = true;
    } else if (s.column == 1) {
        WriteLine(s, text);
    } else {
        return;
    }
    p.printer.notice.clear();
}

}  // namespace

Key WaitKey(Platform& p) {
    FlushPrinter(p.printer);
    ShowPrinterNotice(p);
    Terminal& t = TheTerminal(p.keyboard);
    MirrorScreen(t, p.screen, true);
    Key key;
    ReadTerminalKey(t, p.screen, key, true);
    return Checked(key);
}

bool PollKey(Platform& p, Key& key) {
    Terminal& t = TheTerminal(p.keyboard);
    MirrorScreen(t, p.screen, false);
    if (!ReadTerminalKey(t, p.screen, key, false)) return false;
    Checked(key);
    return true;
}

void FlushKeys(Platform& p) {
    // Type-ahead is thrown away, but a Ctrl-C among it still leaves the program.
    if (p.keyboard.terminal == nullptr) return;
    Key key;
    while (ReadTerminalKey(*p.keyboard.terminal, p.screen, key, false)) Checked(key);
}

void CloseAllFiles(Platform& p) {
    CloseRecordFile(p.files.transact);
    CloseRecordFile(p.files.contract);
    CloseRecordFile(p.files.carlog);
    CloseRecordFile(p.files.payck);
    // Hands the printout on; a print command is waited for here, so each visit's printout
    // reaches the spooler without waiting for the program to end. The command's own messages go
    // to a file; should it write on the terminal itself (through /dev/tty), that is painted over
    // when the screen is next shown.
    const bool commandRan = p.printer.sink == PrinterSink::Pipe &&
                            (p.printer.sinkFd.valid() || !p.printer.pending.empty());
    ClosePrinter(p.printer);
    if (commandRan && p.keyboard.terminal != nullptr) RepaintTerminal(*p.keyboard.terminal);
}

}  // namespace tallybook
