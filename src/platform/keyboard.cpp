#include "platform/platform.h"
#include "platform/program_error.h"
#include "platform/terminal.h"

namespace tallybook {

namespace {

Terminal& TheTerminal(const Keyboard& k) {
    if (k.terminal == nullptr) throw ProgramError{errc::DeviceUnavailable};  // no keyboard to read
    return *k.terminal;
}

}  // namespace

Key WaitKey(Platform& p) {
    FlushPrinter(p.printer);
    Terminal& t = TheTerminal(p.keyboard);
    MirrorScreen(t, p.screen, true);
    Key key;
    ReadTerminalKey(t, p.screen, key, true);
    return key;
}

bool PollKey(Platform& p, Key& key) {
    Terminal& t = TheTerminal(p.keyboard);
    MirrorScreen(t, p.screen, false);
    return ReadTerminalKey(t, p.screen, key, false);
}

void FlushKeys(Platform& p) {
    if (p.keyboard.terminal == nullptr) return;
    Key key;
    while (ReadTerminalKey(*p.keyboard.terminal, p.screen, key, false)) {
    }
}

void CloseAllFiles(Platform& p) {
    CloseRecordFile(p.files.transact);
    CloseRecordFile(p.files.contract);
    CloseRecordFile(p.files.carlog);
    CloseRecordFile(p.files.payck);
    // Hands the printout on; a print command is waited for here, so each visit's printout
    // reaches the spooler without waiting for the program to end. The command shares the
    // terminal, and whatever it wrote there is painted over when the screen is next shown.
    const bool commandRan = p.printer.sink == PrinterSink::Pipe &&
                            (p.printer.stream != nullptr || !p.printer.pending.empty());
    ClosePrinter(p.printer);
    if (commandRan && p.keyboard.terminal != nullptr) RepaintTerminal(*p.keyboard.terminal);
}

}  // namespace tallybook
