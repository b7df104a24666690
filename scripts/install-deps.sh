#!/usr/bin/env bash
# Installs, through apt-get, whatever is missing to build and test tallybook on Debian or Ubuntu:
# a C++20 compiler, CMake, a build tool (ninja, or make if that is already there), the ncurses
# headers, libofx with pkg-config (the import reads OFX and QFX statements with it), cairo and
# fontconfig with the DejaVu fonts and zlib (PDF printouts), GoogleTest, hledger, beancount and ledger (the
# tests check exported books with them), ofx (its ofxdump checks what the import reads),
# poppler-utils (the tests read the PDFs back) and Python 3 (for the layering check of the tests).
# Packages already installed are left alone; nothing is installed when nothing is missing.
#
# Usage: install-deps.sh [--program]   (--program: only what building the program itself needs)
set -euo pipefail

packages=(cmake g++ pkg-config libncurses-dev libofx-dev libcairo2-dev libfontconfig-dev zlib1g-dev fonts-dejavu-core)
if [ "${1:-}" != "--program" ]; then
    packages+=(libgtest-dev hledger beancount ledger python3 ofx poppler-utils)
fi
missing=()
for package in "${packages[@]}"; do
    dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
done
if ! dpkg -s ninja-build >/dev/null 2>&1 && ! dpkg -s make >/dev/null 2>&1; then
    missing+=(ninja-build)
fi

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    sudo=()
elif command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
else
    echo "These packages are missing and this is not root: ${missing[*]}" >&2
    echo "Install them as root (apt-get install ${missing[*]}) and run this again." >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update
"${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
