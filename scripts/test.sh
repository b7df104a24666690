#!/usr/bin/env bash
# Installs what is missing, builds tallybook and its tests in build/ and runs the tests.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
./scripts/configure.sh
cmake --build build -j "$(nproc)"
ctest --test-dir build --output-on-failure
