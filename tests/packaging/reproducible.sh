# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Two builds of one commit give the same package, byte for byte: the source is copied to
# another folder, built afresh there and packaged, and the result compared with the package of
# the build tree.
# Usage: reproducible.sh CMAKE CPACK SOURCE_DIR BUILD_DIR DEB_DIR BUILD_TYPE MAINTAINER
# shellcheck source=tests/packaging/common.sh
source "$(dirname "$0")/common.sh"
need_tool git git
need_tool tar tar
need_tool diffutils cmp
need_tool dpkg dpkg-deb
cmake=$1 cpack=$2 source=$3 build=$4 deb=$(the_deb "$5") build_type=$6 maintainer=$7
make_scratch

# The generated moc files include the headers by a path relative to the build folder, and that
# path reaches the debug information and so the build ID; the copy keeps the build folder where
# it is relative to the source, as the package command does.
relative=$(realpath -m --relative-to="$source" "$build")
case $relative in
.. | ../*)
    echo "the build folder $build is outside the source folder; the copy could not mirror it"
    exit 77
    ;;
esac

# The working tree as the build sees it: tracked and new files, not the ignored ones. The copy
# has no git history, so the commit's time is handed over as the packaging would find it.
copy=$SCRATCH/source
mkdir "$copy"
git -C "$source" ls-files -z --cached --others --exclude-standard |
    (cd "$source" && tar -cf - --null --no-recursion -T -) | tar -xf - -C "$copy"
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$source" log -1 --format=%ct)}
export SOURCE_DATE_EPOCH

"$cmake" -S "$copy" -B "$copy/$relative" -DCMAKE_BUILD_TYPE="$build_type" -DBUILD_TESTING=OFF \
    -DZORVANQUIL_MAINTAINER="$maintainer" >/dev/null
"$cmake" --build "$copy/$relative" --parallel "$(nproc)" >/dev/null
"$cpack" --config "$copy/$relative/CPackConfig.cmake" -B "$SCRATCH/deb" >/dev/null
again=$(the_deb "$SCRATCH/deb")

if ! cmp "$deb" "$again"; then
    diff <(dpkg-deb --ctrl-tarfile "$deb" | tar -xO ./md5sums) \
        <(dpkg-deb --ctrl-tarfile "$again" | tar -xO ./md5sums) || true
    fail "a second build of the same source gave a different package"
fi
echo "a second build in $copy gave the same $(basename "$deb"): $(sha256sum <"$deb" | cut -c1-16)…"
