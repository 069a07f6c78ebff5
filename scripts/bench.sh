#!/usr/bin/env bash
# Builds the benchmarks optimised (Release) into build-release/ and runs them, each ending
# with its report of targets and the load average.
#
#   bash scripts/bench.sh                                   # every benchmark
#   bash scripts/bench.sh bench_databases bench_recordset   # only these
#   bash scripts/bench.sh bench_recordset -- --benchmark_filter=Walk
#
# BENCH_JOBS sets the build's parallel jobs (default 3: the machine is shared);
# BENCH_NICE the niceness of the runs (default -5 when run as root, so other builds
# disturb the figures less; 0 otherwise). stress_saves is run by hand (see its file).
set -euo pipefail
cd "$(dirname "$0")/.."

export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1
BUILD_DIR="${BENCH_BUILD_DIR:-build-release}"
JOBS="${BENCH_JOBS:-3}"
if [ -z "${BENCH_NICE:-}" ]; then
  BENCH_NICE=0
  [ "$(id -u)" -eq 0 ] && BENCH_NICE=-5
fi

names=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  names+=("$1")
  shift
done
[ "${1:-}" = "--" ] && shift
if [ ${#names[@]} -eq 0 ]; then
  names=(bench_recordset bench_lists bench_captions bench_dbase_read bench_dbase_import bench_search bench_selection
         bench_letters bench_phone bench_databases bench_pictures bench_planner bench_startup
         bench_process_start bench_cold_check)
fi

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD_DIR" -j "$JOBS" --target "${names[@]}"

export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
for name in "${names[@]}"; do
  echo "== $name ($(cut -d' ' -f1-3 /proc/loadavg))"
  nice -n "$BENCH_NICE" "$BUILD_DIR/bin/$name" "$@"
done
