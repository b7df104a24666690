#include "contractors/contractor_menu.h"

namespace tallybook {

// Not built yet: the main menu is shown again.
void ContractorMenu(Program&) {}

}  // namespace tallybook
