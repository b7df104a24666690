#pragma once
// Reading and writing the business's four text files on drive A. Readers go through the
// program's own item reader, so set-up sees a file exactly as the program does; writers give
// the text that reader takes back unchanged, and replace the file through ReplaceTextFile.

#include <string>

#include "setup/business.h"
#include "shell/program.h"

namespace tallybook {

// Each reader throws like the program's loaders: FILE NOT FOUND for a missing file, INPUT PAST
// END for one that ends before its items do. Banks and classes beyond the program's tables are
// read and kept too, so that rewriting the file loses none of them.
std::array<std::string, kCompanyLines> ReadCompanyFile(Program& p);
std::vector<SetUpBank> ReadBankFile(Program& p);
std::vector<SetUpClass> ReadClassFile(Program& p);
std::array<std::string, kClassMenuLines> ReadClassMenuFile(Program& p);

// The text of each file. Every text must pass FitsTextItem.
std::string CompanyFileText(const std::array<std::string, kCompanyLines>& lines);
std::string BankFileText(const std::vector<SetUpBank>& banks);
std::string ClassFileText(const std::vector<SetUpClass>& classes);
std::string ClassMenuFileText(const std::array<std::string, kClassMenuLines>& lines);

// Replace the file with the business's present contents (previous version kept as NAME.bak).
void WriteCompanyFile(Program& p, const Business& b);
void WriteBankFile(Program& p, const Business& b);
void WriteClassFile(Program& p, const Business& b);
void WriteClassMenuFile(Program& p, const Business& b);

}  // namespace tallybook
