# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# The package's control fields, its dependencies (those dpkg-shlibdeps finds and those the
# program needs without linking them), the version its changelog names, and the owner and time
# of every member: root, and the commit's time.
# Usage: deb_control.sh DEB_DIR VERSION MAINTAINER SOURCE_DIR RUNTIME_PACKAGE...
# shellcheck source=tests/packaging/common.sh
source "$(dirname "$0")/common.sh"
need_tool dpkg dpkg-deb
need_tool dpkg-dev dpkg-parsechangelog
need_tool git git
deb=$(the_deb "$1") version=$2 maintainer=$3 source=$4
shift 4
make_scratch

field() { dpkg-deb --field "$deb" "$1"; }
expect_field() {
    [ "$(field "$1")" = "$2" ] || fail "$1 is '$(field "$1")', expected '$2'"
}
expect_field Package zorvanquil
expect_field Version "$version"
expect_field Section games
expect_field Priority optional
expect_field Architecture "$(dpkg --print-architecture)"
expect_field Maintainer "$maintainer"
[ "$(field Description | wc -l)" -gt 1 ] || fail "no long description"

# Package names of Depends, without versions or alternatives, for what dpkg-shlibdeps finds;
# the run-time needs given are clauses of Depends as written (a font's alternatives included).
depends=$(field Depends | tr ',|' '\n' | sed 's/(.*)//; s/[[:space:]]//g' | sort -u)
for package in libc6 libqt6widgets6; do
    grep -qxF "$package" <<<"$depends" || fail "Depends lacks $package: $(field Depends)"
done
clauses=$(field Depends | tr ',' '\n' | sed 's/^[[:space:]]*//; s/[[:space:]]*$//')
for clause in "$@"; do
    grep -qxF "$clause" <<<"$clauses" || fail "Depends lacks '$clause': $(field Depends)"
done

dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/zorvanquil/changelog.gz |
    gzip -dc >"$SCRATCH/changelog"
changelog_version=$(dpkg-parsechangelog -l "$SCRATCH/changelog" -S Version)
[ "$changelog_version" = "$version" ] ||
    fail "the changelog's newest entry is $changelog_version, the package $version"

if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
    epoch=$SOURCE_DATE_EPOCH
else
    epoch=$(git -C "$source" log -1 --format=%ct)
fi
stamp=$(date -u -d "@$epoch" '+%Y-%m-%d %H:%M:%S')
for part in --fsys-tarfile --ctrl-tarfile; do
    dpkg-deb "$part" "$deb" | TZ=UTC tar -tv --full-time >"$SCRATCH/members"
    awk -v stamp="$stamp" '$2 != "root/root" || $4 " " $5 != stamp' "$SCRATCH/members" \
        >"$SCRATCH/odd"
    [ ! -s "$SCRATCH/odd" ] ||
        fail "members not owned by root or not dated $stamp (the commit): $(cat "$SCRATCH/odd")"
done
echo "control fields, dependencies, changelog $changelog_version, owners and times ($stamp): ok"
