# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Shared by the packaging checks: each one is a script that CTest runs with bash.
set -euo pipefail
# shellcheck source=SCRIPTDIR/../support/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

fail() {
    printf 'FAIL: %s\n' "$*" >&2
    exit 1
}

# The one .deb that the packaging.deb_build fixture left in the folder given.
the_deb() {
    local debs=("$1"/*.deb)
    if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
        fail "expected one .deb in $1, found: ${debs[*]}"
    fi
    printf '%s\n' "${debs[0]}"
}

# A temporary folder removed when the script ends, however it ends.
make_scratch() {
    SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/zorvanquil-packaging.XXXXXX")
    trap 'rm -rf "$SCRATCH"' EXIT
}

# appstreamcli's strict validation (validate FILE, or validate-tree FOLDER): every finding
# fails it but the two below, which are printed each time, with their reason:
# - "unknown-tag developer": AppStream 0.16 (Debian 12) predates <developer>, the element
#   that 1.0 (Debian 13) asks for in place of <developer_name>, which it has deprecated; no
#   one file satisfies both, and the newer reading is the one that lasts;
# - "url-homepage-missing": the project has no public address yet, and a homepage that does
#   not exist would be worse than none; once it has one, <url type="homepage"> goes in and
#   this exception goes.
# Anything else, an unknown tag of any other name included, fails.
appstream_validate() {
    local out status=0 others
    out=$(appstreamcli "$@" --no-net --no-color --strict 2>&1) || status=$?
    printf '%s\n' "$out"
    [ "$status" -eq 0 ] && return 0
    # validate-tree indents its findings under the file they are in.
    local finding='^[[:space:]]*[EWIP]: '
    grep -q -E "$finding" <<<"$out" || return 1
    others=$(grep -E "$finding" <<<"$out" | grep -v -E \
        -e '^[[:space:]]*I: [^ ]*: unknown-tag developer$' \
        -e '^[[:space:]]*W: [^ ]*: url-homepage-missing$' || true)
    [ -z "$others" ] || return 1
    echo "accepted: the findings above, for the reasons in tests/packaging/common.sh"
}
