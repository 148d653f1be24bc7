#!/usr/bin/env bash
# The same Bradesco MultiPag (CNAB 240, bank 237) return read by this product and by the
# Node.js reader nodenab, in turns; prints both medians and their ratio (the target: this
# product at least 30x faster). nodenab is a third-party CNAB library: it is installed with
# npm into a temporary folder for this run only and is no dependency of the product.
#   bench/nodenab_compare.sh [-f FILE] [-n PAYMENTS] [-r RUNS] [-o RAW.tsv] [LABEL=]BUILD...
#   -f FILE      the return to read (default: written by the last build's gen-return-240, so
#                name a baseline first)
#   -n PAYMENTS  payments of the return it writes (default 100,000, in batches of 1,000)
#   -r RUNS      paired runs (default 3)
#   -o RAW.tsv   also appends "name<TAB>side<TAB>seconds" rows, for bench/run
# Both sides do the same work: read every record of the file and write what they read as
# JSON (`cnab-retorno read FILE --format json`; nodenab's RetornoFile(...).generate(), each
# batch through JSON.stringify), to /dev/null. Both must count the same payments.
# Exit codes: 0 measured, 1 the two disagree or a side failed, 3 npm or the registry missing.
set -euo pipefail
cd "$(dirname "$0")/.."
export NODENAB_VERSION=1.2.1
FILE="" PAYMENTS=100000 RUNS=3 RAW=""
while getopts f:n:r:o: opt; do
  case "$opt" in
    f) FILE="$OPTARG" ;;
    n) PAYMENTS="$OPTARG" ;;
    r) RUNS="$OPTARG" ;;
    o) RAW="$OPTARG" ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -gt 0 ] || set -- build
say() { echo "nodenab_compare: $*" >&2; }

LABELS=() BUILDS=()
for arg in "$@"; do
  label=new dir="$arg"
  [[ "$arg" != *=* ]] || label="${arg%%=*}" dir="${arg#*=}"
  [ -x "$dir/src/cli/cnab-retorno" ] || { say "no cnab-retorno in $dir/src/cli"; exit 1; }
  LABELS+=("$label")
  BUILDS+=("$(cd "$dir" && pwd)")
done

for tool in node npm; do
  command -v "$tool" >/dev/null || { say "$tool not found: nodenab cannot be installed (skipped)"; exit 3; }
done
WORK="$(mktemp -d /tmp/nodenab-compare.XXXXXX)"
trap 'rm -rf "$WORK"' EXIT
if ! npm install --prefix "$WORK" --no-save --no-audit --no-fund "nodenab@$NODENAB_VERSION" >"$WORK/npm.log" 2>&1; then
  say "npm could not install nodenab@$NODENAB_VERSION (is the registry reachable?): $(grep -m 2 'error' "$WORK/npm.log" | tr '\n' ' ')"
  exit 3
fi

# nodenab's README: a Layout of the bank's return, then RetornoFile(layout, text).generate().
# Its MultiPag layout of bills (segment J) is the one that reads this file.
cat >"$WORK/read.js" <<'JS'
const fs = require('fs');
const path = require('path');
const { Layout, RetornoFile } = require('nodenab');
const layout = new Layout(237, '240', 'multipag_titulos_cobranca',
  { layoutPath: path.join(__dirname, 'node_modules/nodenab/layouts') });
const retorno = new RetornoFile(layout, fs.readFileSync(process.argv[2], 'utf8')).generate().toJSON();
// A detail is an array keyed by segment letter, which JSON.stringify would drop: write it as an object.
fs.writeSync(1, JSON.stringify({ header: retorno.header, trailer: retorno.trailer }) + '\n');
let payments = 0;
for (const lote of retorno.lotes) {
  payments += lote.detalhes.length;
  fs.writeSync(1, JSON.stringify({ ...lote, detalhes: lote.detalhes.map(d => ({ ...d })) }) + '\n');
}
fs.writeSync(2, `payments ${payments}\n`);
JS

if [ -z "$FILE" ]; then
  FILE="$WORK/multipag.txt"
  PER_BATCH=$((PAYMENTS < 1000 ? PAYMENTS : 1000))
  (cd "$WORK" && "${BUILDS[-1]}/tools/gen-return-240" --bank 237 "$FILE" $(((PAYMENTS + PER_BATCH - 1) / PER_BATCH)) "$PER_BATCH")
fi
if [ "$(head -c 3 "$FILE" 2>/dev/null)" != 237 ]; then
  say "$FILE is not a return of bank 237 (a gen-return-240 without --bank?)"
  exit 1
fi
read_product() { "$1/src/cli/cnab-retorno" read "$FILE" --cnab-code 237 --padrao 2 --format json; }
read_nodenab() { node "$WORK/read.js" "$FILE"; }

# The payments each side found: nodenab's details, this product's payable rows (BOLETO set, as the import dialog shows them).
node "$WORK/read.js" "$FILE" 2>"$WORK/count" >/dev/null || { say "nodenab failed: $(tail -c 400 "$WORK/count")"; exit 1; }
NODENAB_PAYMENTS=$(awk '/^payments/ { print $2 }' "$WORK/count")
for i in "${!BUILDS[@]}"; do
  read_product "${BUILDS[$i]}" >"$WORK/product.json" || { say "${LABELS[$i]}: cnab-retorno read failed"; exit 1; }
  COUNT=$(python3 -c 'import json, sys; print(sum(1 for r in json.load(open(sys.argv[1]))["rows"] if r.get("BOLETO")))' \
    "$WORK/product.json")
  if [ "$COUNT" != "$NODENAB_PAYMENTS" ]; then
    say "${LABELS[$i]} read $COUNT payments, nodenab $NODENAB_PAYMENTS: not the same reading"
    exit 1
  fi
done
rm -f "$WORK/product.json"

now() { date +%s.%N; }
TIMES="$WORK/times.tsv"
: >"$TIMES"
timed() {  # name side command...
  local name="$1" side="$2" t0 t1
  shift 2
  t0=$(now)
  "$@" >/dev/null 2>&1 || { say "$name ($side) failed"; exit 1; }
  t1=$(now)
  printf '%s\t%s\t%s\n' "$name" "$side" "$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')" >>"$TIMES"
}
for _ in $(seq "$RUNS"); do
  timed nodenab - read_nodenab
  for i in "${!BUILDS[@]}"; do timed multipag "${LABELS[$i]}" read_product "${BUILDS[$i]}"; done
done
[ -z "$RAW" ] || cat "$TIMES" >>"$RAW"

python3 - "$TIMES" "$FILE" "$NODENAB_PAYMENTS" "$RUNS" "${LABELS[@]}" <<'PY'
import os, statistics, sys
from collections import defaultdict
times, file, payments, runs, labels = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4], sys.argv[5:]
vals = defaultdict(list)
for line in open(times):
    name, side, v = line.rstrip("\n").split("\t")
    vals[(name, side)].append(float(v))
node = statistics.median(vals[("nodenab", "-")])
print(f"file: Bradesco MultiPag CNAB 240, {payments:,} payments (segment J), {os.path.getsize(file) / 1e6:.1f} MB; "
      f"medians of {runs} paired runs, both writing JSON")
print(f"nodenab {os.environ.get('NODENAB_VERSION', '1.2.1')} (node): {node:8.3f} s")
for label in labels:
    mine = statistics.median(vals[("multipag", label)])
    print(f"cnab-retorno read ({label}): {mine:8.3f} s   nodenab / this: {node / mine:6.1f}x  (target >= 30x)")
PY
