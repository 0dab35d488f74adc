# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# The package holds exactly what the install rules promise (the same files, the same bytes, but
# for the stripped program), and what a desktop looks for is among it: the program in
# /usr/games, the menu entry, the metadata, every icon size, the manual page and the two files
# Debian policy asks for.
# Usage: deb_contents.sh CMAKE BUILD_DIR DEB_DIR METAINFO_NAME
# shellcheck source=tests/packaging/common.sh
source "$(dirname "$0")/common.sh"
need_tool dpkg dpkg-deb
need_tool file file
need_tool appstream appstreamcli
cmake=$1 build=$2 deb=$(the_deb "$3") metainfo=$4
make_scratch

DESTDIR="$SCRATCH/installed" "$cmake" --install "$build" --prefix /usr >/dev/null
(cd "$SCRATCH/installed" && find . ! -type d | sort) >"$SCRATCH/promised"
dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sort >"$SCRATCH/packaged"
echo "package contents:"
cat "$SCRATCH/packaged"
diff -u "$SCRATCH/promised" "$SCRATCH/packaged" ||
    fail "the package differs from what cmake --install puts in place (- install, + package)"

required=(
    ./usr/games/zorvanquil
    ./usr/share/applications/zorvanquil.desktop
    "./usr/share/metainfo/$metainfo"
    ./usr/share/icons/hicolor/scalable/apps/zorvanquil.svg
    ./usr/share/man/man6/zorvanquil.6.gz
    ./usr/share/doc/zorvanquil/copyright
    ./usr/share/doc/zorvanquil/changelog.gz
)
sizes=(16 32 48 64 128 256)
for size in "${sizes[@]}"; do
    required+=("./usr/share/icons/hicolor/${size}x${size}/apps/zorvanquil.png")
done
for path in "${required[@]}"; do
    grep -qxF "$path" "$SCRATCH/packaged" || fail "the package lacks $path"
done

root=$SCRATCH/root
dpkg-deb -x "$deb" "$root"
while read -r path; do
    [ "$path" = ./usr/games/zorvanquil ] && continue
    cmp "$SCRATCH/installed/$path" "$root/$path" || fail "$path differs from the installed file"
done <"$SCRATCH/packaged"
for size in "${sizes[@]}"; do
    icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/zorvanquil.png
    file -b "$icon" | grep -q "^PNG image data, $size x $size," ||
        fail "the ${size}x${size} icon is: $(file -b "$icon")"
done
file -b "$root/usr/games/zorvanquil" | grep -q 'ELF .* executable.*, stripped$' ||
    fail "the program is: $(file -b "$root/usr/games/zorvanquil")"
# The menu entry starts the packaged program by its full path.
exec_line=$(grep '^Exec=' "$root/usr/share/applications/zorvanquil.desktop")
if [ "$exec_line" != Exec=/usr/games/zorvanquil ] || [ ! -x "$root/usr/games/zorvanquil" ]; then
    fail "the packaged menu entry says $exec_line, not the packaged program"
fi
zcat "$root/usr/share/man/man6/zorvanquil.6.gz" | grep -q '^\.TH ZORVANQUIL 6 ' ||
    fail "the manual page is not in section 6"

# The installed tree as AppStream tools see it: metadata, menu entry and icon together.
appstream_validate validate-tree "$root" ||
    fail "appstreamcli validate-tree reports problems in the unpacked package"
