/*
 * Builds the scaffolding that tests drive a whole Program through. ParseKeys turns the readable
 * key notation into ScriptKeys. TestProgram owns a temporary folder, the scripted terminal and the
 * program state, and points drives, the printer spool and a fixed date at them before any step
 * runs. A test appends keys, calls run until the script is used up, then reads back the screen,
 * the printer spool or files. The expected-file and golden helpers compare a result with a file
 * below TALLYBOOK_TEST_DIR, and rewrite that file when TALLYBOOK_UPDATE_EXPECTED is "1".
 */
#include "support/harness.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace tallybook::test {

// One pass over the notation. A brace sets or clears the ahead flag for the keys that follow it,
// and "<" takes everything up to the next ">" as a key name. For example "{ab}<Enter>" gives 'a'
// and 'b' typed ahead, then Enter typed only when the program waits.
std::deque<ScriptKey> ParseKeys(std::string_view notation) {
    // The transparent comparator std::less<> lets find take the string_view name without building
    // a std::string.
    static const std::map<std::string, Key, std::less<>> kNamed = {
        {"Enter", {kKeyEnter, 0}}, {"Bksp", {kKeyBackspace, 0}}, {"Esc", {kKeyEscape, 0}},
        {"Tab", {kKeyTab, 0}},     {"lt", {'<', 0}},           {"Left", {0, kExtLeft}},
        {"Right", {0, kExtRight}}, {"Up", {0, kExtUp}},        {"Down", {0, kExtDown}},
        {"Ins", {0, kExtIns}},     {"Del", {0, kExtDel}},      {"Home", {0, kExtHome}},
        {"End", {0, kExtEnd}},     {"F1", {0, kExtF1}},        {"PgUp", {0, kExtPageUp}},
        {"PgDn", {0, kExtPageDown}},
    };
    std::deque<ScriptKey> keys;
    bool ahead = false;
    for (std::size_t i = 0; i < notation.size(); ++i) {
        char c = notation[i];
        // Braces do not nest: any "}" clears the flag, so in "{a{b}c" the key c is not typed
        // ahead.
        if (c == '{') { ahead = true; continue; }
        if (c == '}') { ahead = false; continue; }
        if (c != '<') {
            keys.push_back({Key{static_cast<unsigned char>(c), 0}, ahead});
            continue;
        }
        std::size_t close = notation.find('>', i);
        if (close == std::string_view::npos) throw std::invalid_argument("unclosed < in keys");
        std::string_view name = notation.substr(i + 1, close - i - 1);
        i = close;
        // A control letter: OR-ing 0x20 lowercases an ASCII letter, and letter - 'a' + 1 gives its
        // control code, so <C-C> and <C-c> both give 3.
        if (name.size() == 3 && name.substr(0, 2) == "C-") {
            char letter = static_cast<char>(name[2] | 0x20);
            keys.push_back({Key{letter - 'a' + 1, 0}, ahead});
            continue;
        }
        // Any other name must be in the table or parsing throws; "lt" exists because a bare "<"
        // always opens a name.
        auto it = kNamed.find(name);
        if (it == kNamed.end()) throw std::invalid_argument("unknown key <" + std::string(name) + ">");
        keys.push_back({it->second, ahead});
    }
    return keys;
}

