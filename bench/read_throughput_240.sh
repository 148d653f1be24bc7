#!/usr/bin/env bash
# Throughput of `cnab-retorno read` on an Itaú CNAB 240 return of B batches (default 10,000)
# of P payments (default 98: a million lines), beside the time to merely read its lines.
# CNAB_READ_FORMAT=none times the reader alone (default json: the read and its printing).
#   bench/read_throughput_240.sh [build-dir] [batches] [payments-per-batch]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${1:-build}"
B="${2:-10000}"
P="${3:-98}"
FORMAT="${CNAB_READ_FORMAT:-json}"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
"$BUILD/tools/gen-return-240" "$WORK/ret.txt" "$B" "$P"
SIZE=$(stat -c %s "$WORK/ret.txt")
LINES=$((B * (P + 2) + 2))

now() { date +%s.%N; }
t0=$(now); "$BUILD/bench/bench_lines" "$WORK/ret.txt" >/dev/null; t1=$(now)
"$BUILD/src/cli/cnab-retorno" read "$WORK/ret.txt" --cnab-code 341 --inscricao 11222333000181 --format "$FORMAT" >/dev/null
t2=$(now)

awk -v s="$SIZE" -v a="$t0" -v b="$t1" -v c="$t2" -v n="$LINES" -v f="$FORMAT" 'BEGIN {
  lines = b - a; read = c - b; mb = s / 1e6;
  printf "file: %d lines (Itaú CNAB 240), %.1f MB\n", n, mb;
  printf "lines only:        %6.3f s  %8.1f MB/s\n", lines, mb / lines;
  printf "read --format %s: %6.3f s  %8.1f MB/s  %.2f M lines/s  (%.1fx the line walk)\n", f, read, mb / read, n / read / 1e6, read / lines;
}'
