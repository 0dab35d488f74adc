#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The static checks that CTest runs: check.sh CHECK SOURCE_DIR BUILD_DIR, with CHECK one of
#   clang_tidy   clang-tidy (.clang-tidy) on every source file the build compiles, in parallel
#   cppcheck     cppcheck on the same files
#   clang_format clang-format --dry-run -Werror (.clang-format) on every C++ file of the tree
#   hardening    the release program is built with Debian's usual hardening
# or a linter on every file of its language that git tracks: pyflakes (Python) or shellcheck.
# The generated files of the build (moc, resources) are not ours and are left out.
# A missing tool is the kit's one case (tests/support/checks.sh): in CI, where the test command
# has installed every tool, it fails; elsewhere the check is skipped.
set -euo pipefail
# shellcheck source=SCRIPTDIR/../support/checks.sh
source "$(dirname "$0")/../support/checks.sh"

check=$1
src=$(cd "$2" && pwd)
build=$(cd "$3" && pwd)
jobs=$(nproc)

# The C++ files of the tree: everything but build trees and git's own files.
sources() {
    find "$src" \( -path "$src/.git" -o -path "$build" -o -path "$src/build*" \) -prune -o \
        -type f \( -name '*.cpp' -o -name '*.h' \) -print | sort
}

# The files git tracks (so no build tree, whatever its name), as paths from the source folder,
# NUL-separated: those whose name ends in the suffix given, and those whose first lines match
# the pattern given (a "#!" line naming the interpreter, or for shell, the linter's directive).
tracked() {
    local suffix=$1 first=$2 file
    git -C "$src" ls-files -z | while IFS= read -r -d '' file; do
        [ -f "$src/$file" ] || continue
        if [[ $file == *"$suffix" ]] || grep -qaE "$first" < <(head -n 5 "$src/$file"); then
            printf '%s\0' "$file"
        fi
    done
}

case $check in
clang_tidy)
    need_tool clang-tidy run-clang-tidy clang-tidy
    # run-clang-tidy echoes every command it runs; only the findings are of interest.
    log=$(mktemp)
    trap 'rm -f "$log"' EXIT
    status=0
    run-clang-tidy -quiet -p "$build" -j "$jobs" "^(?!$build/)$src/" >"$log" 2>&1 || status=$?
    grep -v -e '^clang-tidy' -e '^[0-9]* warnings* generated' -e '^Suppressed [0-9]* warnings' \
        -e '^Use -header-filter' -e 'treated as errors' "$log" || true
    exit "$status"
    ;;
cppcheck)
    need_tool cppcheck cppcheck
    # Qt's headers are not read (they are not ours and make it slow); --library=qt knows its
    # macros. The moc output that each test file includes checks the moc's revision number,
    # which those headers define: take it from that output. Qt 6.8's output also stops unless
    # its helper header announced itself with QT_MOC_HAS_STRINGDATA (Qt 6.4's never asks).
    revision=$(grep -rhoE --include='*.moc' 'Q_MOC_OUTPUT_REVISION != [0-9]+' "$build" |
        head -n 1 | grep -oE '[0-9]+$') || { echo "no moc output in $build" >&2; exit 1; }
    # cppcheck 2.11 and later stop following branches in long functions unless asked to
    # follow them all, and say so; ask, where the option exists.
    depth=()
    if grep -q -- --check-level <<<"$(cppcheck --help 2>&1 || true)"; then
        depth=(--check-level=exhaustive)
    fi
    cppcheck --project="$build/compile_commands.json" -i "$build" --library=qt "${depth[@]}" \
        -DQ_MOC_OUTPUT_REVISION="$revision" -DQT_MOC_HAS_STRINGDATA \
        --enable=warning,style,performance,portability --inline-suppr \
        --suppress=missingIncludeSystem --suppressions-list="$src/tests/static/cppcheck.supp" \
        --error-exitcode=1 --quiet -j "$jobs" \
        --template='{file}:{line}: {severity} ({id}): {message}'
    ;;
clang_format)
    need_tool clang-format clang-format
    sources | xargs -P "$jobs" -n 16 clang-format --dry-run -Werror --style=file
    ;;
hardening)
    need_tool devscripts hardening-check
    program="$build/zorvanquil"
    # Control-flow protection is compiled in, but the ELF note that shows it is only kept
    # when every object carries it, and Debian 12's own start files do not.
    # _FORTIFY_SOURCE leaves a call unguarded where the compiler proves its size safe (the
    # timer's 8-byte read), and hardening-check counts that against it; so its effect cannot
    # be judged from the binary: check that every file is compiled with it and with the
    # optimisation it needs.
    # Branch protection (BTI and pointer authentication) is AArch64's; devscripts 2.25 asks
    # for it on every architecture, so elsewhere it is not asked where the option exists.
    not_here=()
    options=$(hardening-check --help 2>&1 || true)
    if [ "$(uname -m)" != aarch64 ] && grep -q -- --nobranchprotection <<<"$options"; then
        not_here+=(--nobranchprotection)
    fi
    hardening-check --nocfprotection --nofortify "${not_here[@]}" "$program"
    unfortified=$(grep '"command"' "$build/compile_commands.json" |
        grep -v -c -e '-D_FORTIFY_SOURCE=2' || true)
    unoptimised=$(grep '"command"' "$build/compile_commands.json" | grep -v -E -e '-O[123s]' -c ||
        true)
    if [ "$unfortified" != 0 ] || [ "$unoptimised" != 0 ]; then
        echo "files compiled without -D_FORTIFY_SOURCE=2: $unfortified, without -O: $unoptimised" >&2
        exit 1
    fi
    echo " _FORTIFY_SOURCE=2 with optimisation: every file"
    ;;
shellcheck)
    need_tool shellcheck shellcheck
    need_tool git git
    # Every *.sh file too, so that one without a shell directive is named (SC2148).
    mapfile -d '' files < <(tracked .sh \
        '^#!.*/(env +)?(ba|da|k)?sh([[:space:]]|$)|^# shellcheck shell=')
    [ ${#files[@]} -gt 0 ] || { echo "no shell script found in $src" >&2; exit 1; }
    # -x follows what a script sources, found beside it (SCRIPTDIR); --norc: no one's own
    # settings.
    (cd "$src" && shellcheck --norc -x -P SCRIPTDIR -f gcc "${files[@]}")
    echo "shellcheck $(shellcheck --version | sed -n 's/^version: //p'): ${#files[@]} scripts clean"
    ;;
pyflakes)
    need_tool pyflakes3 pyflakes3
    need_tool git git
    mapfile -d '' files < <(tracked .py '^#!.*python')
    [ ${#files[@]} -gt 0 ] || { echo "no Python file found in $src" >&2; exit 1; }
    # An invalid escape such as "\." is a DeprecationWarning on Python 3.11 and a SyntaxWarning
    # from 3.12 on, printed and passed over; as errors, pyflakes names it on both.
    (cd "$src" && PYTHONWARNINGS=error::SyntaxWarning,error::DeprecationWarning \
        pyflakes3 "${files[@]}")
    echo "pyflakes $(pyflakes3 --version | cut -d ' ' -f 1): ${#files[@]} Python files clean"
    ;;
*)
    echo "unknown check: $check" >&2
    exit 2
    ;;
esac
