#!/usr/bin/env bash
# Installs what the suite needs (only what is missing) and builds it into build/.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(cmake ninja-build g++ ccache pkg-config git python3 clang-format
          qt6-base-dev qt6-serialport-dev qt6-multimedia-dev libgstreamer1.0-dev
          # The window system's own close request, which the test of the programs' ways
          # out sends.
          qt6-base-private-dev
          libsqlite3-dev sqlite3 mdbtools-dev mdbtools libcrypt-dev
          libgtest-dev libgmock-dev googletest libbenchmark-dev
          xvfb xauth
          # What the programs load at run time: the media back end's plugins, Qt's own
          # translations, and fonts with the metrics the designed windows assume (see
          # docs/fonts.md).
          gstreamer1.0-plugins-base gstreamer1.0-plugins-good qt6-translations-l10n
          fonts-wine fonts-liberation2)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
# Paths relative to the checkout, so a fresh clone elsewhere still hits the cache.
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
BUILD_DIR="${BUILD_DIR:-build}"
# A new build folder treats warnings as errors; an existing one keeps the choice it was
# made with. SUITE_CMAKE_ARGS adds options (the sanitizer build); SUITE_BUILD_TARGETS
# builds only those.
options=()
[ -f "$BUILD_DIR/CMakeCache.txt" ] || options+=(-DSUITE_WERROR=ON)
# shellcheck disable=SC2086
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" ${SUITE_CMAKE_ARGS:-} >/dev/null
if [ -n "${SUITE_BUILD_TARGETS:-}" ]; then
  # shellcheck disable=SC2086
  cmake --build "$BUILD_DIR" -j "$(nproc)" --target ${SUITE_BUILD_TARGETS}
else
  cmake --build "$BUILD_DIR" -j "$(nproc)"
fi
