# Helpers of the tests that drive the real programs on an X display with key
# and mouse events only: a display of its own with a window manager, windows
# found by their titles, controls by their dialog-unit positions, pictures of
# each step. Sourced by the road scripts; they set OUT before using shot.
#
# xstart starts Xvfb on a free display (the server picks it) and openbox on
# it; xstop ends both. Every helper fails the script with the program's log.

XDRIVE_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
XVFB_PID=
WM_PID=
WM_LOG=
APP_PID=
APP_LOG=

fail() {
  echo "FAILED: $*" >&2
  [ -n "${OUT:-}" ] && shot "failed" 2>/dev/null
  [ -n "$APP_LOG" ] && [ -f "$APP_LOG" ] && tail -n 40 "$APP_LOG" >&2
  exit 1
}

xstart() {
  # A start that fails at once (openbox ending before it serves, seen now and
  # then on a loaded machine, or the server going with it) is made again with
  # a fresh display, three times at most; the last failure shows openbox's log.
  # Its log file goes once openbox serves or the last start failed (a
  # running openbox keeps writing to it unnamed).
  local try said
  for try in 1 2 3; do
    if xstart_once; then
      rm -f "$WM_LOG"
      WM_LOG=
      return 0
    fi
    xstop
  done
  said=$(tail -n 5 "$WM_LOG" 2>/dev/null)
  rm -f "$WM_LOG"
  WM_LOG=
  fail "the window manager ended as it started${said:+: $said}"
}

# One start of Xvfb and openbox: 0 once openbox serves; 1 when either ends
# first (the caller starts again); fails the script when openbox is still
# starting after 180 s.
xstart_once() {
  local fifo
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  XVFB_PID=$!
  local n
  read -r -t 20 n <"$fifo" || n=
  rm -f "$fifo"
  [ -n "$n" ] || fail "Xvfb gave no display"
  export DISPLAY=":$n"
  [ -n "$WM_LOG" ] || WM_LOG=$(mktemp)
  openbox --sm-disable >"$WM_LOG" 2>&1 &
  WM_PID=$!
  # The client list is the last thing openbox writes before it serves:
  # a window mapped before it is adopted as an old one, which is never
  # given the focus. Openbox is waited for as long as it runs (its first
  # start on a busy machine builds font caches); 180 s at most.
  local deadline=$((SECONDS + 180))
  while [ "$SECONDS" -lt "$deadline" ]; do
    xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -q '_NET_CLIENT_LIST(WINDOW)' && return 0
    kill -0 "$WM_PID" 2>/dev/null || return 1
    kill -0 "$XVFB_PID" 2>/dev/null || return 1
    sleep 0.1
  done
  fail "the window manager did not start within 180 s"
}

