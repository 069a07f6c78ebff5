#!/usr/bin/env bash
# Every program carries the suite's own engine, and no binary beside it loads another:
#   engine-of-each-program.sh <engine's source id> <program> ...
# A program fails when it lacks the engine's source id or links a libsqlite3; every other
# executable in the programs' folder (tools, tests, benchmarks) fails when it links one.
set -uo pipefail
id="$1"
shift
failed=0
for program in "$@"; do
  if ! grep -qaF "$id" "$program"; then
    echo "$program: not built with the engine $id"
    failed=1
  fi
done
for binary in "$(dirname "$1")"/*; do
  [ -f "$binary" ] && [ -x "$binary" ] || continue
  head -c 4 "$binary" | grep -q 'ELF' || continue
  if linked="$(ldd "$binary" 2>&1 | grep -i 'libsqlite3')"; then
    echo "$binary links $linked"
    failed=1
  fi
done
[ "$failed" -eq 0 ] && echo "$# programs on the engine $id; no binary links libsqlite3"
exit "$failed"
