#pragma once
// Pieces the fuzz targets share: a data folder of their own, writing the fuzzed files into it, and
// reading fuzzed bytes as a key script.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "support/scripted_terminal.h"

namespace tallybook::fuzz {

// A folder under the temporary directory for this process, made on first use. Drives B and C
// are its subfolders "b" and "c".
inline const std::string& DataDir() {
    static const std::string dir = [] {
        const std::filesystem::path d = std::filesystem::temp_directory_path() /
                                        ("tallybook-fuzz." + std::to_string(::getpid()));
        std::filesystem::create_directories(d / "b");
        std::filesystem::create_directories(d / "c");
        return d.string();
    }();
    return dir;
}

inline std::string PathIn(std::string_view name) { return DataDir() + "/" + std::string(name); }

inline void WriteFile(std::string_view name, std::string_view bytes) {
    std::ofstream out(PathIn(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(std::string_view name) {
    std::ifstream in(PathIn(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Key script from bytes: a byte 0 makes an extended key whose second code is the next byte,
// the byte 255 switches typing ahead on or off, every other byte is typed as it stands.
inline std::deque<ScriptKey> KeysFromBytes(std::string_view bytes) {
    std::deque<ScriptKey> keys;
    bool ahead = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const int b = static_cast<unsigned char>(bytes[i]);
        if (b == 255) {
            ahead = !ahead;
        } else if (b == 0) {
            const int second = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[++i]) : 0;
            keys.push_back({Key{0, second}, ahead});
        } else {
            keys.push_back({Key{b, 0}, ahead});
        }
    }
    return keys;
}

}  // namespace tallybook::fuzz