xstop() {
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null
  [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
  APP_PID= WM_PID= XVFB_PID=
}

# Waits until the program that owns window $1 has handled every input sent
# to it so far and the work that input posted (XSettle: the window manager's
# ping, answered from the program's event loop in turn with its input); a
# window that is gone has nothing left to handle. The event every step waits
# for before its next key, click or picture, in place of a pause.
settle() {
  local tool=${XSETTLE:-$bin/XSettle}
  [ -x "$tool" ] || fail "$tool is not built (the target XSettle)"
  "$tool" "$1" || fail "window $1 did not take its input within 90 s"
}

# The id of the visible window whose title matches the regular expression;
# empty when there is none.
win() { xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1; }

# The id of a visible window titled like $1 that stands for another window
# (a message box or a dialog: the window manager keeps it above its owner),
# never a program's main window of the same title; empty when there is none.
boxwin() {
  local w
  for w in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
    xprop -id "$w" WM_TRANSIENT_FOR 2>/dev/null | grep -q 'window id' && { echo "$w"; return 0; }
  done
  return 0
}

# Waits up to $2 seconds (default 20) for a visible window titled like $1 and
# prints its id.
waitwin() {
  local w t=$(( ${2:-20} * 10 ))
  for _ in $(seq 1 "$t"); do
    w=$(win "$1")
    if [ -n "$w" ]; then
      settle "$w"
      echo "$w"
      return 0
    fi
    [ -n "$APP_PID" ] && ! kill -0 "$APP_PID" 2>/dev/null && fail "the program ended while waiting for '$1'"
    sleep 0.1
  done
  fail "no window '$1' within ${2:-20} s"
}

# Waits until no visible window is titled like $1.
waitgone() {
  for _ in $(seq 1 $(( ${2:-20} * 10 ))); do
    [ -z "$(win "$1")" ] && return 0
    sleep 0.1
  done
  fail "window '$1' still open after ${2:-20} s"
}

# Waits up to $3 seconds (default 20) for a box titled like $1 (boxwin) other
# than the window $2, and prints its id.
waitbox() {  # waitbox TITLE [OTHER-THAN] [SECONDS]
  local b
  for _ in $(seq 1 $(( ${3:-20} * 10 ))); do
    b=$(boxwin "$1")
    if [ -n "$b" ] && [ "$b" != "${2:-}" ]; then
      settle "$b"
      echo "$b"
      return 0
    fi
    sleep 0.1
  done
  fail "no box '$1' within ${3:-20} s"
}

# Waits until no box titled like $1 (boxwin) is shown.
waitgone_box() {
  for _ in $(seq 1 $(( ${2:-10} * 10 ))); do
    [ -z "$(boxwin "$1")" ] && return 0
    sleep 0.1
  done
  fail "box '$1' still open after ${2:-10} s"
}

# Waits until process $1 has ended, $2 seconds at most (default 60); false
# when it still runs then.
waitexit() {
  for _ in $(seq 1 $(( ${2:-60} * 10 ))); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.1
  done
  ! kill -0 "$1" 2>/dev/null
}

# Focuses a window and sends keys to it (xdotool key names).
keys() {
  local w=$1
  shift
  front "$w"
  xdotool key --clearmodifiers --delay 60 "$@"
  settle "$w"
}

# Whether window $1 is mapped and viewable.
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'; }

# Answers the message box $1 with the keys $2...: a key that reaches a box
# before it has taken the keyboard is lost, so they are sent again every two
# seconds until the box is gone (20 s at most).
answer() {
  local w=$1
  shift
  for _ in $(seq 1 10); do
    viewable "$w" || return 0
    keys "$w" "$@"
    for _ in $(seq 1 20); do
      viewable "$w" || return 0
      sleep 0.1
    done
  done
  fail "the message box is still open after its answer ($*)"
}

# Types text into the focused control of a window: characters outside the
# keyboard map get keys of their own before they are typed (XType.py), so
# that none is read through another's key.
typein() {
  front "$1"
  python3 "$XDRIVE_DIR/XType.py" "${XSETTLE:-$bin/XSettle}" "$1" "$2" || fail "window $1 did not take the text '$2'"
}

# Size of a window's client area: sets W and H.
geometry() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  W=$WIDTH
  H=$HEIGHT
}

# Dialog units of the dialog font to pixels: the base units of the dialog
# template's font (9-point 宋体 on the platform: 6 by 12 pixels per 4 by 8
# dialog units, so x * 3 / 2 and y * 3 / 2).
du_x() { echo $(( $1 * ${DU_X:-6} / 4 )); }
du_y() { echo $(( $1 * ${DU_Y:-12} / 8 )); }

# Brings a window to the front with the keyboard focus. Owned windows
# without a parent (the module navigators) do not stay above the desktop on
# their own, so every step raises the window it acts on.
front() {
  timeout 5 xdotool windowactivate --sync "$1" 2>/dev/null || timeout 5 xdotool windowfocus --sync "$1" 2>/dev/null
  timeout 5 xdotool windowraise "$1" 2>/dev/null
}

# Clicks at client pixels (x, y) of a window. The pointer arrives there with
# a move, as a hand's does: picture commands light up on the move and act
# on the click of a lit image, so the click waits until the move is taken.
clickat() {
  front "$1"
  xdotool mousemove --window "$1" $(($2 - 3)) $(($3 - 3)) mousemove --window "$1" "$2" "$3"
  settle "$1"
  xdotool click 1
  settle "$1"
}

# A double click at client pixels (x, y) of a window, once the pointer's
# move there is taken.
dclickat() {
  front "$1"
  xdotool mousemove --window "$1" "$2" "$3"
  settle "$1"
  xdotool click --repeat 2 --delay 80 1
  settle "$1"
}

# Clicks the centre of a control given by its dialog-unit rectangle.
clickdu() {
  clickat "$1" "$(du_x $(( $2 + $4 / 2 )))" "$(du_y $(( $3 + $5 / 2 )))"
}

# A command image of a picture desktop, given in its 800 x 600 design: the
# desktop scales the places to its client area on the 1280 x 1024 screen.
desk_image() {  # desk_image WINDOW X Y CX CY
  geometry "$1"
  clickat "$1" $(( $2 * W / 1280 + 480 + $4 / 2 )) $(( $3 * H / 1024 + 424 + $5 / 2 ))
}

# A picture of the window (or of the whole screen) under OUT. import waits
# for ever on a window that closed meanwhile: the screen's picture then.
shot() {
  local name=$1 w=${2:-root}
  mkdir -p "$OUT"
  if [ "$w" = root ]; then
    timeout 20 import -window root "$OUT/$name.png"
  else
    timeout 10 import -window "$w" "$OUT/$name.png" 2>/dev/null || timeout 20 import -window root "$OUT/$name.png"
  fi
}
