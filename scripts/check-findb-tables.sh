#!/usr/bin/env bash
# Checks the finance layer's generated files against their description:
#   check-findb-tables.sh in-step   the committed MqCwRecords.h, MqCwTableList.h
#                                   and MqCwTables.cpp are what the generator
#                                   writes from findb/MqCwTables.def today
#   check-findb-tables.sh refusals  the generator refuses a table whose first
#                                   field is not lId or whose key names a
#                                   missing column
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
gen="$root/scripts/gen-findb-tables.py"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

in_step() {
  python3 "$gen" --out "$tmp" || return 1
  local bad=0
  for f in MqCwRecords.h MqCwTableList.h MqCwTables.cpp; do
    if ! diff -u "$root/findb/$f" "$tmp/$f"; then
      echo "findb/$f is not what scripts/gen-findb-tables.py writes from MqCwTables.def"
      bad=1
    fi
  done
  [ "$bad" = 0 ] && echo "findb: generated files in step"
  return "$bad"
}

# refuse NAME EXPECTED-MESSAGE DESCRIPTION: the generator must exit non-zero
# with the message and write nothing.
refuse() {
  local name="$1" want="$2"
  printf '%s\n' "$3" > "$tmp/$name.def"
  local out rc
  out="$(python3 "$gen" --def "$tmp/$name.def" --out "$tmp/$name" 2>&1)"
  rc=$?
  if [ "$rc" = 0 ] || [[ "$out" != *"$want"* ]] || [ -e "$tmp/$name" ]; then
    echo "$name: expected a refusal with \"$want\", got exit $rc: $out"
    return 1
  fi
  echo "$name: refused: $out"
}

refusals() {
  local bad=0
  refuse first-not-id "the first field must be lId long" $'table T\n  lCode long\n  lId long' || bad=1
  refuse id-not-long "the first field must be lId long" $'table T\n  lId short' || bad=1
  refuse no-fields "the first field must be lId long" $'table T\ntable U\n  lId long' || bad=1
  refuse key-missing "key names a missing column nRow" $'table T\n  key lTieId nRow\n  lId long\n  lTieId long' || bad=1
  refuse unique-missing "unique names a missing column sCode" $'table T\n  unique sCode\n  lId long' || bad=1
  refuse key-field-not-column "key names a missing column lValue1" $'table T\n  key lValue1\n  lId long\n  lValue1 long as byPeroid' || bad=1
  return "$bad"
}

case "${1:-}" in
  in-step) in_step ;;
  refusals) refusals ;;
  *) echo "usage: $0 in-step|refusals" >&2; exit 2 ;;
esac
