#!/bin/sh
# Installs the Lisp systems that the peer benchmark compares against, from
# Debian, when any is missing. Without root it only names the packages.
PACKAGES="picolisp newlisp emacs-nox clisp sbcl time"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing peer Lisps:$missing"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
else
  echo "Missing peer Lisps:$missing" >&2
  echo "Install them with: apt-get install$missing" >&2
  exit 1
fi
