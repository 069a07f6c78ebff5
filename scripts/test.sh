#!/usr/bin/env bash
# Builds the suite and runs every test headless. Arguments go to ctest.
#
#   bash scripts/test.sh --clean-clone [ctest arguments]
# does the same in a fresh clone of the committed HEAD, in a temporary folder with nothing
# beside it and a fresh home: what a new user gets from the README's commands.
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

bash scripts/setup.sh
python3 scripts/check-includes.py
bash scripts/check-format.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j "$(nproc)" "$@"
