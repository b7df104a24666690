#!/usr/bin/env bash
# Configures a build of tallybook (shared by run-demo.sh and test.sh). Ninja is used when it is
# installed, make otherwise; a build folder configured before keeps its generator.
#
# Usage: configure.sh [BUILD_DIR [CMAKE_OPTION...]]   (default: the Release build in build/)
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir="${1:-build}"
shift || true
generator=()
if [ ! -f "$build_dir/CMakeCache.txt" ]; then
    if command -v ninja >/dev/null 2>&1; then
        generator=(-G Ninja)
    else
        generator=(-G "Unix Makefiles")
    fi
fi
cmake -S . -B "$build_dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release "$@"
