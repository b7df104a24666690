#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each for a bounded time.
#   scripts/fuzz.sh [SECONDS] [TARGET...]     default: 600 seconds each, every target in fuzz/
# Each target keeps its corpus in build-fuzz/corpus/<target>/ (seeded from fuzz/seeds/<target>/
# when that exists); a crash leaves its input in build-fuzz/crashes/. Inputs that found a fault
# are kept as regression cases under tests/fuzz_regressions/ and run by the normal suite.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-600}
shift || true

missing=()
for package in clang libclang-rt-dev cmake libncurses-dev pkg-config libcairo2-dev libfontconfig-dev fonts-dejavu-core; do
    dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
done
if ! dpkg -s ninja-build >/dev/null 2>&1 && ! dpkg -s make >/dev/null 2>&1; then
    missing+=(ninja-build)
fi
if [ ${#missing[@]} -gt 0 ]; then
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update
    "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

if [ ! -f build-fuzz/CMakeCache.txt ] && [ -z "${CMAKE_GENERATOR:-}" ] && command -v ninja >/dev/null 2>&1; then
    export CMAKE_GENERATOR=Ninja
fi
cmake --preset fuzz
cmake --build --preset fuzz -j "$(nproc)"

if [ $# -eq 0 ]; then
    set -- $(cd fuzz && ls *_fuzz.cpp | sed 's/\.cpp$//')
fi
mkdir -p build-fuzz/crashes
# Targets that write data files do so in a temporary folder, memory-backed when there is one so
# that syncing every record does not slow the run down to the disk; it is removed at the end.
base=${TMPDIR:-}
if [ -z "$base" ]; then
    if [ -d /dev/shm ]; then base=/dev/shm; else base=/tmp; fi
fi
TMPDIR=$(mktemp -d "$base/tallybook-fuzz.XXXXXX")
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT
# A target that finds a fault stops there; the others still run, and the script fails at the end.
# A run longer than 30 seconds on one input counts as a hang.
failed=()
for target in "$@"; do
    corpus=build-fuzz/corpus/$target
    mkdir -p "$corpus"
    seeds=()
    [ -d "fuzz/seeds/$target" ] && seeds=("fuzz/seeds/$target")
    echo "== $target for ${seconds}s"
    build-fuzz/fuzz/"$target" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
        -artifact_prefix=build-fuzz/crashes/"$target"- "$corpus" "${seeds[@]}" || failed+=("$target")
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "faults found by: ${failed[*]} (inputs in build-fuzz/crashes/)" >&2
    exit 1
fi
