#include "platform/platform.h"
#include "platform/terminal.h"

namespace tallybook {

namespace {

// Script keys typed ahead enter the buffer as soon as the program looks at the keyboard.
void TypeAheadKeys(Keyboard& k) {
    while (!k.script.empty() && k.script.front().ahead) {
        k.buffer.push_back(k.script.front().key);
        k.script.pop_front();
    }
}

// Ctrl-C is never a key the program reads: it asks to leave the program.
Key Checked(Key key) {
    if (key.code == kKeyCtrlC) throw LeaveRequested{};
    return key;
}

}  // namespace

Key WaitKey(Platform& p) {
    Keyboard& k = p.keyboard;
    FlushPrinter(p.printer);
    if (k.terminal != nullptr) {
        Key key;
        if (!k.buffer.empty()) {
            key = k.buffer.front();
            k.buffer.pop_front();
            return Checked(key);
        }
        MirrorScreen(*k.terminal, p.screen, true);
        ReadTerminalKey(*k.terminal, p.screen, key, true);
        return Checked(key);
    }
    TypeAheadKeys(k);
    if (!k.buffer.empty()) {
        Key key = k.buffer.front();
        k.buffer.pop_front();
        return Checked(key);
    }
    if (k.script.empty()) throw ScriptEnded{};
    Key key = k.script.front().key;
    k.script.pop_front();
    return Checked(key);
}

bool PollKey(Platform& p, Key& key) {
    Keyboard& k = p.keyboard;
    if (k.terminal != nullptr) {
        if (!k.buffer.empty()) {
            key = Checked(k.buffer.front());
            k.buffer.pop_front();
            return true;
        }
        MirrorScreen(*k.terminal, p.screen, false);
        if (!ReadTerminalKey(*k.terminal, p.screen, key, false)) return false;
        Checked(key);
        return true;
    }
    TypeAheadKeys(k);
    if (k.buffer.empty()) return false;
    key = Checked(k.buffer.front());
    k.buffer.pop_front();
    return true;
}

void FlushKeys(Platform& p) {
    // Type-ahead is thrown away, but a Ctrl-C among it still leaves the program.
    Keyboard& k = p.keyboard;
    if (k.terminal != nullptr) {
        for (const Key& waiting : k.buffer) Checked(waiting);
        k.buffer.clear();
        Key key;
        while (ReadTerminalKey(*k.terminal, p.screen, key, false)) Checked(key);
        return;
    }
    TypeAheadKeys(k);
    for (const Key& waiting : k.buffer) Checked(waiting);
    k.buffer.clear();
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
                            (p.printer.stream != nullptr || !p.printer.pending.empty());
    ClosePrinter(p.printer);
    if (commandRan && p.keyboard.terminal != nullptr) RepaintTerminal(*p.keyboard.terminal);
}

}  // namespace tallybook
