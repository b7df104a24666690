#pragma once
// `tallybook import --data DIR --bank N FILE`: a bank's statement (OFX, QFX or CSV) matched
// against the books, shown on one screen to confirm, then stored all at once or not at all,
// ending with the reconciliation's summary for the statement's date and closing balance.
//
// PrepareImport does everything that needs no terminal (the command line, the lock, an import
// or close cut short put right, the file read, the books indexed and matched), reporting a bad
// file or line on standard error before the screen is taken; ImportStatement is the screen.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "import/book_index.h"
#include "import/csv_statement.h"
#include "import/import_plan.h"
#include "import/import_rules.h"
#include "import/statement.h"
#include "platform/data_dir_lock.h"
#include "shell/program.h"

namespace tallybook {

struct ImportSession {
    std::string dataDir;
    std::string fileName;  // as given, for the screen
    int bank = 1;
    int days = 7;
    bool dryRun = false;
    bool payroll = false;  // Payck's checks are matched and counted in the summary
    int backupsKept = 20;
    Statement statement;
    BookIndex index;
    ImportPlan plan;
    ImportRules rules;
    std::string rulesToKeep;  // IMPORT.RULES with a new CSV map, written with the store; "" none
    // What the result screen shows, filled by the store.
    bool stored = false;
};

// Returns the exit status when the command ends here (help, a bad command line or file, a
// refusal), or nothing when the screen is to be run with `session`. `lock` is held until the end.
std::optional<int> PrepareImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                                 ImportSession& session, DataDirLock& lock);

// The confirm screen, the store and the result screen.
void ImportStatement(Program& p, ImportSession& session);

// How the screen names an open entry: its date, the year of a closed year, its number, texts
// and amount (read from its file when asked).
std::string DescribeEntry(const ImportSession& session, std::uint32_t entry);

// The text shown by `tallybook import --help`.
std::string ImportUsage();

// The store of a plan as it stands: the records to write and the id list. `session` gives the
// folder, the bank and the statement.
struct ImportStore;
ImportStore StoreOfPlan(const ImportSession& session);

}  // namespace tallybook
