#!/bin/sh
# The server role of the install medium: the kit's command line. Its program
# needs the runtime packages; on a machine without them it says which step
# comes first (status 4, as the kit's own check of the packages).
here=$(cd "$(dirname "$0")" && pwd)
if ldd "$here/../Setup/Vesk_Install" 2>/dev/null | grep -q 'not found'; then
    echo "安装程序没有在您的系统中找到运行库：请先运行 $(dirname "$here")/Prereq/Setup --yes"
    exit 4
fi
exec "$here/../Setup/Vesk_Install" --role server "$@"
