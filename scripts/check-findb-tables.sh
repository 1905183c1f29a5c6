#!/usr/bin/env bash
# Checks the finance layer's generated files against their description:
#   check-findb-tables.sh in-step   the committed MqCwRecords.h, MqCwTableList.h,
#                                   MqCwTables.cpp, MqCwSetTables.cpp,
#                                   MqCwRights.h and MqCwRights.cpp are what the
#                                   generator writes from findb/MqCwTables.def,
#                                   findb/MqCwSetTables.def and
#                                   findb/MqCwRights.def today, and the payroll's
#                                   MqGzRecords.h, MqGzTableList.h and
#                                   MqGzTables.cpp what it writes from
#                                   payroll/MqGzDB/MqGzTables.def
#   check-findb-tables.sh refusals  the generator refuses a table whose first
#                                   field is not lId or whose key names a
#                                   missing column; a settings table may
#                                   lead with another column, never with a
#                                   key on a missing one; and a rights
#                                   catalogue with a gap in its numbers or a
#                                   right's name that is no CamelCase name,
#                                   is None or is taken twice; a payroll
#                                   table described twice, scoped while it
#                                   lists lAccountId, or made at run time
#                                   with a record or the scoped marker; an
#                                   identity column that is no long or a
#                                   second one, and a payroll table with an
#                                   identity column or the descriptor marker
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
gen="$root/scripts/gen-findb-tables.py"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

in_step() {
  python3 "$gen" --out "$tmp" || return 1
  local bad=0
  for f in MqCwRecords.h MqCwTableList.h MqCwTables.cpp MqCwSetTables.cpp MqCwRights.h MqCwRights.cpp; do
    if ! diff -u "$root/findb/$f" "$tmp/$f"; then
      echo "findb/$f is not what scripts/gen-findb-tables.py writes from its description"
      bad=1
    fi
  done
  for f in MqGzRecords.h MqGzTableList.h MqGzTables.cpp; do
    if ! diff -u "$root/payroll/MqGzDB/$f" "$tmp/$f"; then
      echo "payroll/MqGzDB/$f is not what scripts/gen-findb-tables.py writes from its description"
      bad=1
    fi
  done
  [ "$bad" = 0 ] && echo "findb and payroll: generated files in step"
  return "$bad"
}

# refuse NAME EXPECTED-MESSAGE DESCRIPTION [--set|--rights|--gz]: the
# generator must exit non-zero with the message and write nothing. With --set
# the description is read as the settings tables' one, with --rights as the
# rights catalogue, with --gz as the payroll tables'.
refuse() {
  local name="$1" want="$2"
  printf '%s\n' "$3" > "$tmp/$name.def"
  local which=(--def "$tmp/$name.def")
  [ "${4:-}" = --set ] && which=(--set-def "$tmp/$name.def")
  [ "${4:-}" = --rights ] && which=(--rights-def "$tmp/$name.def")
  [ "${4:-}" = --gz ] && which=(--gz-def "$tmp/$name.def")
  local out rc
  out="$(python3 "$gen" "${which[@]}" --out "$tmp/$name" 2>&1)"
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
  refuse set-default-key "key names a missing column lId" $'table T\n  lUserId long' --set || bad=1
  refuse set-no-fields "a table needs fields" $'table T\ntable U\n  lId long' --set || bad=1
  refuse rights-gap "right 3: numbers run 1, 2, ... without gaps" $'1 VoucherEntry 制单\n3 VoucherAudit 审核' --rights || bad=1
  refuse rights-name "right 2: voucher_audit is no CamelCase name" $'1 VoucherEntry 制单\n2 voucher_audit 审核' --rights || bad=1
  refuse rights-none "right 1: None stands for no right" $'1 None 制单' --rights || bad=1
  refuse rights-twice "right 2: the name VoucherEntry is taken" $'1 VoucherEntry 制单\n2 VoucherEntry 审核' --rights || bad=1
  refuse gz-first-not-id "the first field must be lId long" $'table T\n  scoped\n  lCode long' --gz || bad=1
  refuse gz-twice "table T: the table is described twice" $'table T\n  lId long\ntable T\n  lId long' --gz || bad=1
  refuse gz-scoped-lists-account "a scoped table leads with lAccountId without listing it" $'table T\n  scoped\n  lId long\n  lAccountId long' --gz || bad=1
  refuse gz-runtime-scoped "a runtime table has no record and lists every column" $'table T\n  runtime\n  scoped\n  lId long' --gz || bad=1
  refuse gz-runtime-record "a runtime table has no record and lists every column" $'table T\n  runtime\n  record _T\n  lId long' --gz || bad=1
  refuse gz-key-missing "key names a missing column lSheet" $'table T\n  runtime\n  key lSheet\n  lId long' --gz || bad=1
  refuse gz-finance-bool "unknown type bool" $'table T\n  lId long\n  bUse bool' --gz || bad=1
  refuse identity-not-long "an identity column is a long" $'table T\n  lId short identity' || bad=1
  refuse identity-twice "at most one identity column" $'table T\n  lId long identity\n  lNo long identity' || bad=1
  refuse gz-identity "a payroll table has no identity column" $'table T\n  lId long identity' --gz || bad=1
  refuse gz-descriptor "a table line is: table NAME" $'table T descriptor\n  lId long' --gz || bad=1
  local out
  # A scoped table's key may name its unlisted lAccountId.
  printf '%s\n' $'table T\n  scoped\n  key lAccountId\n  lId long' > "$tmp/gz-ok.def"
  if ! out="$(python3 "$gen" --gz-def "$tmp/gz-ok.def" --out "$tmp/gz-ok" 2>&1)"; then
    echo "gz-ok: a scoped table keyed on its lAccountId was refused: $out"
    bad=1
  fi
  printf '%s\n' $'table T\n  key lUserId\n  lUserId long' > "$tmp/set-ok.def"
  if ! out="$(python3 "$gen" --set-def "$tmp/set-ok.def" --out "$tmp/set-ok" 2>&1)"; then
    echo "set-ok: a settings table keyed on its leading column was refused: $out"
    bad=1
  fi
  return "$bad"
}

case "${1:-}" in
  in-step) in_step ;;
  refusals) refusals ;;
  *) echo "usage: $0 in-step|refusals" >&2; exit 2 ;;
esac
