# Steps of MxErp's ledger modules shared by the road scripts, on top of
# XDrive.sh and ErpSteps.sh: the desktop's commands, the navigators' images,
# the voucher categories, a second operator made by the supervisor in
# 财务分工 with his rights (or made first in AccountSetManager), the
# re-login as him, the audit and the posting of every voucher. The desktop's id is main; pictures go to OUT.

# A desktop command through its pop-up menu (Enter on the desktop): the
# items in menu order, separators skipped by the arrow keys.
desktop_command() {
  keys "$main" Return
  local downs=()
  for _ in $(seq 1 "$1"); do downs+=(Down); done
  xdotool key --delay 60 "${downs[@]}" Return
  settle "$main"
}
MENU_VOUCHERS=1 MENU_BOOKS=2 MENU_CASHIER=3 MENU_PERIODEND=4 MENU_SETTINGS=9 MENU_RELOGIN=10

# The settings navigator: two rows of four 64-pixel images below a 96-pixel
# title band, spread evenly over the client width; the exit image last.
# Places: 0 会计科目, 1 凭证类别, 2 结算方式, 3 外币及汇率, 4 财务分工,
# 5 期初余额, 7 退出.
settings_image() {  # settings_image WINDOW PLACE
  geometry "$1"
  local s=64 gap=$(( (W - 4 * 64) / 5 )) row=$(( 64 + (H - 96 - 128) / 2 ))
  clickat "$1" $(( gap + ($2 % 4) * (s + gap) + s / 2 )) $(( 96 + ($2 / 4) * row + s / 2 ))
}

# An image of the other navigators (凭证管理, 帐簿管理, 出纳管理, 月末处理)
# at its place in client pixels, as their command tables give it.
nav_image() {  # nav_image WINDOW X Y CX CY
  clickat "$1" $(( $2 + $4 / 2 )) $(( $3 + $5 / 2 ))
}
NAV_EXIT="482 288 80 36"

# The settings navigator opened from the desktop (its id in nav), and closed.
settings_open() {
  desktop_command $MENU_SETTINGS
  nav=$(waitwin '^基础设置$') || exit 1
}
settings_close() {
  settings_image "$nav" 7
  waitgone '^基础设置$'
}

# 凭证类别 through its preset wizard: 收款凭证 付款凭证 转帐凭证.
erp_categories() {
  settings_image "$nav" 1
  local wz list
  wz=$(waitwin '^凭证类别预置$') || exit 1
  shot 05-categories-wizard "$wz"
  keys "$wz" Return   # page 1: 分类
  keys "$wz" Return   # page 2: 收款凭证 付款凭证 转帐凭证, Finish
  list=$(waitwin '^凭证类别$') || exit 1
  shot 06-categories "$list"
  keys "$list" Escape
  waitgone '^凭证类别$'
  expect "voucher categories" "收,付,转" "$(year_db "SELECT group_concat(sSign) FROM (SELECT sSign FROM Sign ORDER BY lId)")"
}

# The windows of AccountSetManager (ASM_PID) whose titles match.
asmwin() {
  local w t=$(( ${2:-20} * 10 ))
  for _ in $(seq 1 "$t"); do
    w=$(xdotool search --all --onlyvisible --pid "$ASM_PID" --name "$1" 2>/dev/null | tail -1)
    if [ -n "$w" ]; then
      settle "$w"
      echo "$w"
      return 0
    fi
    kill -0 "$ASM_PID" 2>/dev/null || fail "AccountSetManager ended while waiting for '$1'"
    sleep 0.1
  done
  fail "no AccountSetManager window '$1' within ${2:-20} s"
}

