#include "register/transaction_print.h"

#include "register/transaction_lines.h"

namespace tallybook {

void PrintTransactionSummary(Program& p) { WriteTransactionSummary(p, p.platform.printer); }

void PrintTransactionRecord(Program& p) { WriteTransactionDetail(p, p.platform.printer, "Not Cleared Yet"); }

void PrintClassKind(Program& p, int classNumber) { WriteClassKind(p, p.platform.printer, classNumber); }

}  // namespace tallybook
