// The field editors fed with arbitrary key sequences through the scripted terminal. The first
// bytes pick the editor, its width, where it stands and a text it opens with; the rest are keys
// (see KeysFromBytes). The editor is asked again and again until the keys run out. Every answer
// stays within its field and the cursor stays on the screen.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "input/input.h"

using namespace tallybook;

namespace {

bool CursorOnScreen(const Screen& s) {
    return s.row >= 1 && s.row <= kScreenRows && s.column >= 1 && s.column <= kScreenColumns;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    const int editor = data[0] % 4;
    const int row = 1 + data[2] % kScreenRows;
    constexpr int kNumericWidths[] = {2, 8, 10, 20};
    const int numericWidth = kNumericWidths[data[1] % 4];
    const int textWidth = 1 + data[1] % 78;
    const std::size_t initialLength = data[3] % 80u;
    std::string_view rest(reinterpret_cast<const char*>(data + 4), size - 4);
    const std::string initial(rest.substr(0, initialLength));
    rest.remove_prefix(std::min(initialLength, rest.size()));

    Terminal terminal;
    terminal.script = fuzz::KeysFromBytes(rest);
    Platform p;
    p.keyboard.terminal = &terminal;

    try {
        for (;;) {
            try {
                switch (editor) {
                    case 0: {
                        // A numeric field stands after a prompt on its row; it always fits.
                        PlaceCursor(p.screen, row, 1 + data[2] % (kScreenColumns - numericWidth - 1));
                        const double value = NumericField(p, numericWidth);
                        if (!std::isfinite(value)) std::abort();
                        break;
                    }
                    case 1: {
                        PlaceCursor(p.screen, row, 1);
                        const std::string text = TextField(p, textWidth, initial);
                        if (text.size() > static_cast<std::size_t>(textWidth)) std::abort();
                        break;
                    }
                    case 2: {
                        const int choice = MenuChoice(p);
                        if (choice < 0 || choice > 26) std::abort();
                        break;
                    }
                    default: {
                        const int answer = YesNoPrompt(p);
                        if (answer != kYes && answer != kNo) std::abort();
                        break;
                    }
                }
            } catch (const LeaveRequested&) {
                // Ctrl-C: the program would end here; go on with the keys that are left.
            }
            if (!CursorOnScreen(p.screen)) std::abort();
        }
    } catch (const ScriptEnded&) {
    }
    if (!CursorOnScreen(p.screen)) std::abort();
    return 0;
}