TempDir::TempDir() {
    // mkdtemp replaces the trailing XXXXXX in place, so the pattern has to be a writable buffer
    // that then holds the new folder's name.
    std::string pattern = (std::filesystem::temp_directory_path() / "tallybook-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path = pattern;
}

TempDir::~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

// dir is declared before terminal and p, so the folder exists before the constructor body points
// the drives at it. Drive A is the folder itself.
TestProgram::TestProgram() {
    std::filesystem::create_directory(dir.path / "b");
    std::filesystem::create_directory(dir.path / "c");
    p.platform.drives = Drives{dir.path.string(), (dir.path / "b").string(), (dir.path / "c").string()};
    p.platform.keyboard.terminal = &terminal;
    p.platform.printer.sink = PrinterSink::SpoolFile;
    p.platform.printer.target = dir.file("PRINTER.TXT");
    p.platform.clock.fixed = true;
    p.platform.clock.fixedDate = CalendarDate{1, 5, 1987};
}

// The destructor body runs before the members are destroyed, so the program's files are closed
// before TempDir removes the folder.
TestProgram::~TestProgram() { CloseAllFiles(p.platform); }

void TestProgram::keys(std::string_view notation) {
    for (const ScriptKey& k : ParseKeys(notation)) terminal.script.push_back(k);
}

// Only ScriptEnded is caught, which the scripted terminal throws when a blocking read finds the
// script empty. Any other exception, a ProgramError among them, passes to the caller.
bool TestProgram::run(const std::function<void(Program&)>& step) {
    try {
        step(p);
    } catch (const ScriptEnded&) {
        return true;
    }
    return false;
}

std::string TestProgram::row(int r) const { return ScreenRow(p.platform.screen, r); }

std::string TrimRight(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

std::string TestProgram::screen() const {
    std::string out;
    // Screen rows are numbered from 1 to kScreenRows.
    for (int r = 1; r <= kScreenRows; ++r) out += TrimRight(row(r)) + "\n";
    return out;
}

std::string Rows(const TestProgram& t, int first, int last) {
    std::string out;
    for (int r = first; r <= last; ++r) out += TrimRight(t.row(r)) + "\n";
    return out;
}

std::string Padded(std::string text) {
    // resize also cuts a text longer than kScreenColumns down to a full row.
    text.resize(kScreenColumns, ' ');
    return text;
}

std::string TestProgram::printed() {
    // Flushing first makes bytes still buffered by the printer reach PRINTER.TXT before it is
    // read.
    FlushPrinter(p.platform.printer);
    return readFile("PRINTER.TXT");
}

void TestProgram::clearPrinted() {
    // The printer is closed before its spool file is removed.
    ClosePrinter(p.platform.printer);
    std::filesystem::remove(dir.path / "PRINTER.TXT");
}

// Counts only the run of ahead keys at the front of the script, because a non-waiting read looks
// only at the front key. For "{ab}c{d}" the result is 2: d waits behind c.
std::size_t TestProgram::keysWaiting() const {
    std::size_t n = 0;
    while (n < terminal.script.size() && terminal.script[n].ahead) ++n;
    return n;
}

void TestProgram::writeFile(std::string_view name, std::string_view bytes) const {
    // Binary mode and truncation make the file hold exactly the given bytes.
    std::ofstream out(dir.path / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TestProgram::readFile(std::string_view name) const {
    // A file that cannot be opened yields "", because the stream copy then reads nothing.
    std::ifstream in(dir.path / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Only ProgramError is caught; any other exception passes to the caller.
int FailureCode(const std::function<void()>& step) {
    try {
        step();
    } catch (const ProgramError& e) {
        return e.code;
    }
    return 0;
}

std::string ReadExpected(std::string_view relativePath) {
    std::ifstream in(std::filesystem::path(TALLYBOOK_TEST_DIR) / relativePath, std::ios::binary);
    // A missing file throws here, whereas MatchesExpected treats a missing file as empty.
    if (!in) throw std::runtime_error("missing expected file " + std::string(relativePath));
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace tallybook::test

namespace tallybook::test {

::testing::AssertionResult MatchesExpected(const std::string& actual, std::string_view relativePath) {
    std::filesystem::path path = std::filesystem::path(TALLYBOOK_TEST_DIR) / relativePath;
    std::string expected;
    // A missing expected file leaves expected empty, so the comparison fails for any non-empty
    // actual text and update mode can then create the file.
    if (std::ifstream in{path, std::ios::binary}) {
        std::ostringstream s;
        s << in.rdbuf();
        expected = s.str();
    }
    if (actual == expected) return ::testing::AssertionSuccess();
    // Only the exact value "1" turns on rewriting.
    const char* update = std::getenv("TALLYBOOK_UPDATE_EXPECTED");
    if (update != nullptr && std::string(update) == "1") {
        // The rewrite still counts as a pass, with a note naming the file.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << actual;
        return ::testing::AssertionSuccess() << "rewrote " << relativePath;
    }
    return ::testing::AssertionFailure() << relativePath << " differs.\n--- expected\n"
                                         << expected << "--- actual\n" << actual;
}

// Header lines are taken while each one starts with a known prefix; a repeated prefix overwrites
// the earlier value. The first other line begins the expected text. For "fixture: bank\nkeys:
// A<Enter>\nROW" the result is fixture "bank", keys "A<Enter>", output "screen" and expected
// "ROW".
Golden ReadGolden(std::string_view relativePath) {
    const std::string text = ReadExpected(relativePath);
    Golden golden;
    golden.relativePath = std::string(relativePath);
    std::size_t at = 0;
    bool keysSeen = false;
    for (;;) {
        const std::size_t lineEnd = text.find('\n', at);
        // A last header line without a newline is not consumed and so stays in the expected text.
        if (lineEnd == std::string::npos) break;
        const std::string_view line(text.data() + at, lineEnd - at);
        std::string* field = nullptr;
        std::string_view value;
        for (auto [name, target] : {std::pair{std::string_view("fixture: "), &golden.fixture},
                                    std::pair{std::string_view("keys: "), &golden.keys},
                                    std::pair{std::string_view("output: "), &golden.output}}) {
            if (line.starts_with(name)) {
                field = target;
                value = line.substr(name.size());
            }
        }
        if (field == nullptr) break;
        // Only the keys line is required; fixture and output keep their defaults when absent.
        keysSeen = keysSeen || field == &golden.keys;
        *field = std::string(value);
        at = lineEnd + 1;
    }
    if (!keysSeen) throw std::runtime_error(std::string(relativePath) + " has no keys: line");
    // at now points just past the last header line.
    golden.expected = text.substr(at);
    return golden;
}

std::string KeysAfterDriveAnswer(const Golden& golden) {
    if (!golden.keys.starts_with("A")) {
        // ADD_FAILURE does not stop the test, so the keys are returned unchanged.
        ADD_FAILURE() << golden.relativePath << ": the keys do not start with the drive answer A";
        return golden.keys;
    }
    return golden.keys.substr(1);
}

::testing::AssertionResult MatchesGolden(const std::string& actual, const Golden& golden) {
    if (actual == golden.expected) return ::testing::AssertionSuccess();
    const char* update = std::getenv("TALLYBOOK_UPDATE_EXPECTED");
    if (update != nullptr && std::string(update) == "1") {
        // The header is written in the order fixture, keys, output. The output line is left out
        // for "screen", because ReadGolden defaults to that value.
        std::ofstream(std::filesystem::path(TALLYBOOK_TEST_DIR) / golden.relativePath, std::ios::binary | std::ios::trunc)
            << "fixture: " << golden.fixture << "\nkeys: " << golden.keys << "\n"
            << (golden.output == "screen" ? "" : "output: " + golden.output + "\n") << actual;
        return ::testing::AssertionSuccess() << "rewrote " << golden.relativePath;
    }
    return ::testing::AssertionFailure() << golden.relativePath << " (keys: " << golden.keys
                                         << ") differs.\n--- expected\n" << golden.expected << "--- actual\n"
                                         << actual;
}

// Each CR LF pair becomes one "\n". A lone CR or LF records a non-fatal failure and is copied as
// it is: "AB\r\nC\n" gives "AB\nC\n" and a failure at byte 5.
std::string PrintedLines(TestProgram& t) {
    std::string bytes = t.printed();
    std::string lines;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            lines += '\n';
            ++i;
            continue;
        }
        EXPECT_TRUE(bytes[i] != '\r' && bytes[i] != '\n') << "printed line end without CR LF at byte " << i;
        lines += bytes[i];
    }
    return lines;
}

std::filesystem::path DemoDir() { return std::filesystem::path(TALLYBOOK_DEMO_DIR); }

std::string ReadDemoFile(std::string_view name) { return FileBytes(DemoDir() / name); }

void CopyDemoBooks(const std::filesystem::path& to) {
    // copy_file throws when any of these names is missing from the demo folder.
    for (const char* name : {"BANK", "CLASS", "SCREEN", "CONTRACT", "TRANSACT", "CARLOG", "Payck", "company"}) {
        std::filesystem::copy_file(DemoDir() / name, to / name, std::filesystem::copy_options::overwrite_existing);
    }
}

void CopyDemo(TestProgram& t) { CopyDemoBooks(t.dir.path); }

std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A stream that failed to open reaches end at once, which gives "".
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace tallybook::test
