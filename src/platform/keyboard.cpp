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

}  // namespace

Key WaitKey(Platform& p) {
    Keyboard& k = p.keyboard;
    FlushPrinter(p.printer);
    if (k.terminal != nullptr) {
        Key key;
        if (!k.buffer.empty()) {
            key = k.buffer.front();
            k.buffer.pop_front();
            return key;
        }
        MirrorScreen(*k.terminal, p.screen, true);
        ReadTerminalKey(*k.terminal, p.screen, key, true);
        return key;
    }
    TypeAheadKeys(k);
    if (!k.buffer.empty()) {
        Key key = k.buffer.front();
        k.buffer.pop_front();
        return key;
    }
    if (k.script.empty()) throw ScriptEnded{};
    Key key = k.script.front().key;
    k.script.pop_front();
    return key;
}

bool PollKey(Platform& p, Key& key) {
    Keyboard& k = p.keyboard;
    if (k.terminal != nullptr) {
        if (!k.buffer.empty()) {
            key = k.buffer.front();
            k.buffer.pop_front();
            return true;
        }
        MirrorScreen(*k.terminal, p.screen, false);
        return ReadTerminalKey(*k.terminal, p.screen, key, false);
    }
    TypeAheadKeys(k);
    if (k.buffer.empty()) return false;
    key = k.buffer.front();
    k.buffer.pop_front();
    return true;
}

void FlushKeys(Platform& p) {
    Keyboard& k = p.keyboard;
    k.buffer.clear();
    if (k.terminal != nullptr) {
        Key key;
        while (ReadTerminalKey(*k.terminal, p.screen, key, false)) {
        }
        return;
    }
    TypeAheadKeys(k);
    k.buffer.clear();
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
