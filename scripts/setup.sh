#!/usr/bin/env bash
# Installs what the suite needs (only what is missing) and builds it into build/.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(cmake ninja-build g++ ccache pkg-config git python3 clang-format
          qt6-base-dev qt6-serialport-dev qt6-multimedia-dev libgstreamer1.0-dev
          # The window system's own close request, which the test of the programs' ways
          # out sends.
          qt6-base-private-dev
          # A print job goes to the spooler only when it is whole, handed over through
          # libcups as Qt's own printer engine does.
          libcups2-dev
          # The engine is built from a pinned release (cmake/Sqlite.cmake); the shell
          # `sqlite3` stands in for another program on a shared file in the tests.
          sqlite3 mdbtools-dev mdbtools libcrypt-dev
          # The print tests hand jobs to a spooler of their own (CUPS's scheduler in a
          # temporary folder) and read the pages back as a reader shows them.
          cups-daemon poppler-utils
          libgtest-dev libgmock-dev googletest libbenchmark-dev
          xvfb xauth
          # The tests on a real display look at its screen and type on its keyboard
          # through a connection of their own.
          libx11-dev libxtst-dev
          # What the programs load at run time: the media back end's plugins, Qt's own
          # translations, and fonts with the metrics the designed windows assume (see
          # docs/fonts.md).
          gstreamer1.0-plugins-base gstreamer1.0-plugins-good qt6-translations-l10n
          fonts-wine fonts-liberation2)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# npm fetches the engine's pinned release once; an npm of the user's own serves as well.
command -v npm >/dev/null || missing+=(npm)
# On a fresh machine an update started at boot may hold the package manager's lock for a
# while: apt-get is tried again until the lock is free, for at most SUITE_APT_LOCK_WAIT
# seconds, and says that it waits. Any other failure stops the script as before.
apt_get() {
  local wait="${SUITE_APT_LOCK_WAIT:-600}" said="" status=0 out shown
  local deadline=$((SECONDS + wait))
  shown="$((wait / 60)) minutes"
  [ "$wait" -lt 120 ] && shown="$wait seconds"
  out="$(mktemp)"
  while :; do
    status=0
    # English messages, so a lock is recognised whatever the machine's language; apt-get
    # itself waits a little for the dpkg lock before it gives up on a try.
    $SUDO env DEBIAN_FRONTEND=noninteractive LC_ALL=C "${SUITE_APT_GET:-apt-get}" \
      -o DPkg::Lock::Timeout=10 "$@" >"$out" 2>&1 || status=$?
    if [ "$status" -eq 0 ] || ! grep -qiE 'could not get lock|unable to lock|unable to acquire' "$out" ||
       [ "$SECONDS" -ge "$deadline" ]; then
      break
    fi
    if [ -z "$said" ]; then
      echo "Another program is using the package manager (on a fresh machine often an update" \
           "started at boot); waiting for it up to $shown ..."
      said=1
    fi
    sleep 5
  done
  cat "$out"
  rm -f "$out"
  if [ "$status" -ne 0 ] && [ -n "$said" ] && [ "$SECONDS" -ge "$deadline" ]; then
    echo "The package manager was still busy after $shown. Please try again" \
         "once it is done (for example when 'pgrep -a apt' shows nothing)." >&2
  elif [ -n "$said" ] && [ "$status" -eq 0 ]; then
    echo "The package manager is free again; going on."
  fi
  return "$status"
}

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "Installing: ${missing[*]}"
  apt_get update -qq
  apt_get install -y -qq --no-install-recommends "${missing[@]}"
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
