#!/bin/sh
# The client role of the install medium: the kit's command line.
here=$(cd "$(dirname "$0")" && pwd)
exec "$here/../Setup/Vesk_Install" --role client "$@"
