#include "platform/text_file.h"

#include "platform/file_toolkit.h"

namespace tallybook {

std::string ReadTextFile(const std::string& path) {
    try {
        return ReadWholeFile(path);
    } catch (const FileError& e) {
        throw ProgramErrorOf(e, true);
    }
}

void ReplaceTextFile(const std::string& path, std::string_view bytes, const std::function<void()>& beforeRename) {
    try {
        bool existed = false;
        const std::string previous = ReadWholeFile(path, &existed);
        if (existed && previous == bytes) return;
        // The previous text is on the disk under its .bak name before the new one takes its place.
        if (existed) ReplaceFileWith(path + ".bak", previous);
        ReplaceFileWith(path, bytes, beforeRename);
    } catch (const FileError& e) {
        throw ProgramErrorOf(e);
    }
}

}  // namespace tallybook
