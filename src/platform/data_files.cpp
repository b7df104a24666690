#include "platform/platform.h"

namespace tallybook {

void OpenDataFile(Platform& p, RecordFile& slot, std::string_view name, int recordLength) {
    CloseRecordFile(slot);
    slot = OpenRecordFile(ResolveFileName(p.drives, name), recordLength);
    if (p.safekeeping.started) slot.safekeeping = &p.safekeeping;
}

}  // namespace tallybook
