#!/usr/bin/env bash
# Throughput of `cnab-retorno read` on a Bradesco return of N lines (default 1,000,000),
# beside the time to merely read the file's lines. Reports MB/s and the ratio.
# CNAB_READ_FORMAT=none times the reader alone (default json: the read and its printing).
#   bench/read_throughput.sh [build-dir] [lines]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${1:-build}"
N="${2:-1000000}"
FORMAT="${CNAB_READ_FORMAT:-json}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
"$BUILD/tools/gen-return" "$WORK/ret.txt" "$N"
SIZE=$(stat -c %s "$WORK/ret.txt")

now() { date +%s.%N; }
t0=$(now); "$BUILD/bench/bench_lines" "$WORK/ret.txt" >/dev/null; t1=$(now)
"$BUILD/src/cli/cnab-retorno" read "$WORK/ret.txt" --cnab-code 237 --format "$FORMAT" >/dev/null; t2=$(now)

awk -v s="$SIZE" -v a="$t0" -v b="$t1" -v c="$t2" -v n="$N" -v f="$FORMAT" 'BEGIN {
  lines = b - a; read = c - b; mb = s / 1e6;
  printf "file: %d lines, %.1f MB\n", n + 2, mb;
  printf "lines only:        %6.3f s  %8.1f MB/s\n", lines, mb / lines;
  printf "read --format %s: %6.3f s  %8.1f MB/s  %.2f M lines/s  (%.1fx the line walk)\n", f, read, mb / read, (n + 2) / read / 1e6, read / lines;
}'
