// The item reader of the business's text files, on arbitrary bytes: no crash, no read past the
// text, and every item ends with the reader further on or at the end.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/program_error.h"
#include "business/item_grammar.h"

using namespace tallybook;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the sequence of text and number items to read.
    const std::uint8_t pattern = data[0];
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    ItemReader r(text);
    try {
        for (int i = 0; i < 4096; ++i) {
            const std::size_t before = r.position;
            if ((pattern >> (i % 8)) & 1) {
                if (ReadTextItem(r).size() > kMaxTextItemLength) std::abort();
            } else {
                ReadNumberItem(r);
            }
            if (r.position > r.text.size()) std::abort();
            if (r.position == before) std::abort();  // no progress: a loader would never end
        }
    } catch (const ProgramError& e) {
        if (e.code != errc::InputPastEnd) std::abort();
    }
    return 0;
}
