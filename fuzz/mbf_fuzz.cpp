// MBF conversions: every 8- or 4-byte pattern reads as a finite number, and every number read can
// be written back and reads back as itself.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/mbf.h"
#include "platform/program_error.h"

using namespace tallybook;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size >= 8) {
        const double value = MbfToDouble(data);
        if (!std::isfinite(value)) std::abort();
        unsigned char back[8];
        DoubleToMbf(value, back);  // must not throw: every value read can be stored again
        if (MbfToDouble(back) != value) std::abort();
    }
    if (size >= 4) {
        const double value = MbfSingleToDouble(data);
        if (!std::isfinite(value)) std::abort();
        unsigned char back[4];
        SingleToMbf(value, back);
        if (MbfSingleToDouble(back) != value) std::abort();
    }
    if (size >= 8) {
        double any;
        std::memcpy(&any, data, sizeof any);
        unsigned char out[8];
        try {
            DoubleToMbf(any, out);
            // A value the writer takes reads back as itself, or as 0 when it was too small.
            const double back = MbfToDouble(out);
            if (back != any && back != 0) std::abort();
        } catch (const ProgramError& e) {
            if (e.code != errc::Overflow) std::abort();
        }
    }
    return 0;
}
