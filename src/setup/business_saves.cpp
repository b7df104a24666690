#include "setup/business_saves.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "business/item_grammar.h"
#include "platform/change_log.h"
#include "platform/safekeeping.h"
#include "platform/text_file.h"

namespace tallybook {

namespace {

// The file's bytes, empty when it is not there or cannot be read; `exists` says which.
std::string PresentText(const Program& p, std::string_view name, bool& exists) {
    try {
        std::string bytes = ReadTextFile(ResolveFileName(p.platform.drives, name));
        exists = true;
        return bytes;
    } catch (const ProgramError&) {
        exists = false;
        return {};
    }
}

// The number of items the item reader finds in `bytes`.
long CountItems(std::string_view bytes) {
    ItemReader reader(bytes);
    long count = 0;
    for (;;) {
        const std::size_t next = reader.text.find_first_not_of(" \t\r\n", reader.position);
        if (next == std::string_view::npos) return count;
        try {
            ReadTextItem(reader);
        } catch (const ProgramError&) {
            return count;
        }
        ++count;
    }
}

// A text as the change log shows a record's text field: between double quotes, trailing blanks
// cut, code page 437 bytes as their characters.
std::string LoggedText(std::string_view text) {
    const std::string bytes = text.empty() ? std::string(" ") : std::string(text);
    const RecordField field = Named("text", {0, static_cast<int>(bytes.size()), FieldEncoding::Text}, FieldReading::Text);
    return FieldValueText(RecordBytesView(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()), field);
}

// A figure as the file holds it, without the quotes it may be written between.
std::string LoggedFigure(const NumberItem& item) {
    std::string text = item.written;
    std::erase(text, '"');
    return text.empty() ? std::string("0") : text;
}

// One entry of a business file (a bank, a class, a line) as the log names its parts. A part not
// named is a figure the program reads past: logged only when an entry kept changes it, as a
// record's unnamed bytes are.
struct LoggedPart {
    std::string_view field;
    std::string value;
    bool named = true;
};
using LoggedEntry = std::vector<LoggedPart>;
using LoggedFile = std::vector<LoggedEntry>;

LoggedFile LoggedBanks(const std::vector<BankItem>& banks) {
    LoggedFile file;
    for (const BankItem& b : banks) {
        file.push_back({{"name", LoggedText(b.bankName)},
                        {"figure_1", LoggedFigure(b.firstFigure), false},
                        {"figure_2", LoggedFigure(b.secondFigure), false}});
    }
    return file;
}

LoggedFile LoggedClasses(const std::vector<ClassItem>& classes) {
    LoggedFile file;
    for (const ClassItem& c : classes) {
        file.push_back({{"name", LoggedText(c.className)},
                        {"kind", LoggedFigure(c.classKind)},
                        {"figure_3", LoggedFigure(c.thirdFigure), false}});
    }
    return file;
}

template <std::size_t N>
LoggedFile LoggedLines(const std::array<std::string, N>& lines) {
    LoggedFile file;
    for (const std::string& line : lines) file.push_back({{"line", LoggedText(line)}});
    return file;
}

// What the log says of a file whose text is `bytes` (no entries for a file that was not there).
// False when the text is not that of such a file.
using FileReading = std::function<LoggedFile(std::string_view)>;
bool ReadLogged(const FileReading& read, std::string_view bytes, bool exists, LoggedFile& file) {
    if (!exists) return true;
    try {
        file = read(bytes);
        return true;
    } catch (const ProgramError&) {
        return false;
    }
}

// The lines of a rewrite, as a record's change is logged: the entry's number, the part, the old
// and the new value. A new entry lists its named parts with the old value "(new)", a removed one
// with the new value "(removed)". Empty when no entry changed.
std::string RewriteLines(const Safekeeping& s, std::string_view name, const LoggedFile& before, const LoggedFile& after) {
    std::string lines;
    for (std::size_t n = 0; n < std::max(before.size(), after.size()); ++n) {
        const std::string record = std::to_string(n + 1);
        if (n >= before.size() || n >= after.size()) {
            const bool added = n >= before.size();
            for (const LoggedPart& part : added ? after[n] : before[n]) {
                if (!part.named) continue;
                lines += FileChangeLine(s, name, record, part.field, added ? std::string(kNewRecordMark) : part.value,
                                        added ? part.value : std::string("(removed)"));
            }
            continue;
        }
        for (std::size_t i = 0; i < after[n].size() && i < before[n].size(); ++i) {
            if (before[n][i].value != after[n][i].value) {
                lines += FileChangeLine(s, name, record, after[n][i].field, before[n][i].value, after[n][i].value);
            }
        }
    }
    return lines;
}

// Every save passes here: the run's backup is taken before the first change, and a file that the
// save changes gets its lines in the change log, one for each part of an entry that changed. A
// file whose old text the business files' reader cannot take, or whose bytes change with no
// entry (the line ends of a file written elsewhere), is logged with its old and new counts of
// items. The lines go to the log marked intended as the new text waits beside the file, before
// the rename that puts it in place, and are settled after it: a kill at any moment leaves them
// true of the file once the next start has settled them.
void SaveLogged(Program& p, std::string_view name, const FileReading& read, const std::string& newText,
                const std::function<void(const std::function<void()>&)>& write) {
    Safekeeping& s = p.platform.safekeeping;
    BackUpBeforeFirstWrite(s);
    bool existed = false;
    const std::string before = PresentText(p, name, existed);
    if (existed && before == newText) return;  // the file is left as it is
    LoggedFile oldEntries, newEntries;
    std::string lines;
    if (ReadLogged(read, before, existed, oldEntries) && ReadLogged(read, newText, true, newEntries)) {
        lines = RewriteLines(s, name, oldEntries, newEntries);
    }
    if (lines.empty()) {
        lines = FileChangeLine(s, name, "-", "items", std::to_string(CountItems(before)),
                               std::to_string(CountItems(newText)));
    }
    bool intended = false;
    try {
        write([&] {
            IntendFileRewrite(s, name, lines);
            intended = true;
        });
    } catch (...) {
        if (intended) AbandonFileRewrite(s);
        throw;
    }
    ConfirmRecordWrite(s);
}

}  // namespace

void SaveCompanyFile(Program& p, const Business& b) {
    At(p, ErrorLocation::SetUpWriteCompany);
    SaveLogged(p, kCompanyFileName, [](std::string_view bytes) { return LoggedLines(ParseCompanyFile(bytes)); },
               CompanyFileText(b.companyInfo),
               [&](const std::function<void()>& logged) { WriteCompanyFile(p.platform.drives, b.companyInfo, logged); });
}

void SaveBankFile(Program& p, const Business& b) {
    At(p, ErrorLocation::SetUpWriteBank);
    SaveLogged(p, kBankFileName, [](std::string_view bytes) { return LoggedBanks(ParseBankFile(bytes)); },
               BankFileText(b.banks),
               [&](const std::function<void()>& logged) { WriteBankFile(p.platform.drives, b.banks, logged); });
}

void SaveClassFile(Program& p, const Business& b) {
    At(p, ErrorLocation::SetUpWriteClass);
    SaveLogged(p, kClassFileName, [](std::string_view bytes) { return LoggedClasses(ParseClassFile(bytes)); },
               ClassFileText(b.classes),
               [&](const std::function<void()>& logged) { WriteClassFile(p.platform.drives, b.classes, logged); });
}

void SaveClassMenuFile(Program& p, const Business& b) {
    At(p, ErrorLocation::SetUpWriteClassMenu);
    SaveLogged(p, kClassMenuFileName, [](std::string_view bytes) { return LoggedLines(ParseClassMenuFile(bytes)); },
               ClassMenuFileText(b.classMenuText),
               [&](const std::function<void()>& logged) {
                   WriteClassMenuFile(p.platform.drives, b.classMenuText, logged);
               });
}

}  // namespace tallybook
