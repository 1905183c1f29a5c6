#!/usr/bin/env bash
# Runs every benchmark at the year sizes of bench/README.md, one after the
# other, into one log: each program's whole output under a heading, then the
# figure lines (those with a ratio or pages per second, and the grid's table) gathered
# at the end. SQLite always; PostgreSQL too where a program has it and
# CORVENDA_TEST_PG is set. Run it under the cores you may use, e.g.
#   taskset -c 2-12 bench/run-year.sh [--small] [--bin DIR] [--log FILE]
# --small runs at a few hundredths of the year's sizes, to try the script.
set -u
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

here=$(cd "$(dirname "$0")" && pwd)
bin="$here/../build/bin"
log=""
small=0
while [ $# -gt 0 ]; do
  case "$1" in
    --small) small=1 ;;
    --bin) bin=$2; shift ;;
    --log) log=$2; shift ;;
    *) echo "usage: run-year.sh [--small] [--bin DIR] [--log FILE]" >&2; exit 2 ;;
  esac
  shift
done
[ -n "$log" ] || log="$bin/../bench-year-$(date -u +%Y%m%d-%H%M).log"
: >"$log" || exit 1

# One row a run: the program and its arguments at the year's size, then at
# the small size. LedgerBench's run also gives the balance table and the
# detail ledger of one account (--detail-lines).
if [ "$small" = 0 ]; then
  runs=(
    "LedgerBench --vouchers 333334 --detail-lines 100000"
    "PeriodEndBench --lines 1000000"
    "VoucherBench --lines 1000000"
    "CashierBench --lines 100000 --month-lines 20000"
    "BankMatchBench --lines 100000"
    "AssetsReportBench --cards 100000"
    "SalesReportBench"
    "PayrollCalcBench --staff 10000"
    "GridBench"
    "ReportBench 10000"
    "NewYearBench"
  )
else
  runs=(
    "LedgerBench --vouchers 2000 --detail-lines 5000"
    "PeriodEndBench --lines 20000"
    "VoucherBench --lines 20000 --walk 200"
    "CashierBench --lines 10000 --month-lines 2000"
    "BankMatchBench --lines 2000"
    "AssetsReportBench --cards 5000"
    "SalesReportBench"
    "PayrollCalcBench --staff 500"
    "GridBench"
    "ReportBench 1000"
    "NewYearBench"
  )
fi

say() { echo "$@" | tee -a "$log"; }

say "year benchmarks $(date -u '+%Y-%m-%d %H:%M:%S') UTC, $(git -C "$here" rev-parse --short HEAD 2>/dev/null)," \
  "PostgreSQL $([ -n "${CORVENDA_TEST_PG:-}" ] && echo on || echo off), cores $(nproc), load $(cut -d' ' -f1-3 /proc/loadavg)"
failed=0
for run in "${runs[@]}"; do
  read -r -a argv <<<"$run"
  say ""
  say "== $run  ($(date -u +%H:%M:%S), load $(cut -d' ' -f1-3 /proc/loadavg))"
  start=$(date +%s)
  if [ ! -x "$bin/${argv[0]}" ]; then
    say "   not built: $bin/${argv[0]}"
    failed=$((failed + 1))
    continue
  fi
  "$bin/${argv[0]}" "${argv[@]:1}" 2>&1 | tee -a "$log"
  rc=${PIPESTATUS[0]}
  say "-- exit $rc, $(($(date +%s) - start)) s"
  [ "$rc" = 0 ] || failed=$((failed + 1))
done

# The figure lines, each under its program.
{
  echo ""
  echo "== figures"
  awk '/^== / && $2 != "figures" { prog = $2; eng = "" }
       /^== |^-- exit|^[ \t]*$/ { next }
       { if (match($0, /^ *(SQLite|PostgreSQL|Postgres)/)) { eng = $1; sub(/,$/, "", eng) } }
       prog == "GridBench" || /ratio|pages\/s|[0-9]×/ {
         shown = $0 ~ /SQLite|Postgre/ || eng == "" ? "" : "[" eng "] "
         printf "%-18s %s%s\n", prog, shown, $0 }' "$log"
  echo "$failed of ${#runs[@]} runs failed"
} | tee -a "$log.tmp"
cat "$log.tmp" >>"$log" && rm -f "$log.tmp"
echo "log: $log"
[ "$failed" = 0 ]
