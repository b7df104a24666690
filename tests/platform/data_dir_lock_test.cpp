/*
 * Checks the data-directory lock through LockDataDir and UnlockDataDir: any number of Program uses
 * may hold it together, while a SetUp use needs it alone and is refused while a Program or another
 * SetUp holds it. Each refusal names which kind of holder blocked it, and a path reaching the same
 * directory by another route meets the same lock.
 */
#include "platform/data_dir_lock.h"

#include <gtest/gtest.h>

#include "support/harness.h"

namespace tallybook {
namespace {

using test::TempDir;

// Each lock below is taken through its own open of the directory, as two running programs
// would take it.
TEST(DataDirLock, ProgramsShareTheDirectoryAndSetUpRunsAlone) {
    TempDir dir;
    const std::string path = dir.path.string();
    DataDirLock first, second, setUp;
    ASSERT_EQ(LockDataDir(path, DataDirUse::Program, first), DataDirLockResult::Taken);
    EXPECT_EQ(LockDataDir(path, DataDirUse::Program, second), DataDirLockResult::Taken);
    EXPECT_EQ(LockDataDir(path, DataDirUse::SetUp, setUp), DataDirLockResult::HeldByProgram);
    UnlockDataDir(first);
    // Set-up is still refused after one program unlocks, because the second program still holds
    // its share.
    EXPECT_EQ(LockDataDir(path, DataDirUse::SetUp, setUp), DataDirLockResult::HeldByProgram);
    UnlockDataDir(second);

    ASSERT_EQ(LockDataDir(path, DataDirUse::SetUp, setUp), DataDirLockResult::Taken);
    DataDirLock program, otherSetUp;
    EXPECT_EQ(LockDataDir(path, DataDirUse::Program, program), DataDirLockResult::HeldBySetUp);
    EXPECT_EQ(LockDataDir(path, DataDirUse::SetUp, otherSetUp), DataDirLockResult::HeldBySetUp);
    UnlockDataDir(setUp);
    EXPECT_EQ(LockDataDir(path, DataDirUse::Program, program), DataDirLockResult::Taken);
    UnlockDataDir(program);
    UnlockDataDir(program);  // twice does nothing
}

TEST(DataDirLock, TheSameDirectoryByAnotherPathIsTheSameLock) {
    TempDir dir;
    std::filesystem::create_directory(dir.path / "sub");
    DataDirLock setUp, program;
    ASSERT_EQ(LockDataDir((dir.path / "sub").string(), DataDirUse::SetUp, setUp), DataDirLockResult::Taken);
    // This path goes up and back down into sub, so it names the directory set-up holds.
    EXPECT_EQ(LockDataDir((dir.path / "sub" / ".." / "sub" / ".").string(), DataDirUse::Program, program),
              DataDirLockResult::HeldBySetUp);
    UnlockDataDir(setUp);
}

TEST(DataDirLock, AMissingDirectoryFails) {
    TempDir dir;
    DataDirLock lock;
    EXPECT_EQ(LockDataDir((dir.path / "none").string(), DataDirUse::Program, lock), DataDirLockResult::Failed);
    // A failed lock leaves no open descriptor in the lock.
    EXPECT_FALSE(lock.fd.valid());
}

}  // namespace
}  // namespace tallybook
