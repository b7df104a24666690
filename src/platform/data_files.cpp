/*
 * Reopens a record slot on a name resolved through the drives, sharing the platform's safekeeping
 * once started.
 */
#include "platform/platform.h"

namespace tallybook {

void OpenDataFile(Platform& p, RecordFile& slot, std::string_view name, const RecordTable& table) {
    CloseRecordFile(slot);
    slot = OpenRecordFile(ResolveFileName(p.drives, name), table);
    if (p.safekeeping.started) slot.safekeeping = &p.safekeeping;
}

}  // namespace tallybook
