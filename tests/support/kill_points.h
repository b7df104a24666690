#pragma once
// Kills a piece of work at a chosen call that changes the disk: the work runs in a child process
// whose table of system calls counts every such call (an open for writing, a write, a sync, a
// cut, a rename, a link, a removal, a new folder) and raises SIGKILL instead of making the one
// numbered `at`. What the disk holds afterwards is what a kill at that moment leaves.

#include <functional>

namespace tallybook::test {

// Runs `work` in a child process killed at its change of the disk number `at` (from 1). True when
// the child was killed there, false when it ran to its end (with `work` returning true).
bool RunKilledAt(int at, const std::function<bool()>& work);

}  // namespace tallybook::test
