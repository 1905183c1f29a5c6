#!/bin/sh
# Installs the runtime packages of the medium's list that the system lacks.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
list="$here/../payload/resources/setup/runtime-packages.txt"
missing=""
while read -r p; do
  case "$p" in '' | '#'*) continue ;; esac
  /usr/bin/dpkg-query -W -f='${Status}' "$p" 2>/dev/null | /usr/bin/grep -q "install ok installed" ||
    missing="$missing $p"
done <"$list"
if [ -z "$missing" ]; then
  echo "all runtime packages are installed"
  exit 0
fi
echo "installing:$missing"
/usr/bin/apt-get update
# shellcheck disable=SC2086  # one word per package
DEBIAN_FRONTEND=noninteractive exec /usr/bin/apt-get install -y --no-install-recommends $missing
