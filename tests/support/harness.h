#pragma once
// Test harness: a program state on a temporary data directory, a fixed date, key scripts in a
// readable notation, and readers for the screen, the printer and the files.
//
// Key notation: plain characters are typed as they stand; <Enter> <Left> <Right> <Up> <Down>
// <Ins> <Del> <Home> <End> <PgUp> <PgDn> <Bksp> <Esc> <Tab> <F1> <C-x> (Ctrl-x) <lt> (a literal
// "<") name the others. Keys inside { } are typed ahead: they are already waiting in the keyboard
// buffer when the program next looks at the keyboard. Every other key is typed only when the
// program waits.

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "shell/program.h"
#include "support/scripted_terminal.h"

namespace tallybook::test {

std::deque<ScriptKey> ParseKeys(std::string_view notation);

// A fresh directory under the system's temporary directory, removed with its contents at the end.
struct TempDir {
    std::filesystem::path path;
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string file(std::string_view name) const { return (path / name).string(); }
};

struct TestProgram {
    TempDir dir;
    Terminal terminal;  // the scripted keyboard
    Program p;
    // Data directory as drive A (drives B and C as subfolders "b" and "c", created), the printer's
    // spool file PRINTER.TXT in it, today 5 Jan 1987 unless changed.
    TestProgram();
    ~TestProgram();

    // Appends keys to the script (see the notation above).
    void keys(std::string_view notation);
    // Runs `step` until it returns or the script runs out while the program waits for a key.
    // Returns true when the script ran out.
    bool run(const std::function<void(Program&)>& step);

    std::string row(int r) const;      // the 80 characters of a screen row
    std::string screen() const;        // the 25 rows, each followed by "\n", trailing blanks cut
    int cursorRow() const { return p.platform.screen.row; }
    int cursorColumn() const { return p.platform.screen.column; }
    bool cursorVisible() const { return p.platform.screen.cursorVisible; }
    std::string printed();             // all printer bytes so far
    void clearPrinted();               // forgets the printer bytes so far
    // The keys of the script typed ahead and not yet read: the keys waiting in the keyboard.
    std::size_t keysWaiting() const;

    void writeFile(std::string_view name, std::string_view bytes) const;
    std::string readFile(std::string_view name) const;
};

// Rows first..last of the screen, trailing blanks cut, each followed by "\n".
std::string Rows(const TestProgram& t, int first, int last);
// The shipped demo data folder, and the bytes of one of its files.
std::filesystem::path DemoDir();
std::string ReadDemoFile(std::string_view name);
// The demo business's data files (no PRINTER files, backups or log) copied into `to`, over what
// is there; and into a test program's data folder.
void CopyDemoBooks(const std::filesystem::path& to);
void CopyDemo(TestProgram& t);
// The bytes of any file; "" when it cannot be read.
std::string FileBytes(const std::filesystem::path& path);

// The printout with every CR LF turned into a plain line feed, for comparing with an expected
// file; fails the test when a line ends any other way.
std::string PrintedLines(TestProgram& t);
// A text padded with blanks to a full 80-column row.
std::string Padded(std::string text);

// The code of the ProgramError that `step` throws, or 0 when it throws none.
int FailureCode(const std::function<void()>& step);

// The text of `rows` screen rows with trailing blanks cut, one per line; for comparing with an
// expected screen kept next to a test.
std::string TrimRight(std::string s);
// The content of a file kept next to the tests, by its path below tests/.
std::string ReadExpected(std::string_view relativePath);
// Whether `actual` equals the expected file; with TALLYBOOK_UPDATE_EXPECTED=1 in the environment a
// differing or missing file is written anew instead (read it before committing it).
::testing::AssertionResult MatchesExpected(const std::string& actual, std::string_view relativePath);

// An expected screen or printout kept next to the tests together with what makes it, in a folder
// `golden/` of a test folder. The file starts with lines "fixture: " (the name of the files and
// the screen it runs on, from the table of tests/golden_test.cpp), "keys: " (the key script, in
// the notation above) and, for a printout, "output: printout"; the rest is the expected text. A
// reader sees the script and its result in one file, and the golden runner finds and runs them all.
struct Golden {
    std::string relativePath;  // below tests/
    std::string fixture;
    std::string keys;
    std::string output = "screen";  // or "printout"
    std::string expected;
};
Golden ReadGolden(std::string_view relativePath);
// The golden's keys after the "A" that answers the drive question, for a test that answers it
// itself; a test failure when they do not start with it.
std::string KeysAfterDriveAnswer(const Golden& golden);
// Whether `actual` equals the golden file's expected text; with TALLYBOOK_UPDATE_EXPECTED=1 in the
// environment a differing text is written anew below the same keys instead (read it before
// committing it).
::testing::AssertionResult MatchesGolden(const std::string& actual, const Golden& golden);

}  // namespace tallybook::test
