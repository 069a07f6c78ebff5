#!/usr/bin/env bash
# Builds the suite and runs every test headless. Arguments go to ctest.
#
#   bash scripts/test.sh --clean-clone [other arguments]
# does the same in a fresh clone of the committed HEAD, in a temporary folder with nothing
# beside it and a fresh home: what a new user gets from the README's commands.
#
#   bash scripts/test.sh --sanitize [--target T ...] [ctest arguments]
# builds into build-sanitize/ with AddressSanitizer and UBSan (and the fuzz drivers, tests
# labelled "fuzz") and runs the tests there; --target limits the build to the named
# targets (then pass -R or -L so ctest runs only what was built).
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = "--clean-clone" ]; then
  shift
  # The compiler cache stays the user's own, so a second run is quick.
  export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
  scratch="$(mktemp -d)"
  trap 'rm -rf "$scratch"' EXIT
  git clone --quiet --no-hardlinks . "$scratch/suite"
  git -C "$scratch/suite" checkout --quiet --detach "$(git rev-parse HEAD)"
  mkdir -p "$scratch/home"
  cd "$scratch/suite"
  echo "Clean clone in $scratch/suite (nothing beside it: $(ls "$scratch" | tr '\n' ' '))"
  env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME HOME="$scratch/home" \
    bash scripts/test.sh "$@"
  exit $?
fi

sanitize=0
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --sanitize) sanitize=1; shift ;;
    --target) targets+=("$2"); shift 2 ;;
    *) break ;;
  esac
done

export QT_QPA_PLATFORM=offscreen
if [ "$sanitize" -eq 0 ]; then
  bash scripts/setup.sh
  python3 scripts/check-includes.py
  bash scripts/check-format.sh
  ctest --test-dir build --output-on-failure -j "$(nproc)" "$@"
  exit
fi

export BUILD_DIR="${SANITIZE_BUILD_DIR:-build-sanitize}"
# Sanitized code draws false warnings from the compiler: they do not stop this build.
export SUITE_CMAKE_ARGS="-DSUITE_SANITIZE=ON -DSUITE_BENCH=OFF -DSUITE_WERROR=OFF ${SUITE_CMAKE_ARGS:-}"
if [ ${#targets[@]} -gt 0 ]; then
  export SUITE_BUILD_TARGETS="${targets[*]}"
fi
bash scripts/setup.sh
# Leaks of the window system at exit are no faults of ours, nor the reports the suppressions
# file names; everything else stops the test.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1:strict_string_checks=1:suppressions=$PWD/scripts/asan-suppressions.txt}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)" "$@"
