# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# The AppStream metadata: valid offline (strict: no warning either), and it names the menu entry
# it describes and the version being packaged.
# Usage: appstream.sh METAINFO.xml ENTRY.desktop VERSION
# shellcheck source=tests/packaging/common.sh
source "$(dirname "$0")/common.sh"
need_tool appstream appstreamcli
metainfo=$1 entry=$2 version=$3

appstream_validate validate "$metainfo" ||
    fail "appstreamcli validate reports problems in $metainfo"

id=$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$metainfo")
[ "$(basename "$metainfo")" = "$id.metainfo.xml" ] || fail "file name does not match the id $id"
launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")
[ "$launchable" = "$(basename "$entry")" ] ||
    fail "launchable '$launchable' is not the menu entry $(basename "$entry")"
# The newest release comes first.
newest=$(sed -n 's:.*<release version="\([^"]*\)".*:\1:p' "$metainfo" | head -n 1)
[ "$newest" = "$version" ] || fail "newest release is '$newest', the project is $version"
if grep -q '<screenshot' "$metainfo"; then
    fail "a screenshot needs a public address for its image, which the project does not have yet"
fi
echo "metainfo $id: valid, launches $launchable, release $newest"
