#!/usr/bin/env bash
# Owned windows on a real window manager (openbox on Xvfb), with real clicks
# and keys: a click on the disabled owner of a modal dialog leaves the
# dialog above it with the keyboard focus, and a modal dialog opened from
# the dialog (naming the disabled main window as its parent) opens above the
# dialog and keeps the focus when the windows below are clicked; both open
# centred over the main window, which stands away from the screen's corner.
#   ModalOwnerOnX.sh PROGRAM OUT_DIR
# Skipped (77) where the X tools are missing.
set -u
here=$(cd "$(dirname "$0")" && pwd)
program=$1
XSETTLE=$(dirname "$program")/XSettle
OUT=$2
source "$here/../../../../shell/tests/e2e/XDrive.sh"
for tool in Xvfb openbox xdotool xprop import; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 77; }
done
rm -rf "$OUT"
mkdir -p "$OUT"
trap xstop EXIT
xstart

# The windows from the bottom of the window manager's stack to its top.
stacking() { xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*#//; s/,/ /g'; }
# Whether window $1 stands above window $2.
above() {
  local i=0 a=-1 b=-1 w
  for w in $(stacking); do
    [ $((w)) -eq "$1" ] && a=$i
    [ $((w)) -eq "$2" ] && b=$i
    i=$((i + 1))
  done
  [ "$a" -gt "$b" ] && [ "$b" -ge 0 ]
}
# Whether $1 is the active window and stands above the others given.
in_front() {
  local w=$1 b
  shift
  [ "$(xdotool getactivewindow 2>/dev/null)" = "$w" ] || return 1
  for b in "$@"; do
    above "$w" "$b" || return 1
  done
}
# Waits for the window manager to tell that the dialog $2 is active and
# above the windows after it (a minute at most: a busy machine's window
# manager can take seconds to hand the focus over).
on_top() {  # on_top WHAT WINDOW BELOW...
  local what=$1
  shift
  for _ in $(seq 1 600); do
    in_front "$@" && return 0
    sleep 0.1
  done
  fail "$what: the dialog is not the active window above the others ($(stacking); active $(xdotool getactivewindow 2>&1))"
}
# Whether the client area of window $1 is centred over that of window $2
# (the placement rule), within a few pixels for the frames' differences.
centred_over() {
  local x y w h ox oy ow oh
  read -r x y w h <<<"$(xdotool getwindowgeometry --shell "$1" | sed -n 's/^\(X\|Y\|WIDTH\|HEIGHT\)=//p' | tr '\n' ' ')"
  read -r ox oy ow oh <<<"$(xdotool getwindowgeometry --shell "$2" | sed -n 's/^\(X\|Y\|WIDTH\|HEIGHT\)=//p' | tr '\n' ' ')"
  local dx=$(((x + w / 2) - (ox + ow / 2))) dy=$(((y + h / 2) - (oy + oh / 2)))
  [ "${dx#-}" -le 12 ] && [ "${dy#-}" -le 12 ] ||
    fail "$3: not centred over its owner ($x,$y ${w}x$h over $ox,$oy ${ow}x$oh)"
}
# A plain click at client pixels of a window, as a hand gives it: no
# activation asked of the window manager first.
click_in() { xdotool mousemove --window "$1" "$2" "$3" click 1; }

QT_QPA_PLATFORM=xcb "$program" >"$OUT/program.log" 2>&1 &
APP_PID=$!
APP_LOG="$OUT/program.log"
main=$(waitwin '^总账$')
voucher=$(waitwin '^凭证$')
# The message box of no window that comes up as it opens stands on it, in
# front and centred over it, not behind it; Enter closes it.
box=$(waitwin '^错误$')
on_top "the message box opens" "$box" "$voucher" "$main"
centred_over "$box" "$voucher" "the message box"
shot 00-box-over-voucher
xdotool key --delay 60 Return
waitgone '^错误$'
on_top "the dialog opens" "$voucher" "$main"
centred_over "$voucher" "$main" "the dialog"

# A click on the owner: the dialog stays in front and keeps the keyboard,
# so Enter reaches it and opens the second dialog.
click_in "$main" 40 700
keys_to_focus() { xdotool key --delay 60 "$@"; }
keys_to_focus Return
item=$(waitwin '^辅助项$')
shot 01-item-over-voucher
on_top "the second dialog opens" "$item" "$voucher" "$main"
centred_over "$item" "$main" "the second dialog"

# Clicks on both windows below: the second dialog keeps the focus (Escape
# closes it) and the first one is in front again.
click_in "$voucher" 10 10
click_in "$main" 40 700
shot 02-after-clicks
on_top "after the clicks" "$item" "$voucher" "$main"
keys_to_focus Escape
waitgone '^辅助项$'
on_top "the second dialog closed" "$voucher" "$main"
click_in "$main" 40 700
keys_to_focus Escape
waitgone '^凭证$'
for _ in $(seq 1 100); do
  kill -0 "$APP_PID" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$APP_PID" 2>/dev/null && fail "the program did not end with its dialog"
APP_PID=
echo "passed"
