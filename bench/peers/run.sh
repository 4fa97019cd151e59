#!/bin/sh
# Installs the peer Lisps when missing (names them when not root), then
# measures krelvane-run against them. Arguments go to run.py.
here=$(dirname "$0")
sh "$here/install-peers.sh" || echo "Going on with the peers that are installed." >&2
exec python3 "$here/run.py" "$@"
