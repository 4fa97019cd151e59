#!/bin/sh
# Installs Debian packages when any is missing: by default those the build and
# the tests need; `install-deps.sh NAME...` installs the named ones instead.
# Without root (and without sudo) it only names what is missing.
set -e
PACKAGES="cmake make g++ pkg-config libncurses-dev libgtest-dev libgmock-dev googletest libbenchmark-dev tmux locales python3"
[ $# -gt 0 ] && PACKAGES="$*"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing:$missing"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  sudo apt-get update -qq
  sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
else
  echo "Missing Debian packages:$missing" >&2
  echo "Install them with: apt-get install$missing" >&2
  exit 1
fi
