#!/bin/sh
# The runtime step of the install medium: installs the packages of the
# payload's runtime list that the system lacks, with apt-get, as root.
# It is a plain script, not the kit's program, because that program needs
# these very packages (Qt, libsodium, libcurl …) to start: on a fresh
# machine this is the step that makes the other steps possible.
#   Prereq/Setup [--yes] [--tools DIR]
# --yes is accepted for the other steps' sake (nothing is asked); --tools
# runs DIR/dpkg-query and DIR/apt-get in place of the system's (trials).
# Statuses: 0 done or nothing missing, 1 a step failed, 2 wrong arguments.
set -u
here=$(cd "$(dirname "$0")" && pwd)
list="$here/../payload/resources/setup/runtime-packages.txt"
dpkg_query=/usr/bin/dpkg-query
apt_get=/usr/bin/apt-get
tools=
args="$*"
while [ $# -gt 0 ]; do
    case $1 in
    --yes) ;;
    --tools)
        [ $# -ge 2 ] || { echo "Prereq/Setup: --tools needs a value" >&2; exit 2; }
        tools=$2
        shift
        ;;
    *)
        echo "Prereq/Setup: unknown option $1" >&2
        echo "usage: Prereq/Setup [--yes]" >&2
        exit 2
        ;;
    esac
    shift
done
if [ -n "$tools" ]; then
    dpkg_query=$tools/dpkg-query
    apt_get=$tools/apt-get
elif [ "$(id -u)" != 0 ]; then
    if [ -x /usr/bin/pkexec ]; then
        exec /usr/bin/pkexec "$here/Setup" $args
    fi
    echo "请以 root 身份运行本安装程序！"
    exit 1
fi

packages=$(sed -e 's/#.*//' -e 's/^[[:space:]]*//' -e 's/[[:space:]]*$//' "$list" 2>/dev/null | grep -v '^$')
if [ -z "$packages" ]; then
    echo "安装文件中没有运行库清单 $list"
    exit 1
fi
installed=$("$dpkg_query" -W '-f=${Package} ${Status}\n' -- $packages 2>/dev/null |
    sed -n 's/^\([^ ]*\) install ok installed$/\1/p')
missing=
for p in $packages; do
    case " $(echo $installed) " in
    *" $p "*) ;;
    *) missing="$missing $p" ;;
    esac
done
if [ -z "$missing" ]; then
    echo "运行库已全部安装。"
    exit 0
fi
echo "安装运行库：${missing# }"
export DEBIAN_FRONTEND=noninteractive
"$apt_get" update || { rc=$?; echo "更新软件包索引失败（代码 $rc）"; exit 1; }
"$apt_get" install -y --no-install-recommends --$missing || { rc=$?; echo "安装运行库失败（代码 $rc）"; exit 1; }
echo "运行库安装完成。"
exit 0
