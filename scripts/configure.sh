#!/usr/bin/env bash
# Configures the Release build in build/ (shared by run-demo.sh and test.sh). Ninja is used when
# it is installed, make otherwise; a build folder configured before keeps its generator.
set -euo pipefail
cd "$(dirname "$0")/.."

generator=()
if [ ! -f build/CMakeCache.txt ]; then
    if command -v ninja >/dev/null 2>&1; then
        generator=(-G Ninja)
    else
        generator=(-G "Unix Makefiles")
    fi
fi
cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=Release