# AccountSetManager on the same data: Admin's first login sets his password,
# then 操作员 → 增加 makes operator 02 li (password pw2) and 权限 → 增加
# grants him 总帐 in A01. His id goes to li.
asm_operator_li() {
  CORVENDA_HOME="$HOME_DIR" CORVENDA_REGISTRY="$HOME_DIR/registry" QT_QPA_PLATFORM=xcb \
    "$bin/AccountSetManager" >"$HOME_DIR/AccountSetManager.log" 2>&1 &
  ASM_PID=$!
  trap 'kill "$ASM_PID" 2>/dev/null; xstop; rm -rf "$HOME_DIR"' EXIT
  local lg box asm users add rights grant
  lg=$(asmwin '系统管理登录$') || exit 1
  keys "$lg" Return   # Admin, no password yet: he must set one
  box=$(asmwin '^Vesk\(企业网络版\)$') || exit 1   # the manager's box: the program's name as its caption
  keys "$box" Return
  typein "$lg" adm1
  keys "$lg" Tab
  typein "$lg" adm1
  shot 07-manager-login "$lg"
  keys "$lg" Return
  asm=$(asmwin '\)$') || exit 1
  shot 08-manager "$asm"
  desk_image "$asm" 160 443 140 31   # 操作员
  users=$(asmwin '^用户管理$') || exit 1
  # Its tool bar: 打印 预览 | 刷新 增加 删除 | 帮助 退出.
  clickat "$users" 167 40   # 增加
  add=$(asmwin '^增加操作员$') || exit 1
  typein "$add" 02
  for text in li pw2 pw2; do
    keys "$add" Tab
    typein "$add" "$text"
  done
  keys "$add" Return
  waitgone '^增加操作员$'
  shot 09-manager-operators "$users"
  clickat "$users" 309 40   # 退出
  desk_image "$asm" 440 381 140 31   # 权限
  rights=$(asmwin '^用户权限管理$') || exit 1
  clickat "$rights" 70 165   # li, below boss in the operator grid
  clickat "$rights" 69 40    # 增加: the grant dialog for A01 and li
  grant=$(asmwin '^操作员授权$') || exit 1
  dclickat "$grant" 35 165   # 总帐, every right of it
  shot 10-manager-grant "$grant"
  clickat "$grant" 447 112   # 确定
  waitgone '^操作员授权$'
  clickat "$rights" 70 165
  shot 11-manager-rights "$rights"
  clickat "$rights" 213 40   # 退出
  desk_image "$asm" 594 500 72 26   # 退出
  waitexit "$ASM_PID" || fail "AccountSetManager did not end on 退出"
  li=$(set_db "SELECT lUserId FROM Users WHERE sUserName = 'li'")
  [ -n "$li" ] || fail "the account-set manager made no operator li"
  expect "li's 总帐 rights in A01 (the module right, 凭证 and 帐簿 among them)" "1,9,4" "$(set_db "SELECT SUM(z.lInAuthId = -1) || ',' || SUM(z.lInAuthId BETWEEN 48 AND 56) || ',' || SUM(z.lInAuthId BETWEEN 65 AND 68) FROM AccountUserAuth a JOIN zAuth z ON z.lAuthId = a.lAuthId JOIN zAccountM m ON m.lId = a.lAccountId WHERE a.lUserId = $li AND m.sAccId = 'A01'")"
}

# li (password pw2) made by the supervisor through 财务分工 (the settings
# navigator nav open): 增加, his name and password, then the right boxes
# given by their places in the template (0 to 8 the left column, 9 to 17 the
# right one: 9 凭证, 10 出纳), then 退出. He is made in the settings database
# too, with the desktop's right in A01, so the login offers him; his id goes
# to li. Made before in the account-set manager (li set), he keeps that id.
# The password is read from SECRET_USERS (default Users: the table where the
# road's engine keeps it).
divide_rights_li() {  # divide_rights_li BOX...
  settings_image "$nav" 4
  local div add caption box
  div=$(waitwin '^财务分工$') || exit 1
  # Its tool bar: 打印 预览 | 增加 删除 修改 | 帮助 退出, 24-pixel pictures
  # over their labels in a band under the caption.
  clickat "$div" 121 25
  add=$(waitwin '^增加操作员$') || exit 1
  typein "$add" li
  keys "$add" Tab
  typein "$add" pw2
  keys "$add" Tab
  typein "$add" pw2
  shot 12-new-operator "$add"
  keys "$add" Return
  waitgone '^增加操作员$'
  # The boxes of the template (330 x 236 dialog units; box i at 146 or
  # 236, 52 + 17 (i mod 9)), below the window's own caption: the client
  # height beyond the template's is the caption's.
  geometry "$div"
  caption=$(( H - $(du_y 236) ))
  for box in "$@"; do
    clickat "$div" $(du_x $(( box < 9 ? 151 : 241 ))) $(( caption + $(du_y $(( 58 + (box % 9) * 17 ))) ))
  done
  shot 13-operator-rights "$div"
  clickat "$div" 310 40   # 退出
  waitgone '^财务分工$'
  local made
  made=$(year_db "SELECT lUserId FROM Users WHERE sUserName = 'li'")
  [ -n "$made" ] || fail "财务分工 made no operator li in the year database"
  if [ -n "${li:-}" ]; then
    expect "li's id in the year database (the account-set manager's)" "$li" "$made"
  fi
  li=$made
  expect "li in the settings database, as the login offers him (id, in use, a password kept)" "$li,1,1" \
    "$(set_db "SELECT lUserId || ',' || bUse || ',' || CASE WHEN length(sPassWord) > 0 THEN 1 ELSE 0 END FROM ${SECRET_USERS:-Users} WHERE sUserName = 'li'")"
  expect "li's desktop right in A01" "1" "$(set_db "SELECT COUNT(*) FROM AccountUserAuth a JOIN zAuth z ON z.lAuthId = a.lAuthId JOIN zAccountM m ON m.lId = a.lAccountId WHERE a.lUserId = $li AND m.sAccId = 'A01' AND z.lInAuthId = -1")"
}

