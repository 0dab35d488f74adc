# SPDX-License-Identifier: MIT
# Shared by the play and test commands: installs what is missing, then configures and builds.
# shellcheck shell=bash

ZQ_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
ZQ_BUILD=${ZQ_BUILD:-$ZQ_ROOT/build}

zq_say() { printf 'zorvanquil: %s\n' "$*" >&2; }

# Package names from the lists given: one a line, '#' starts a comment.
zq_package_list() {
    sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$@" | awk '{print $1}'
}

# The Debian packages of the fonts the window uses (last column of packaging/fonts.tsv), one
# dependency a line: a name, or alternatives such as "fonts-liberation (>= 1:2) | fonts-liberation2".
zq_font_packages() {
    awk -F'\t' '!/^#/ && NF { print $NF }' "$ZQ_ROOT/packaging/fonts.tsv" | sort -u
}

# Whether a dependency ("name", "name (OP version)", alternatives joined by '|') is met by
# what is installed.
zq_satisfied() {
    local alternative name op version installed
    local IFS='|'
    for alternative in $1; do
        IFS=' ' read -r name op version <<<"${alternative//[()]/ }"
        IFS=' ' read -r installed < <(dpkg-query -W -f='${Status} ${Version}\n' "$name" 2>/dev/null |
            sed -n 's/^install ok installed //p')
        [ -n "$installed" ] || continue
        [ -z "$op" ] && return 0
        dpkg --compare-versions "$installed" "$op" "$version" 2>/dev/null && return 0
    done
    return 1
}

# Installs what the dependencies given need and is not installed yet; nothing when all are
# met. apt-get satisfy takes each as Debian writes a dependency, so an alternative is chosen
# by the release: the first one it can satisfy.
zq_install() {
    local missing=() dependency
    for dependency in "$@"; do
        zq_satisfied "$dependency" || missing+=("$dependency")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { zq_say "need root or sudo to install: ${missing[*]}"; return 1; }
        sudo=(sudo)
    fi
    zq_say "installing ${missing[*]}"
    # Another install running at the same time (a desktop's updater, a second build tree)
    # holds dpkg's lock for a while: wait for it instead of failing at once.
    local apt=(apt-get -o DPkg::Lock::Timeout=600)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive "${apt[@]}" update -qq &&
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
            "${apt[@]}" satisfy -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# Installs the packages of the named lists in scripts/packages/; "test" takes test*.txt.
zq_install_lists() {
    local lists=() name
    for name in "$@"; do
        if [ "$name" = test ]; then
            lists+=("$ZQ_ROOT"/scripts/packages/test*.txt)
        else
            lists+=("$ZQ_ROOT/scripts/packages/$name.txt")
        fi
    done
    local dependencies=()
    mapfile -t dependencies < <(zq_package_list "${lists[@]}"; zq_font_packages)
    zq_install "${dependencies[@]}"
}

# Configures from a preset of CMakePresets.json (ZQ_PRESET: release, sanitize, test or
# test-sanitize) into ZQ_BUILD when the tree is new or was last configured from another
# preset (the play command's tree is the test command's too), then rebuilds only what changed.
# Options given here (-D...) configure it again.
# shellcheck disable=SC2120 # options are for a reconfigure by hand; the commands pass none
zq_build() {
    local preset=${ZQ_PRESET:-release} stamp=$ZQ_BUILD/zq-preset
    if [ ! -f "$ZQ_BUILD/CMakeCache.txt" ] || [ "$(cat "$stamp" 2>/dev/null)" != "$preset" ] ||
        [ $# -gt 0 ]; then
        cmake -S "$ZQ_ROOT" --preset "$preset" -B "$ZQ_BUILD" "$@" >/dev/null
        echo "$preset" >"$stamp"
    fi
    cmake --build "$ZQ_BUILD" --parallel "$(nproc)"
}

# A build configured before the benchmark packages were installed has left them out:
# configure again so that bench/ finds them, then build.
zq_build_bench() {
    if [ ! -x "$ZQ_BUILD/bench/zorvanquil_micro" ] ||
        [ ! -x "$ZQ_BUILD/bench/zorvanquil_launch" ]; then
        cmake "$ZQ_BUILD" >/dev/null
        cmake --build "$ZQ_BUILD" --parallel "$(nproc)" >/dev/null
    fi
}
