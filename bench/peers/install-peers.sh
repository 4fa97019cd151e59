#!/bin/sh
# Installs the Lisp systems that the peer benchmark compares against, from
# Debian, when any is missing. Without root it only names the packages.
here=$(dirname "$0")
exec sh "$here/../../scripts/install-deps.sh" picolisp newlisp emacs-nox clisp sbcl time
