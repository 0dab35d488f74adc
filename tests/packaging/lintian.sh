# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Lintian finds no error in the package, and every override the package ships says why.
# Usage: lintian.sh DEB_DIR
# shellcheck source=tests/packaging/common.sh
source "$(dirname "$0")/common.sh"
need_tool lintian lintian
need_tool dpkg dpkg-deb
deb=$(the_deb "$1")

lintian --fail-on error --display-info "$deb" || fail "lintian reports errors"

overrides=./usr/share/lintian/overrides/zorvanquil
if dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -qxF "$overrides"; then
    dpkg-deb --fsys-tarfile "$deb" | tar -xO "$overrides" | awk '
        /^#/ { reason = 1; next }
        /^[[:space:]]*$/ { reason = 0; next }
        !reason { print "override without a reason: " $0; bad = 1 }
        { reason = 0 }
        END { exit bad }
    ' || fail "an override lacks the comment that gives its reason"
fi
echo "lintian: no errors"
