#!/usr/bin/env bash
# Throughput of `cnab-retorno read` on a Bradesco return of N lines (default 1,000,000),
# to JSON and with --format none, beside the time to merely read the file's lines (the
# project's line walk and wc -l). Reports MB/s and the ratios.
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
t0=$(now); wc -l "$WORK/ret.txt" >/dev/null; t1=$(now)
"$BUILD/bench/bench_lines" "$WORK/ret.txt" >/dev/null; t2=$(now)
"$BUILD/src/cli/cnab-retorno" read "$WORK/ret.txt" --cnab-code 237 --format json >/dev/null; t3=$(now)
"$BUILD/src/cli/cnab-retorno" read "$WORK/ret.txt" --cnab-code 237 --format none >/dev/null; t4=$(now)

awk -v s="$SIZE" -v a="$t0" -v b="$t1" -v c="$t2" -v d="$t3" -v e="$t4" -v n="$N" 'BEGIN {
  wc = b - a; lines = c - b; json = d - c; none = e - d; mb = s / 1e6;
  printf "file: %d lines, %.1f MB\n", n + 2, mb;
  printf "wc -l:             %6.3f s  %8.1f MB/s\n", wc, mb / wc;
  printf "lines only:        %6.3f s  %8.1f MB/s\n", lines, mb / lines;
  printf "read to JSON:      %6.3f s  %8.1f MB/s  %5.2f M lines/s  (%.1fx the line walk, %.1fx wc -l)\n",
         json, mb / json, (n + 2) / json / 1e6, json / lines, json / wc;
  printf "read, no output:   %6.3f s  %8.1f MB/s  (%.1fx the line walk, %.1fx wc -l)\n",
         none, mb / none, none / lines, none / wc;
}'
