// The demo business in data/demo: its CONTRACT file is what the generator makes of its readable
// list, and every file loads through the program's own loaders.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "../../tools/demo_contract.h"
#include "contractors/contractor_file.h"
#include "shell/config_files.h"
#include "app/start_up.h"
#include "support/harness.h"

namespace tallybook {
namespace {

namespace fs = std::filesystem;
using test::TestProgram;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

fs::path DemoDir() { return fs::path(TALLYBOOK_DEMO_DIR); }

TEST(DemoData, ShippedContractFileIsTheGeneratedOne) {
    TestProgram t;
    std::string generated = tools::MakeContractFile(ReadBytes(DemoDir() / "contractors.txt"));
    t.writeFile("CONTRACT", generated);
    std::string shipped = ReadBytes(DemoDir() / "CONTRACT");
    ASSERT_FALSE(shipped.empty());
    EXPECT_EQ(t.readFile("CONTRACT"), shipped)
        << "data/demo/CONTRACT is out of date: build the demo_contract target";
}

TEST(DemoData, GeneratorRefusesWhatTheRecordCannotHold) {
    EXPECT_THROW(tools::MakeContractFile(std::string(31, 'n') + "|s|c|t\n"), std::invalid_argument);
    EXPECT_THROW(tools::MakeContractFile("n|s|c\n"), std::invalid_argument);
    EXPECT_THROW(tools::MakeContractFile("n|s|c|t|12x\n"), std::invalid_argument);
    EXPECT_EQ(tools::MakeContractFile("# comment\r\n\r\nn|s|c|t\r\n").size(), 118u);
}

TEST(DemoData, LoadsThroughTheProgramsLoaders) {
    TestProgram t;
    for (const char* name : {"CLASS", "BANK", "SCREEN", "company", "CONTRACT"}) {
        fs::copy_file(DemoDir() / name, t.dir.path / name);
    }
    OpenContractorFile(t.p);
    LoadContractorNames(t.p);
    LoadClassMenuText(t.p);
    LoadBankTable(t.p);
    LoadClassTable(t.p);
    LoadCompanyInfo(t.p);
    const Tables& tables = t.p.tables;

    EXPECT_EQ(t.p.contractors.contractorCount, 4);
    EXPECT_EQ(test::TrimRight(t.p.contractors.names[1]), "Ramirez Tree Service");
    EXPECT_EQ(tables.banks.bankCount, 2);
    EXPECT_EQ(tables.banks.bankName[1], "First Valley Checking");

    ASSERT_EQ(tables.classes.classCount, 14);
    bool kindSeen[4] = {};
    for (int n = 1; n <= tables.classes.classCount; ++n) {
        const ClassEntry& c = tables.classes.entries[n];
        EXPECT_FALSE(c.className.empty()) << n;
        ASSERT_TRUE(c.classKind >= 1 && c.classKind <= 3) << n;
        kindSeen[c.classKind] = true;
        // The class menu lists every class by its number and name.
        bool listed = false;
        for (const std::string& line : tables.classMenuText) {
            listed = listed || line.find(std::to_string(n) + " " + c.className) != std::string::npos;
        }
        EXPECT_TRUE(listed) << c.className;
    }
    EXPECT_TRUE(kindSeen[1] && kindSeen[2] && kindSeen[3]);
    for (const std::string& line : tables.classMenuText) EXPECT_LE(line.size(), 80u) << line;

    EXPECT_EQ(tables.companyInfo[0], "Greenleaf Lawn & Garden");
    EXPECT_EQ(tables.companyInfo[2], "Millbrook, OH 44310");
    // The payer's number stands at column 4 of the 1099 row whose contractor number is at 23.
    EXPECT_LT(tables.companyInfo[3].size(), 19u);
}

TEST(DemoData, StartsUpToTheMainMenu) {
    TestProgram t;
    for (const char* name : {"CLASS", "BANK", "SCREEN", "company", "CONTRACT"}) {
        fs::copy_file(DemoDir() / name, t.dir.path / name);
    }
    t.keys(" y0y");
    EXPECT_FALSE(t.run(StartUp));
    EXPECT_EQ(test::TrimRight(t.row(1)), " -BYE, Have a nice day");
}

}  // namespace
}  // namespace tallybook
