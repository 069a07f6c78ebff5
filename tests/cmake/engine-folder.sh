#!/usr/bin/env bash
# A folder named with -DSUITE_SQLITE_AMALGAMATION is taken only when its sqlite3.c is whole
# and the release its sqlite3.h names, the pinned one or a later one; anything else stops
# the configure with words:
#   engine-folder.sh <the suite's source> <stand-in project> <the build's engine> <pinned number>
set -uo pipefail
source_dir="$1" standin="$2" pinned="$3" pinned_number="$4"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

id="$(sed -n 's/^#define SQLITE_SOURCE_ID *"\(.*\)"$/\1/p' "$pinned/sqlite3.h")"
number="$(sed -n 's/^#define SQLITE_VERSION_NUMBER *\([0-9]*\)$/\1/p' "$pinned/sqlite3.h")"
[ -n "$id" ] && [ -n "$number" ] || { echo "no release in $pinned/sqlite3.h"; exit 1; }
if [ "$number" != "$pinned_number" ]; then
  # The folders are made from the pinned release, whose checksum decides for it.
  echo "the build has release $number of a folder of its own, not the pinned $pinned_number: not run"
  exit 77
fi

# Another release claimed by the given files: version number and source id.
release() {
  local to="$1"
  shift
  sed -i -e "s/^#define SQLITE_VERSION_NUMBER $number\$/#define SQLITE_VERSION_NUMBER $to/" \
         -e "s/$id/2030-01-01 00:00:00 release-$to/" "$@"
}
cut_half() { truncate -s "$(($(stat -c %s "$1") / 2))" "$1"; }
# The middle fifth of the file cut out, its end kept.
cut_middle() {
  local size
  size="$(stat -c %s "$1")"
  { head -c "$((size * 2 / 5))" "$1"; tail -c "$((size * 2 / 5))" "$1"; } >"$1.cut" && mv "$1.cut" "$1"
}
# Lines cut out of a function's body, between the amalgamation's marks of its files.
cut_in_a_function() {
  local at
  at="$(grep -n '^SQLITE_PRIVATE int sqlite3BtreeOpen($' "$1" | tail -1 | cut -d: -f1)"
  [ -n "$at" ] && sed -i "$((at + 20)),$((at + 60))d" "$1"
}
# One source file of the amalgamation cut out whole, from its mark of beginning to that of
# its end.
cut_file() {
  local stars='\/\*\*\*\*\*\*\*\*\*\*\*\*\*\*'
  grep -q "^/\*\{14\} Begin file $2 " "$1" &&
    sed -i "/^$stars Begin file ${2//./\\.} /,/^$stars End of ${2//./\\.} /d" "$1"
}
# One byte in the middle of the file changed.
change_byte() { printf '\001' | dd of="$1" bs=1 seek="$(($(stat -c %s "$1") / 2))" conv=notrunc status=none; }

# name | what is done to a copy of the pinned files | "taken" or "refused" | words said
cases=(
  "pinned release|:|taken|SQLite: $number from"
  "later release|release 3099000 sqlite3.c sqlite3.h|taken|SQLite: 3099000 from"
  "older sqlite3.c beside the header|release 3040000 sqlite3.c|refused|different releases"
  "older release|release 3040000 sqlite3.c sqlite3.h|refused|needs $number or later"
  "a changed byte|change_byte sqlite3.c|refused|differs from it"
  "cut pinned release|cut_half sqlite3.c|refused|differs from it"
  "cut later release|release 3099000 sqlite3.c sqlite3.h; cut_half sqlite3.c|refused|cut short"
  "later release without its middle|release 3099000 sqlite3.c sqlite3.h; cut_middle sqlite3.c|refused|is not whole"
  "later release cut within a function|release 3099000 sqlite3.c sqlite3.h; cut_in_a_function sqlite3.c|refused|does not compile"
  "later release without a source file|release 3099000 sqlite3.c sqlite3.h; cut_file sqlite3.c vdbesort.c|refused|functions of the engine it does not define"
  "empty sqlite3.c|: >sqlite3.c|refused|has no SQLITE_VERSION_NUMBER"
  "damaged version line|sed -i 's/^#define SQLITE_VERSION_NUMBER $number/#define SQLITE_VERSION_NUMBER 3O53002/' sqlite3.h|refused|SQLITE_VERSION_NUMBER 3O53002"
  "no sqlite3.c|rm sqlite3.c|refused|no sqlite3.c in"
)
failed=0
n=0
for c in "${cases[@]}"; do
  IFS='|' read -r name change expected words <<<"$c"
  n=$((n + 1))
  folder="$scratch/folder$n"
  mkdir -p "$folder"
  cp "$pinned/sqlite3.c" "$pinned/sqlite3.h" "$folder/"
  (cd "$folder" && eval "$change") || { echo "$name: the folder could not be made"; failed=1; continue; }
  cmake -S "$standin" -B "$scratch/build$n" -DSUITE_SOURCE_DIR="$source_dir" \
    -DSUITE_SQLITE_AMALGAMATION="$folder" >"$scratch/out" 2>&1
  status=$?
  said="$(tr -s ' \n' ' ' <"$scratch/out")"
  if { [ "$expected" = taken ] && [ "$status" -ne 0 ]; } ||
     { [ "$expected" = refused ] && [ "$status" -eq 0 ]; } ||
     [[ "$said" != *"$words"* ]] || [[ "$said" == *"is release 3;"* ]]; then
    echo "FAILED: $name: expected $expected with \"$words\", configure ended $status saying:"
    cat "$scratch/out"
    failed=1
  elif [ "$expected" = refused ] && [ -e "$scratch/build$n/build.ninja" -o -e "$scratch/build$n/Makefile" ]; then
    echo "FAILED: $name: refused, but a build was written"
    failed=1
  else
    echo "ok: $name ($expected)"
  fi
done
exit "$failed"
