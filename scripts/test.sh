#!/usr/bin/env bash
# Installs what is missing, builds tallybook, its tests and its benchmark in build/ and runs the
# tests; then builds the tests again in build-sanitize/ with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs them once more there.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"

./scripts/install-deps.sh

./scripts/configure.sh build -DTALLYBOOK_BENCH=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
# The benchmark is built so that it cannot rot; a short run shows that it still works.
build/tallybook_bench --runs 1 2000

./scripts/configure.sh build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALLYBOOK_SANITIZE=ON
cmake --build build-sanitize -j "$jobs"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
