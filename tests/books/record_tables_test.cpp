// The tables of the record files, and the count of the records in use.

#include "books/record_tables.h"

#include <cstdio>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "export/carlog_export.h"
#include "export/contractors_export.h"
#include "export/csv_export.h"
#include "support/harness.h"

namespace tallybook {
namespace {

// The change log names a field as the CSV export names its column, so a line of the log and a
// column of the export read alike: every field of a file the CSV exports is one of its columns
// (the register's month and day are its column date).
TEST(RecordTables, FieldNamesAreTheColumnsOfTheCsvExports) {
    const struct {
        const RecordTable& table;
        std::string header;
    } files[] = {
        {kTransactionTable, kCsvHeader},
        {kContractorTable, kContractorsCsvHeader},
        {kCarLogTable, kCarLogCsvHeader},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(std::string(f.table.fileName));
        const std::string columns = "," + f.header + ",";
        for (const RecordField& field : f.table.fields) {
            if (&f.table == &kTransactionTable && (field.name == "month" || field.name == "day")) continue;
            const bool column = columns.find("," + std::string(field.name) + ",") != std::string::npos ||
                                columns.find("," + std::string(field.name) + "_stored,") != std::string::npos;
            EXPECT_TRUE(column) << field.name;
        }
    }
}

TEST(RecordTables, RecordsInUseDropsOnlyAnEmptyLastRecord) {
    struct Case {
        const char* name;
        std::string bytes;
        std::int64_t expected;
    };
    const Case cases[] = {
        {"empty file", "", 0},
        {"one record", "abcd", 1},
        {"empty last record", std::string("abcd") + std::string("\0bcd", 4), 1},
        {"empty middle record is counted", std::string("\0bcd", 4) + "abcd", 2},
        {"only an empty record", std::string("\0\0\0\0", 4), 0},
        {"short trailing piece is no record", "abcdab", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const std::string path = dir.file("LOG");
        {
            FILE* f = std::fopen(path.c_str(), "wb");
            std::fwrite(c.bytes.data(), 1, c.bytes.size(), f);
            std::fclose(f);
        }
        RecordFile file = OpenRecordFile(path, 4);
        EXPECT_EQ(RecordsInUse(file), c.expected);
        CloseRecordFile(file);
    }
}

}  // namespace
}  // namespace tallybook
