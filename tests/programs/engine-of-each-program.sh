#!/usr/bin/env bash
# Every program with a database runs on the suite's own engine, and no binary beside them
# has another:
#   engine-of-each-program.sh <engine's source id> <program with a database> ...
# Each program named must carry the engine of that source id. Every executable in the
# programs' folder (the calculator, tools, tests, benchmarks) fails when it links a
# libsqlite3, or reads database files (knows their header) without that engine.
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
  if grep -qaF 'SQLite format 3' "$binary" && ! grep -qaF "$id" "$binary"; then
    echo "$binary reads database files without the engine $id"
    failed=1
  fi
done
[ "$failed" -eq 0 ] && echo "$# programs on the engine $id; no binary links libsqlite3 or another engine"
exit "$failed"
