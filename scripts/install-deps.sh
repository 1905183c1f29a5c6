#!/usr/bin/env bash
# Installs the Debian 12 packages the project builds, tests and runs with.
# Idempotent: packages already present are not fetched again.
set -euo pipefail

PACKAGES=(
  # toolchain and test frameworks
  build-essential cmake ninja-build ccache pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format python3
  # libraries the code links
  zlib1g-dev libsqlite3-dev libpq-dev libcurl4-openssl-dev libsodium-dev
  libjpeg62-turbo-dev libxlsxwriter-dev libfcgi-dev libffi-dev
  unixodbc-dev libsqliteodbc odbc-postgresql
  qt6-base-dev qt6-base-dev-tools libgl-dev
  # fonts with stable metrics for 宋体, 楷体 and 黑体
  fontconfig fonts-arphic-uming fonts-arphic-ukai fonts-wqy-microhei
  # the server database and tools the tests use
  postgresql postgresql-contrib sqlite3 poppler-utils python3-openpyxl python3-dbfread
  # headless LibreOffice, to read the exported workbooks and texts back
  libreoffice-calc-nogui
  python3-pyftpdlib
  # a virtual X display, a small window manager and the tools that drive the
  # programs on it with real key and mouse input (and the XCB headers of the
  # roads' own settle tool)
  xvfb openbox x11-utils x11-xserver-utils xdotool imagemagick libxcb1-dev
  lua5.4 liblua5.4-dev
)
# The packages the installed programs run with: the one list the install
# medium's Prereq/Setup reads too.
here="$(cd "$(dirname "$0")" && pwd)"
while read -r p; do
  case "$p" in ''|'#'*) continue ;; esac
  PACKAGES+=("$p")
done <"$here/runtime-packages.txt"

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" != 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

# fontconfig aliases for the face names the system asks for.
conf_dir=/etc/fonts/conf.d
conf="$conf_dir/60-corvenda-faces.conf"
src="$here/fonts/60-corvenda-faces.conf"
if [ -f "$src" ] && ! cmp -s "$src" "$conf" 2>/dev/null; then
  if [ -w "$conf_dir" ]; then
    cp "$src" "$conf" && fc-cache -f >/dev/null 2>&1 || true
  else
    sudo cp "$src" "$conf" && sudo fc-cache -f >/dev/null 2>&1 || true
  fi
fi
