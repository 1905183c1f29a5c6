#!/usr/bin/env bash
# The real program's first start on an X display with Qt's xcb platform: an
# empty data folder, the start-up message answered, the new-account-set
# wizard filled in through the keyboard and the mouse; page 1 must be painted
# and page 5 must show its period calendar (the spreadsheet control's window
# side belongs to the program, not to the test). Pictures of both pages go to
# the output folder. Skipped (77) where the X tools are missing.
#   FirstStartOnX.sh BIN_DIR OUT_DIR
set -u
bin=$1
out=$2
for tool in Xvfb xdotool import convert; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is missing (apt-get install xvfb xdotool imagemagick)"
    exit 77
  fi
done
# A display of its own: the server picks a free number and says which
# (-displayfd), so runs starting at the same moment never share one.
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
n=
read -r -t 20 n <"$fifo" || n=
rm -f "$fifo"
if [ -z "$n" ]; then
  echo "FAILED: Xvfb gave no display"
  kill "$xvfb" 2>/dev/null
  exit 1
fi
export DISPLAY=":$n"

home=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  rm -rf "$home"
}
trap cleanup EXIT
mkdir -p "$home/MqZwZt" "$home/Backup" "$out"
export CORVENDA_HOME="$home" CORVENDA_REGISTRY="$home/registry" QT_QPA_PLATFORM=xcb
"$bin/MxErp" >"$home/MxErp.log" 2>&1 &
pid=$!

fail() {
  echo "FAILED: $*"
  cat "$home/MxErp.log"
  exit 1
}

# The start-up message ("加载文件:...") takes Enter; then the wizard opens.
wizard=
for _ in $(seq 1 60); do
  wizard=$(xdotool search --name '^建帐向导$' 2>/dev/null | head -1)
  [ -n "$wizard" ] && break
  kill -0 "$pid" 2>/dev/null || fail "the program ended before the wizard showed"
  xdotool key Return
  sleep 1
done
[ -n "$wizard" ] || fail "no wizard within a minute"
sleep 1

# How varied a picture is: a window that was never painted is one colour.
spread() { convert "$1" ${2:+-crop "$2"} -format "%[fx:standard_deviation]" info:; }
above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

# Page 1 through the keyboard: the path is preset and disabled.
xdotool type A01
for text in test unit boss pw1 pw1; do
  xdotool key Tab
  xdotool type "$text"
done
import -window "$wizard" "$out/XcbWizardPage1.png"
s=$(spread "$out/XcbWizardPage1.png")
above "$s" 0.05 || fail "page 1 is not painted (spread $s)"

# Next four times (the button sits 142 and 22 pixels from the right and the
# bottom of the sheet); page 5 then holds the calendar.
read -r w h < <(xdotool getwindowgeometry --shell "$wizard" | awk -F= '/WIDTH/ {w=$2} /HEIGHT/ {h=$2} END {print w, h}')
for _ in 1 2 3 4; do
  xdotool mousemove --window "$wizard" $((w - 142)) $((h - 22)) click 1
  sleep 1.5
done
import -window "$wizard" "$out/XcbWizardPage5.png"
# The calendar's area: right of the step picture, below the year and period.
s=$(spread "$out/XcbWizardPage5.png" "$((w * 55 / 100))x$((h * 40 / 100))+$((w * 30 / 100))+$((h * 30 / 100))")
above "$s" 0.1 || fail "page 5 shows no period calendar (spread $s)"
echo "first start on X: wizard painted, page 5 with its calendar"
