#!/usr/bin/env bash
# Checks that the tracked C++ files are in the style of .clang-format
# (clang-format --dry-run -Werror); the generated finance and payroll records are left
# out, they are checked against their description instead. Prints each place
# that differs and the files concerned; `clang-format -i FILE` mends one.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
cf="${CLANG_FORMAT:-clang-format}"
if ! command -v "$cf" >/dev/null; then
  echo "check-format: $cf not found (scripts/install-deps.sh installs it)"
  exit 1
fi
if ! files="$(git ls-files -- '*.cpp' '*.cc' '*.c' '*.h' '*.hpp' '*.inl')"; then
  echo "check-format: not a git checkout, the tracked files are unknown"
  exit 1
fi
files="$(grep -vxE 'findb/(MqCwRecords\.h|MqCwTableList\.h|MqCwTables\.cpp)|payroll/MqGzDB/(MqGzRecords\.h|MqGzTableList\.h|MqGzTables\.cpp)' <<<"$files")"
out="$(xargs "$cf" --dry-run -Werror --style=file <<<"$files" 2>&1)"
rc=$?
if [ "$rc" != 0 ]; then
  printf '%s\n' "$out" | head -n 200
  bad="$(printf '%s\n' "$out" | grep -oE '^[^: ]+:[0-9]+:[0-9]+: error' | cut -d: -f1 | sort -u)"
  echo "check-format: $(wc -l <<<"$bad") of $(wc -l <<<"$files") files differ from .clang-format:"
  printf '  %s\n' $bad
  exit 1
fi
echo "check-format: $(wc -l <<<"$files") files in style"