# 重新注册 as the operator after boss in the list (li, password pw2), or
# with $1 = boss as the supervisor again; a picture named $2.
relogin() {  # relogin li|boss PICTURE
  local sys op
  desktop_command $MENU_RELOGIN
  sys=$(waitwin '^系统登录$') || exit 1
  keys "$sys" Return
  op=$(waitwin '^操作员--口令$') || exit 1
  # Keys that reach the dialog before it has taken the keyboard are lost, so
  # the focus is placed by a click into the password edit (a key first: the
  # first click after the keyboard map changed may be swallowed). The dialog
  # draws its caption inside its window and shows the upper half of its
  # template: the window's height is half the caption's and the template's.
  keys "$op" Right
  geometry "$op"
  clickat "$op" "$(du_x 116)" $(( 2 * H - $(du_y 160) + $(du_y 38) ))
  # The operator list is the tab stop before the password edit, and li
  # follows boss in it.
  if [ "$1" = li ]; then
    keys "$op" shift+Tab Down Tab
    typein "$op" pw2
  else
    keys "$op" shift+Tab Up Tab
    typein "$op" pw1
  fi
  shot "$2" "$op"
  keys "$op" Return
  waitgone '^操作员--口令$'
}

# The voucher navigator (凭证管理) from the desktop: its id in vnav.
vouchers_open() {
  desktop_command $MENU_VOUCHERS
  vnav=$(waitwin '^凭证管理$') || exit 1
}
vouchers_close() {
  nav_image "$vnav" $NAV_EXIT
  waitgone '^凭证管理$'
}

# 审核凭证 in the voucher navigator: 审核 signs the voucher it shows (the
# first) and shows the next, once a voucher until $1 vouchers are signed by
# the auditor (li, or the operator id $3).
erp_audit() {  # erp_audit COUNT PICTURE [AUDITOR]
  local audit n auditor=${3:-$li}
  nav_image "$vnav" 83 86 137 30   # 审核凭证
  audit=$(waitwin '^审核凭证$') || exit 1
  # Its tool bar: 打印 预览 | 审核 不审 | 全审 全消 | 查询 查找 | ... | 退出.
  for n in $(seq $(( $(audited_by "$auditor") + 1 )) "$1"); do
    clickat "$audit" 124 45   # 审核
    expect_soon "vouchers audited by operator $auditor" "$n" audited_by "$auditor"
  done
  expect "vouchers audited by operator $auditor" "$1" "$(audited_by "$auditor")"
  settle "$audit"
  shot "$2" "$audit"
  clickat "$audit" 648 45   # 退出
  waitgone '^审核凭证$'
}

# The number of unposted vouchers signed by operator $1.
audited_by() { year_db "SELECT COUNT(*) FROM UnregMain WHERE lUCheck = $1"; }

# 凭证记帐 of every audited voucher through its three pages; pictures
# named after $1.
erp_post_all() {  # erp_post_all PICTURE-PREFIX
  local post done_box
  nav_image "$vnav" 83 116 137 31   # 凭证记帐
  post=$(waitwin '^记帐$') || exit 1
  shot "$1-range" "$post"
  keys "$post" Return
  shot "$1-report" "$post"
  keys "$post" Return
  shot "$1-step3" "$post"
  # 记帐 stands where Next stood (Enter would press the focused button).
  geometry "$post"
  clickat "$post" $((W - 142)) $((H - 22))
  done_box=$(waitwin '^翎澈财务软件$' 20) || exit 1
  shot "$1-done" "$done_box"
  keys "$done_box" Return
  waitgone '^翎澈财务软件$'
  expect "vouchers left unposted" "0" "$(year_db "SELECT COUNT(*) FROM UnregMain")"
}

# Waits up to $1 seconds (default 20) for the active window to be a panel
# without a caption (an empty title: the voucher's 辅助项 popup) and prints
# its id.
waitpanel() {
  local a
  for _ in $(seq 1 $(( ${1:-20} * 10 ))); do
    a=$(xdotool getactivewindow 2>/dev/null)
    if [ -n "$a" ] && [ "$(xprop -id "$a" WM_NAME 2>/dev/null)" = "WM_NAME(STRING) = " ]; then
      settle "$a"
      echo "$a"
      return 0
    fi
    [ -n "$APP_PID" ] && ! kill -0 "$APP_PID" 2>/dev/null && fail "the program ended while waiting for a panel"
    sleep 0.1
  done
  fail "no panel within ${1:-20} s"
}
