#!/usr/bin/env bash
# Fails when a C++ file does not follow the project's .clang-format.
#
#   bash scripts/check-format.sh           the files this branch changed since it left main
#                                          (on main itself: the files of the last commit)
#   bash scripts/check-format.sh <commit>  the files changed since <commit>
#   bash scripts/check-format.sh --all     every tracked .h and .cpp file
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = "--all" ]; then
  mapfile -t files < <(git ls-files -- '*.h' '*.cpp')
else
  base="${1:-}"
  if [ -z "$base" ]; then
    main="$(git rev-parse -q --verify main || git rev-parse -q --verify origin/main || true)"
    [ -n "$main" ] && base="$(git merge-base HEAD "$main")"
    if [ -z "$base" ] || [ "$base" = "$(git rev-parse HEAD)" ]; then
      base="$(git rev-parse -q --verify HEAD~1 || true)"
    fi
  fi
  [ -z "$base" ] && exit 0
  mapfile -t files < <(git diff --name-only --diff-filter=d "$base" -- '*.h' '*.cpp')
fi
[ ${#files[@]} -eq 0 ] && exit 0
report="$(mktemp)"
trap 'rm -f "$report"' EXIT
if ! clang-format --dry-run --Werror "${files[@]}" 2>"$report"; then
  grep -E '^[^ ].*: error:' "$report" | cut -d: -f1 | sort -u | sed 's/^/Not formatted (run clang-format -i): /'
  exit 1
fi
