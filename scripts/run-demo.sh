#!/usr/bin/env bash
# Builds tallybook and starts it in this terminal on a working copy of the demo data.
# The shipped demo data in data/demo/ is never changed: it is copied to demo-data/ the first
# time, and demo-data/ is used (and kept) from then on. Delete demo-data/ to start afresh.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh --program
# Ninja when it is installed, make otherwise; a build folder made before keeps its generator.
if [ ! -f build/CMakeCache.txt ] && [ -z "${CMAKE_GENERATOR:-}" ] && command -v ninja >/dev/null 2>&1; then
    export CMAKE_GENERATOR=Ninja
fi
cmake --preset release
cmake --build --preset release -j "$(nproc)"

if [ ! -e demo-data ]; then
    cp -R data/demo demo-data
    echo "Copied the demo data from data/demo/ to $(pwd)/demo-data/."
fi
echo "Demo data: $(pwd)/demo-data/ (printed output: demo-data/PRINTER.TXT)"
# The demo's books run to 29 December 2023: that day is proposed at the date question.
demo_date=2023-12-29

if [ ! -t 0 ] || [ ! -t 1 ]; then
    echo "Start it from an interactive terminal: build/tallybook --data demo-data --date $demo_date" >&2
    exit 2
fi
exec build/tallybook --data demo-data --date "$demo_date"
