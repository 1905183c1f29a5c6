# Steps of MxErp shared by the road scripts, on top of XDrive.sh: a start on
# an empty data folder through the start-up messages and the new-account-set
# wizard, and the login; the road's frame (its tools, data folder, steps,
# checks against the databases). Pictures go to OUT with the step's name.

ERP_TITLE='总帐$'            # the desktop and its message boxes
WIZARD_TITLE='^建帐向导$'
LOGIN_TITLE='登录$'

# Starts bin/MxErp ($1) on the empty data folder HOME_DIR.
erp_start() {
  mkdir -p "$HOME_DIR/MqZwZt" "$HOME_DIR/Backup"
  program_start "$1" MxErp
}

# The start-up message boxes take Enter until the wizard shows (never the
# desktop itself, which shows first under the same title: a key sent there
# reaches the wizard as it opens, and page 1 refuses its empty number); page
# 1 through the keyboard (set A01, its name, unit, supervisor boss with
# password pw1), then Enter on each page (the default button: Next, on page
# 5 Finish).
erp_wizard() {
  local wz= m
  for _ in $(seq 1 120); do
    wz=$(win "$WIZARD_TITLE")
    [ -n "$wz" ] && break
    kill -0 "$APP_PID" 2>/dev/null || fail "the program ended before the wizard showed"
    m=$(boxwin "$ERP_TITLE")
    [ -n "$m" ] && keys "$m" Return
    sleep 0.5
  done
  [ -n "$wz" ] || fail "no wizard within a minute"
  # A busy machine maps the wizard before its first edit takes keys: typed
  # too soon, page 1 stays empty and every Next is refused.
  front "$wz"
  settle "$wz"
  typein "$wz" A01
  for text in "${SET_NAME:-test}" unit boss pw1 pw1; do
    keys "$wz" Tab
    typein "$wz" "$text"
  done
  shot 01-wizard-page1 "$wz"
  # Next and, on page 5, Finish: the default button, by Enter, or with
  # WIZARD_MOUSE=1 by a click where the sheet puts it.
  for page in 2 3 4 5 finish; do
    [ "$page" = finish ] && shot 02-wizard-page5 "$wz"
    if [ -n "${WIZARD_MOUSE:-}" ]; then
      geometry "$wz"
      clickat "$wz" $((W - 142)) $((H - 22))
    else
      keys "$wz" Return
    fi
  done
  # A busy machine may have swallowed a key while a page was being made:
  # the default button again, every few seconds, as long as the wizard shows.
  for _ in $(seq 1 20); do
    [ -n "$(win "$WIZARD_TITLE")" ] || return 0
    sleep 3
    [ -n "$(win "$WIZARD_TITLE")" ] || return 0
    keys "$wz" Return
  done
}

# The supervisor's password typed into the login dialog $1: the password
# edit focused by a click at its dialog-unit place.
login_password() {
  keys "$1" Tab Tab Tab Tab
  clickdu "$1" 104 86 136 14
  typein "$1" pw1
}

# The login dialog after the wizard: it must list the set and its
# supervisor; the password, then Enter. The dialog must close.
erp_login() {
  local lg
  lg=$(waitwin "$LOGIN_TITLE" 30) || exit 1
  shot "${1:-03-login}" "$lg"
  login_password "$lg"
  keys "$lg" Return
  waitgone "$LOGIN_TITLE" 20
}

# A program's own login as the set's supervisor: the login dialog, the
# password, a picture named $1, then Enter.
program_login() {
  local lg
  lg=$(waitwin "$LOGIN_TITLE" 30) || exit 1
  login_password "$lg"
  shot "$1" "$lg"
  keys "$lg" Return
}

# The frame of a road script: skipped (77) where a tool is missing, an empty
# OUT, an empty data folder HOME_DIR removed at the end with the display.
road_begin() {
  local tool
  for tool in Xvfb openbox xdotool xmodmap xprop import convert sqlite3; do
    if ! command -v "$tool" >/dev/null; then
      echo "skipped: $tool is missing (scripts/install-deps.sh installs it)"
      exit 77
    fi
  done
  rm -rf "$OUT"
  mkdir -p "$OUT"
  HOME_DIR=$(mktemp -d)
  trap 'xstop; rm -rf "$HOME_DIR"' EXIT
  # The programs' first-copy sockets in a folder of this road's own, so
  # that roads side by side do not take each other for a running copy.
  export XDG_RUNTIME_DIR="$HOME_DIR/run"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  ROAD_STARTED=$(date +%s)
  year=$(date +%Y)
}
step() { echo "$(( $(date +%s) - ROAD_STARTED ))s: $*"; }
expect() {  # expect WHAT WANT GOT
  [ "$2" = "$3" ] || fail "$1: want '$2', got '$3'"
}
# expect, for what a program writes once its window has taken a click: the
# command's output is read again for up to 20 s until it is the one wanted
# (a busy machine handles the click later).
expect_soon() {  # expect_soon WHAT WANT COMMAND...
  local what=$1 want=$2 got=
  shift 2
  for _ in $(seq 1 100); do
    got=$("$@")
    [ "$got" = "$want" ] && return 0
    sleep 0.2
  done
  fail "$what: want '$want', got '$got'"
}
# Plain SQL on the settings database and on set A01's year database.
set_db() { sqlite3 "$HOME_DIR/MqZwZt/Corvenda_MqzwSet_Vesk2003.db" "$1"; }
year_db() { sqlite3 "$HOME_DIR/MqZwZt/Corvenda_MqZw_Vesk2003_A01_$year.db" "$1"; }

# A new bookkeeper's first start of bin/MxErp ($1): the wizard makes set
# A01, the supervisor logs in, the desktop shows (its id in main).
erp_new_set() {
  xstart
  erp_start "$1"
  step "first start"
  erp_wizard
  erp_login 03-login
  main=$(waitwin "$ERP_TITLE" 20) || exit 1
  shot 04-desktop "$main"
}

# Starts another program of the suite (bin $1, program $2) on the same data
# folder; it becomes the program the waits watch.
program_start() {
  APP_LOG="$HOME_DIR/$2.log"
  CORVENDA_HOME="$HOME_DIR" CORVENDA_REGISTRY="$HOME_DIR/registry" QT_QPA_PLATFORM=xcb \
    "$1/$2" >"$APP_LOG" 2>&1 &
  APP_PID=$!
}

# Ends the program the waits watch and waits until it is gone.
program_end() {
  [ -n "$APP_PID" ] || return 0
  kill "$APP_PID" 2>/dev/null
  waitexit "$APP_PID" || true
  APP_PID=
}

# Leaves the display, the program and the data folder as they are and ends
# the script: the shell variables to go on by hand go to the file $1 (the
# display, the program, the data folder and the names given after it).
road_hold() {
  local file=$1 v
  shift
  {
    echo "export DISPLAY=$DISPLAY XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR XVFB_PID=$XVFB_PID WM_PID=$WM_PID APP_PID=$APP_PID APP_LOG=$APP_LOG HOME_DIR=$HOME_DIR year=$year"
    for v in "$@"; do echo "$v=${!v}"; done
  } >"$file"
  trap - EXIT
  exit 0
}
