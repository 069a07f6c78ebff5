#!/usr/bin/env bash
# The pinned release fetched with the package registry out of reach (a closed port on this
# machine): the configure fails with npm's own reason, says how to name a folder instead,
# and leaves nothing in the cache, nor what an earlier fetch cut off left there:
#   engine-fetch.sh <the suite's source> <stand-in project>
set -uo pipefail
source_dir="$1" standin="$2"
command -v npm >/dev/null || { echo "npm is not installed (scripts/setup.sh installs it)"; exit 1; }
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
# A port nobody listens on: taken from the system and given back.
port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
mkdir -p "$scratch/cache"
# What a fetch cut off two hours ago left.
mkdir -p "$scratch/cache/sqlite-fetched.fetch-Old12345/npm-cache"
touch -d '2 hours ago' "$scratch/cache/sqlite-fetched.fetch-Old12345"
env -u http_proxy -u https_proxy -u HTTP_PROXY -u HTTPS_PROXY \
  npm_config_registry="http://127.0.0.1:$port/" npm_config_noproxy=127.0.0.1 \
  cmake -S "$standin" -B "$scratch/build" -DSUITE_SOURCE_DIR="$source_dir" \
  -DSUITE_SQLITE_CACHE="$scratch/cache/sqlite-fetched" >"$scratch/out" 2>&1
status=$?
said="$(tr -s ' \n' ' ' <"$scratch/out")"
failed=0
fail() {
  echo "FAILED: $1"
  failed=1
}
[ "$status" -ne 0 ] || fail "the configure went on without the engine"
[[ "$said" == *"ECONNREFUSED"* ]] || fail "npm's reason is not said"
[[ "$said" == *"-DSUITE_SQLITE_AMALGAMATION=<folder>"* ]] || fail "naming a folder instead is not said"
left="$(cd "$scratch/cache" && ls -A)"
[ -z "$left" ] || fail "the cache keeps: $left"
if [ "$failed" -ne 0 ]; then
  cat "$scratch/out"
else
  echo "ok: the fetch failed with npm's reason and left nothing"
fi
exit "$failed"
