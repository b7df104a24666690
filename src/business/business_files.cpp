/*
 * Reads and writes the business's four item files through the item grammar, resolving each name
 * against the drives first. BANK and CLASS share one parser and one writer. These are templates,
 * told through pointers to members which field is the name and which two are the figures. SCREEN
 * and company are each a fixed number of text items. Figures are kept as NumberItems, holding both
 * value and text, and are written back from their text, so parsing a file and writing it again
 * reproduces the figures another program wrote.
 */
#include "business/business_files.h"

#include "platform/text_file.h"

namespace tallybook {

namespace {

// Reads exactly N text items. A file with fewer ends in INPUT PAST END from the reader, and
// anything after the Nth item is ignored.
template <std::size_t N>
std::array<std::string, N> ParseTextLines(std::string_view bytes) {
    ItemReader r(bytes);
    std::array<std::string, N> lines;
    for (std::string& line : lines) line = ReadTextItem(r);
    return lines;
}

template <std::size_t N>
std::string TextLinesFileText(const std::array<std::string, N>& lines) {
    std::string text;
    // Each line becomes one item, quoted unless it holds a double quote, followed by carriage
    // return and line feed, never a comma.
    for (const std::string& line : lines) text.append(TextItem(line)).append(kItemLineEnd);
    return text;
}

// BANK and CLASS: the count, then per entry its name and two number items.
template <typename Entry, typename Name, typename First, typename Second>
std::vector<Entry> ParseEntries(std::string_view bytes, Name name, First first, Second second) {
    ItemReader r(bytes);
    // A count read as 2.7 gives two entries; 0, a negative count or text that is not a number
    // gives none.
    const double announced = AnnouncedCount(ReadNumberItem(r));
    std::vector<Entry> entries;
    for (double n = 1; n <= announced; ++n) {
        Entry e;
        e.*name = ReadTextItem(r);
        e.*first = ReadNumberItemAsWritten(r);
        e.*second = ReadNumberItemAsWritten(r);
        entries.push_back(std::move(e));
    }
    return entries;
}

// The count line, then one line per entry: its name and its two figures.
template <typename Entry, typename Name, typename First, typename Second>
std::string EntryFileText(const std::vector<Entry>& entries, Name name, First first, Second second) {
    // The count written is the number of entries held, so a file that announced 2.7 is rewritten
    // announcing 2.
    std::string text = std::to_string(entries.size());
    text.append(kItemLineEnd);
    for (const Entry& e : entries) {
        text.append(TextItem(e.*name)).append(",");
        // The figures go back as their kept text, so a figure read as "5" in quotes is written in
        // quotes again.
        text.append((e.*first).written).append(",");
        text.append((e.*second).written).append(kItemLineEnd);
    }
    return text;
}

std::string ReadFile(const Drives& d, std::string_view name) { return ReadTextFile(ResolveFileName(d, name)); }

void WriteFile(const Drives& d, std::string_view name, std::string_view bytes, const std::function<void()>& beforeRename) {
    ReplaceTextFile(ResolveFileName(d, name), bytes, beforeRename);
}

}  // namespace

ClassItem MakeClassItem(std::string name, int kind) {
    ClassItem c;
    c.className = std::move(name);
    // Built with WholeNumberItem, so the kind's written text is its plain decimal digits and its
    // value is the same number.
    c.classKind = WholeNumberItem(kind);
    return c;
}

// A kind read as 2 gives 2; a kind read as 2.5 gives 0.
int ClassKindOf(const ClassItem& c) { return WholeNumberOrZero(c.classKind.value); }

std::vector<BankItem> ParseBankFile(std::string_view bytes) {
    return ParseEntries<BankItem>(bytes, &BankItem::bankName, &BankItem::firstFigure, &BankItem::secondFigure);
}

std::vector<ClassItem> ParseClassFile(std::string_view bytes) {
    return ParseEntries<ClassItem>(bytes, &ClassItem::className, &ClassItem::classKind, &ClassItem::thirdFigure);
}

ClassMenuLines ParseClassMenuFile(std::string_view bytes) { return ParseTextLines<kClassMenuLines>(bytes); }
CompanyLines ParseCompanyFile(std::string_view bytes) { return ParseTextLines<kCompanyLines>(bytes); }

std::string BankFileText(const std::vector<BankItem>& banks) {
    return EntryFileText(banks, &BankItem::bankName, &BankItem::firstFigure, &BankItem::secondFigure);
}

std::string ClassFileText(const std::vector<ClassItem>& classes) {
    return EntryFileText(classes, &ClassItem::className, &ClassItem::classKind, &ClassItem::thirdFigure);
}

std::string ClassMenuFileText(const ClassMenuLines& lines) { return TextLinesFileText(lines); }
std::string CompanyFileText(const CompanyLines& lines) { return TextLinesFileText(lines); }

std::vector<BankItem> ReadBankFile(const Drives& d) { return ParseBankFile(ReadFile(d, kBankFileName)); }
std::vector<ClassItem> ReadClassFile(const Drives& d) { return ParseClassFile(ReadFile(d, kClassFileName)); }
std::vector<ClassItem> ReadPreviousClassFile(const Drives& d) {
    // The backup name is CLASS with .bak appended, and the drive is resolved only after that.
    return ParseClassFile(ReadFile(d, std::string(kClassFileName) + ".bak"));
}
ClassMenuLines ReadClassMenuFile(const Drives& d) { return ParseClassMenuFile(ReadFile(d, kClassMenuFileName)); }
CompanyLines ReadCompanyFile(const Drives& d) { return ParseCompanyFile(ReadFile(d, kCompanyFileName)); }

void WriteBankFile(const Drives& d, const std::vector<BankItem>& banks, const std::function<void()>& beforeRename) {
    WriteFile(d, kBankFileName, BankFileText(banks), beforeRename);
}
void WriteClassFile(const Drives& d, const std::vector<ClassItem>& classes, const std::function<void()>& beforeRename) {
    WriteFile(d, kClassFileName, ClassFileText(classes), beforeRename);
}
void WriteClassMenuFile(const Drives& d, const ClassMenuLines& lines, const std::function<void()>& beforeRename) {
    WriteFile(d, kClassMenuFileName, ClassMenuFileText(lines), beforeRename);
}
void WriteCompanyFile(const Drives& d, const CompanyLines& lines, const std::function<void()>& beforeRename) {
    WriteFile(d, kCompanyFileName, CompanyFileText(lines), beforeRename);
}

}  // namespace tallybook
