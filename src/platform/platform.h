#pragma once
// Everything the program touches outside itself: screen, keyboard, printer, record files, the
// drive mapping and the clock.

#include "platform/clock.h"
#include "platform/drives.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "platform/record_file.h"
#include "platform/safekeeping.h"
#include "platform/screen.h"

#include <string_view>

namespace tallybook {

// The record files a subsystem may hold open; the main menu closes them all.
struct OpenFiles {
    RecordFile transact;
    RecordFile contract;
    RecordFile carlog;
    RecordFile payck;
};

struct Platform {
    Screen screen;
    Keyboard keyboard;
    Printer printer;
    OpenFiles files;
    Drives drives;
    Clock clock;
    Safekeeping safekeeping;  // the run's backup and change log; started by the program's entry
};

// Blocks until a key is pressed and returns it. Before it waits, the printer's pending bytes are
// handed on and the terminal shows the screen as it stands.
Key WaitKey(Platform& p);
// Takes a waiting key without blocking; false when none is waiting.
bool PollKey(Platform& p, Key& key);
// Throws away every key already typed.
void FlushKeys(Platform& p);

// Opens the data file `name` ("CARLOG", "B:TRANSACT": a drive letter picks the directory) into
// `slot`, one of the open files, with the records `table` describes; a missing file is created
// empty. Whatever the slot held is closed first, since a second open would meet the program's
// own lock on the file. Its writes are backed up and logged once safekeeping is started.
void OpenDataFile(Platform& p, RecordFile& slot, std::string_view name, const RecordTable& table);

// Closes every open record file and the printer's sink (its pending bytes handed on first).
// Never throws.
void CloseAllFiles(Platform& p);

}  // namespace tallybook
