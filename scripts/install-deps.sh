#!/bin/sh
# Installs the Debian packages that building, testing, fuzzing and benchmarking need
# (clang builds the fuzz targets; the tests build with g++ or clang; the printing tests render
# the PDF files they print with pdftoppm; the designer takes its icons from the Breeze theme,
# drawn through Qt's SVG icon engine).
# Quick and silent when everything is already present.
set -e

PACKAGES="cmake make g++ clang libclang-rt-dev ninja-build ccache pkg-config
qt6-base-dev qt6-image-formats-plugins libgl-dev
zlib1g-dev libgif-dev
googletest libgtest-dev libgmock-dev libbenchmark-dev
fonts-liberation2 fonts-dejavu-core fontconfig
poppler-utils
breeze-icon-theme libqt6svg6"

missing=""
for p in $PACKAGES; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    case "$status" in
        *"install ok installed"*) ;;
        *) missing="$missing $p" ;;
    esac
done

[ -z "$missing" ] && exit 0

echo "Installing:$missing"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
        SUDO="sudo"
    else
        echo "Packages missing and no root rights:$missing" >&2
        exit 1
    fi
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
# shellcheck disable=SC2086
$SUDO apt-get install -y -qq --no-install-recommends $missing
