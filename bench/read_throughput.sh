#!/usr/bin/env bash
# Throughput of `cnab-retorno read` on a Bradesco return of N lines (default 1,000,000),
# beside the time to merely read the file's lines. Reports MB/s and the ratio.
#   bench/read_throughput.sh [build-dir] [lines]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${1:-build}"
N="${2:-1000000}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
"$BUILD/tools/gen-return" "$WORK/ret.txt" "$N"
SIZE=$(stat -c %s "$WORK/ret.txt")

now() { date +%s.%N; }
t0=$(now); "$BUILD/bench/bench_lines" "$WORK/ret.txt" >/dev/null; t1=$(now)
"$BUILD/src/cli/cnab-retorno" read "$WORK/ret.txt" --cnab-code 237 --format json >/dev/null; t2=$(now)

awk -v s="$SIZE" -v a="$t0" -v b="$t1" -v c="$t2" -v n="$N" 'BEGIN {
  lines = b - a; read = c - b; mb = s / 1e6;
  printf "file: %d lines, %.1f MB\n", n + 2, mb;
  printf "lines only:        %6.3f s  %8.1f MB/s\n", lines, mb / lines;
  printf "cnab-retorno read: %6.3f s  %8.1f MB/s  (%.1fx the line walk)\n", read, mb / read, read / lines;
}'
