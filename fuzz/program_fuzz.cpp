// The whole program, headless: the input is split at each "\n~~\n" into the data files CLASS,
// BANK, SCREEN, company, TRANSACT, CONTRACT, CARLOG and Payck, in this order (an empty or missing
// part leaves that file out), and a key script (see KeysFromBytes) typed from the splash screen
// on. The run ends when the program exits, Ctrl-C is pressed or the script runs out. Whatever
// the files hold and whatever is typed, nothing crashes, hangs or reads out of bounds.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/start_up.h"
#include "fuzz_support.h"

using namespace tallybook;

namespace {

constexpr std::string_view kSeparator = "\n~~\n";
constexpr const char* kFileNames[] = {"CLASS",    "BANK",     "SCREEN", "company",
                                      "TRANSACT", "CONTRACT", "CARLOG", "Payck"};

// Empties the data folder and its drive folders B and C.
void ClearDataDir() {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(fuzz::DataDir())) {
        if (entry.is_regular_file()) std::filesystem::remove(entry.path());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    ClearDataDir();
    for (const char* name : kFileNames) {
        const std::size_t end = input.find(kSeparator);
        const std::string_view part = input.substr(0, end);
        if (!part.empty()) fuzz::WriteFile(name, part);
        input = end == std::string_view::npos ? std::string_view{} : input.substr(end + kSeparator.size());
    }

    Terminal terminal;
    terminal.script = fuzz::KeysFromBytes(input);
    {
        Program p;
        p.platform.drives = Drives{fuzz::DataDir(), fuzz::PathIn("b"), fuzz::PathIn("c")};
        p.platform.keyboard.terminal = &terminal;
        p.platform.printer.sink = PrinterSink::SpoolFile;
        p.platform.printer.target = fuzz::PathIn("PRINTER.TXT");
        p.platform.clock.fixed = true;
        p.platform.clock.fixedDate = CalendarDate{1, 5, 1987};
        try {
            StartUp(p);
        } catch (const ScriptEnded&) {
        } catch (const LeaveRequested&) {
        }
        CloseAllFiles(p.platform);
    }
    return 0;
}
