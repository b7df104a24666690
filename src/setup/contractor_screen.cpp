// The contractor screens: the list of the contractors in CONTRACT, and one contractor's name,
// street, city/state/ZIP and tax number. A record is rewritten in place when one of its texts
// changes (its other bytes, the year total among them, go back exactly as they were) and a new
// contractor is appended as the next record, up to the 100 contractor numbers the register holds.

#include <algorithm>
#include <array>
#include <cstring>

#include "contractors/contractor_file.h"
#include "setup/answers.h"
#include "setup/set_up_screens.h"
#include "screens/screen_helpers.h"
#include "formats/number_format.h"

namespace tallybook {

namespace {

constexpr int kFirstListRow = 12;
constexpr int kListRows = 12;
constexpr int kPerPage = kListRows * 2;
constexpr int kFirstFieldRow = 3;
constexpr int kFieldTextColumn = 21;

using RecordBytes = std::array<unsigned char, kContractorRecordLength>;

struct ContractorField {
    std::string_view label;
    std::string_view question;
    int width;
};

constexpr ContractorField kContractorFields[] = {
    {"1 Name", "Enter the Contractor's Name.", kContractorNameWidth},
    {"2 Street", "Enter the Street Address.", kStreetAddressWidth},
    {"3 City, State, ZIP", "Enter the City, State and ZIP Code.", kCityStateZipWidth},
    {"4 Tax ID number", "Enter the Contractor's Tax Identification Number.", kTaxIdNumberWidth},
};
constexpr int kFieldCount = 4;

std::string& FieldOf(ContractorRecord& c, int field) {
    switch (field) {
        case 1: return c.contractorName;
        case 2: return c.streetAddress;
        case 3: return c.cityStateZip;
        default: return c.taxIdNumber;
    }
}

int ContractorCount(const Program& p) { return p.contractors.contractorCount; }

// Writes the four texts of `c` as record n. An existing record keeps every other byte as the
// file holds it; a new one gets a year total of 0.
void StoreContractor(Program& p, int n, const ContractorRecord& c) {
    At(p, ErrorLocation::SetUpWriteContractor);
    const RecordFile& file = p.platform.files.contract;
    ContractorRecord texts = c;
    texts.yearTotal = 0;
    RecordBytes fresh{};
    EncodeContractorRecord(texts, fresh.data());
    RecordBytes bytes = fresh;
    if (n <= ContractorCount(p)) {
        ReadRecord(file, n, bytes.data());
        std::memcpy(bytes.data(), fresh.data(), kYearTotalOffset);
    }
    WriteRecord(file, n, bytes.data());
    p.contractors.contractorCount = std::max(ContractorCount(p), n);
    p.contractors.names[static_cast<std::size_t>(n)] = DecodeContractorRecord(bytes.data()).contractorName;
}

void ShowContractor(Program& p, int n, const ContractorRecord& c) {
    Screen& s = p.platform.screen;
    ClearScreen(s);
    WriteLine(s, " Contractor " + std::to_string(n));
    ContractorRecord shown = c;
    for (int field = 1; field <= kFieldCount; ++field) {
        PlaceCursor(s, kFirstFieldRow + field - 1, 1);
        Write(s, kContractorFields[field - 1].label);
        PlaceCursor(s, kFirstFieldRow + field - 1, kFieldTextColumn);
        Write(s, FieldOf(shown, field));
    }
    PlaceCursor(s, kFirstFieldRow + kFieldCount, 1);
    Write(s, "  Year total");
    PlaceCursor(s, kFirstFieldRow + kFieldCount, kFieldTextColumn);
    Write(s, FormatWithPicture(c.yearTotal, Picture::Dollars11));
    PlaceCursor(s, 13, 1);
    WriteLine(s, " The name and address are printed on the contractor's 1099 form. The year total");
    WriteLine(s, " is worked out by the program's totals run; set-up never changes it.");
}

// Asks for field `field` of `c`, the field opened on its text; true when the text changed.
bool AskField(Program& p, ContractorRecord& c, int field, std::string_view question) {
    const ContractorField& f = kContractorFields[field - 1];
    std::string& stored = FieldOf(c, field);
    const std::string old = WithoutTrailingBlanks(stored);
    std::string text = AskText(p, question, f.width, old, TextUse::RecordText);
    if (text == old) return false;
    stored = std::move(text);
    return true;
}

// The changes to one stored contractor, each written at once.
void ChangeContractor(Program& p, int n) {
    ContractorRecord c = ReadContractor(p, n);
    ShowContractor(p, n, c);
    for (;;) {
        const int field = AskNumber(p, "Enter the number of the line to change  0-Done", 0, kFieldCount);
        if (field == 0) return;
        if (!AskField(p, c, field, kContractorFields[field - 1].question)) continue;
        StoreContractor(p, n, c);
        c = ReadContractor(p, n);
        ShowContractor(p, n, c);
    }
}

// A new contractor, appended once its name is given; then open for changes like any other.
void AddContractor(Program& p) {
    const int n = ContractorCount(p) + 1;
    ContractorRecord c;
    ShowContractor(p, n, c);
    if (!AskField(p, c, 1, "Enter the Contractor's Name.  Just Press Return To Cancel.")) return;
    for (int field = 2; field <= kFieldCount; ++field) {
        AskField(p, c, field, kContractorFields[field - 1].question);
        ShowContractor(p, n, c);
    }
    StoreContractor(p, n, c);
    ChangeContractor(p, n);
}

// One page of the list, two contractors to a row as the program lists them.
void ShowContractorPage(Program& p, int page) {
    Screen& s = p.platform.screen;
    ClearScreen(s);
    const int count = ContractorCount(p);
    const int pages = std::max(1, (count + kPerPage - 1) / kPerPage);
    Write(s, " Contractors  (" + std::to_string(count) + " of at most " + std::to_string(kMaxContractors) + ")");
    if (pages > 1) Write(s, "   page " + std::to_string(page) + " of " + std::to_string(pages));
    PlaceCursor(s, 3, 1);
    WriteLine(s, " Names, addresses and tax numbers for the 1099 forms. A register entry names its");
    WriteLine(s, " contractor by number, so contractors are only added, never removed.");
    for (int i = 0; i < kPerPage; ++i) {
        const int n = (page - 1) * kPerPage + i + 1;
        if (n > count) break;
        PlaceCursor(s, kFirstListRow + i / 2, i % 2 == 0 ? 1 : 40);
        Write(s, PlainNumber(n));
        Write(s, ContractorName(p.contractors, n));
    }
    if (count == 0) {
        PlaceCursor(s, kFirstListRow, 1);
        Write(s, " No contractors yet.");
    }
}

std::string ListQuestion(int count, bool paged) {
    std::string question = count == 0 ? "Enter 1 to add a contractor" : "Contractor number to change";
    if (count > 0 && count < kMaxContractors) question += ", " + std::to_string(count + 1) + " to add one";
    if (paged) question += "  -1 Next page";
    return question + "  0-Return";
}

}  // namespace

void ContractorScreen(Program& p) {
    At(p, ErrorLocation::SetUpOpenContractors);
    OpenContractorFile(p);
    LoadContractorNames(p);
    int page = 1;
    for (;;) {
        const int count = ContractorCount(p);
        const int pages = std::max(1, (count + kPerPage - 1) / kPerPage);
        page = std::min(page, pages);
        ShowContractorPage(p, page);
        const int high = count < kMaxContractors ? count + 1 : count;
        const int choice = AskNumber(p, ListQuestion(count, pages > 1), pages > 1 ? -1 : 0, high);
        if (choice == 0) break;
        if (choice == -1) {
            page = page % pages + 1;
        } else if (choice > count) {
            AddContractor(p);
        } else {
            ChangeContractor(p, choice);
        }
    }
    CloseAllFiles(p.platform);
}

}  // namespace tallybook
