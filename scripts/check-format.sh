#!/usr/bin/env bash
# Checks that the tracked C++ files are in the style of .clang-format
# (clang-format --dry-run -Werror); the generated finance and payroll records are left
# out, they are checked against their description instead. Prints each place
# that differs and the files concerned; `clang-format -i FILE` mends one.
# Every guide (the READMEs and docs/) keeps its lines to 120 characters
# (counted as characters, not bytes), but for table rows and fenced blocks.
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
guides=($(git ls-files -- '*README.md' 'docs/*.md'))
if ! python3 - "${guides[@]}" <<'PY'
import sys
def lines(f):
    """A guide's lines that wrap: a table's row and a fenced block's line are as long as they are."""
    fence = False
    for i, l in enumerate(open(f, encoding="utf-8").read().split("\n")):
        if l.lstrip().startswith("```"):
            fence = not fence
        elif not fence and not l.lstrip().startswith("|"):
            yield i + 1, l
long = [(f, n, len(l)) for f in sys.argv[1:] for n, l in lines(f) if len(l) > 120]
for f, n, w in long:
    print("%s:%d: %d characters, more than 120" % (f, n, w))
sys.exit(1 if long else 0)
PY
then
  echo "check-format: a guide has lines of more than 120 characters"
  exit 1
fi
echo "check-format: $(wc -l <<<"$files") files in style, ${#guides[@]} guides within 120 characters a line"
