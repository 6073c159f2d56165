#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks, then configures and builds QUORVEL into build/.
set -euo pipefail
cd "$(dirname "$0")/.."

# Run time as well as build time: the program draws its text in fonts that fontconfig finds (DejaVu,
# and the standard PostScript fonts that stand in for Arial, Times New Roman and Courier New); the
# metafile reader wmf2svg (libwmf-bin) fails without the PostScript fonts; the tests read printed
# PDF files with pdftotext and pdfinfo (poppler-utils).
packages=(g++ cmake make libgtest-dev qt6-base-dev qt6-charts-dev libqt6opengl6-dev libqt6sql6-sqlite
          libsqlite3-dev qt6-svg-dev libsundials-dev libsuitesparse-dev poppler-utils libwmf-bin libgl-dev adwaita-icon-theme
          fontconfig fonts-dejavu-core fonts-urw-base35)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
