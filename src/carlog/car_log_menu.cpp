#include "carlog/car_log_menu.h"

namespace tallybook {

// Not built yet: the main menu is shown again.
void CarLogMenu(Program&) {}

}  // namespace tallybook
