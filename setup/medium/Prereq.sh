#!/bin/sh
# The runtime step of the install medium: the kit's command line installs
# the packages of the payload's runtime list that the system lacks.
here=$(cd "$(dirname "$0")" && pwd)
exec "$here/../Setup/Vesk_Install" --runtime "$@"
