#!/usr/bin/env bash
# Installs what is missing, builds tallybook and its tests in build/ (the preset "test") and runs
# the tests once. Options after the script's name go to CMake (.ci/run adds -DTALLYBOOK_WERROR=ON).
# The sanitizer build and the benchmark are separate legs of .ci/run.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
# Ninja when it is installed, make otherwise; a build folder made before keeps its generator.
if [ ! -f build/CMakeCache.txt ] && [ -z "${CMAKE_GENERATOR:-}" ] && command -v ninja >/dev/null 2>&1; then
    export CMAKE_GENERATOR=Ninja
fi
cmake --preset test "$@"
cmake --build --preset test -j "$(nproc)"
ctest --preset test -j "$(nproc)"
