#!/usr/bin/env bash
# Builds the suite and starts one program: velmora (default), orbendal, transvik,
# fennick or zifra7. Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
program="${1:-velmora}"
[ $# -gt 0 ] && shift
bash scripts/setup.sh
exe="build/bin/$program"
if [ ! -x "$exe" ]; then
  echo "The program '$program' is not built yet (known: velmora orbendal transvik fennick zifra7)." >&2
  exit 1
fi
exec "$exe" "$@"
