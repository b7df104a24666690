#pragma once
// A file just created or renamed exists only in its directory's entry until that directory
// reaches the disk too; without a sync of the directory a power cut could lose the new name.

#include <string>

namespace tallybook {

// Syncs the directory that holds `path` (the working directory for a bare name). Failures are
// reported with the disk error codes; a file system that cannot sync a directory (EINVAL) keeps
// its entries safe itself and is not one.
void SyncDirectoryOf(const std::string& path);

}  // namespace tallybook
