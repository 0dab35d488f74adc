# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Fixture of the package checks: builds the Debian package from the build tree, as the package
# command does, into a folder of its own.
# Usage: deb_build.sh CPACK BUILD_DIR OUTPUT_DIR
# shellcheck source=tests/packaging/common.sh
source "$(dirname "$0")/common.sh"
need_tool dpkg-dev dpkg-shlibdeps
need_tool file file
cpack=$1 build=$2 out=$3

rm -rf "$out"
"$cpack" --config "$build/CPackConfig.cmake" -B "$out" || fail "cpack failed"
deb=$(the_deb "$out")
dpkg-deb --info "$deb"
