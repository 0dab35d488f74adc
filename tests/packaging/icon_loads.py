# SPDX-License-Identifier: MIT
"""The package's icons load the way a GNOME desktop loads them: through GTK's image loader,
gdk-pixbuf, from the unpacked package. The PNGs at their own sizes, and the scalable SVG at
every size the package installs and at the sizes GNOME Shell asks of it where no PNG fits (96
for the app grid and search, 192 for the same at scale 2). gdk-pixbuf tells an SVG by an
"<svg" within the file's first bytes; one it does not recognise leaves a blank tile.

Usage: icon_loads.py DEB_DIR SIZE...   (SIZE: the hicolor sizes the package installs)
"""

import glob
import os
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # the kit's module is imported from the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import checks  # noqa: E402  pylint: disable=wrong-import-position

GNOME_SHELL_SIZES = (96, 192)
# Two places of the drawing, in its 16-unit grid, and their colours: the white border's
# corner, and the middle of the first (red) peg.
MARKS = (((0.5, 0.5), (0xFF, 0xFF, 0xFF)), ((4.5, 4.5), (0xFF, 0x00, 0x00)))


def load_gdk_pixbuf():
    try:
        import gi
        gi.require_version("GdkPixbuf", "2.0")
        from gi.repository import GdkPixbuf, GLib
    except (ImportError, ValueError):
        checks.missing_tool("GdkPixbuf for Python", "gir1.2-gdkpixbuf-2.0 and python3-gi")
    if not any(f.get_name() == "svg" for f in GdkPixbuf.Pixbuf.get_formats()):
        checks.missing_tool("gdk-pixbuf's SVG loader", "librsvg2-common")
    return GdkPixbuf, GLib


def problem(GdkPixbuf, GLib, path, size):
    """What is wrong with the image at path loaded at size x size, or None."""
    try:
        pixbuf = GdkPixbuf.Pixbuf.new_from_file_at_size(path, size, size)
    except GLib.Error as error:
        return error.message.replace(path, os.path.basename(path))
    if (pixbuf.get_width(), pixbuf.get_height()) != (size, size):
        return f"loaded at {pixbuf.get_width()}x{pixbuf.get_height()}"
    pixels = pixbuf.get_pixels()
    for (x, y), colour in MARKS:
        px, py = int(x * size / 16), int(y * size / 16)
        at = py * pixbuf.get_rowstride() + px * pixbuf.get_n_channels()
        seen = tuple(pixels[at:at + 3])
        if seen != colour:
            return f"pixel {px},{py} is #{bytes(seen).hex()}, not #{bytes(colour).hex()}"
    return None


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: icon_loads.py DEB_DIR SIZE...")
    checks.need_tool("dpkg", "dpkg-deb")
    GdkPixbuf, GLib = load_gdk_pixbuf()
    debs = glob.glob(os.path.join(sys.argv[1], "*.deb"))
    if len(debs) != 1:
        sys.exit(f"FAIL: expected one .deb in {sys.argv[1]}, found {debs}")
    installed = [int(size) for size in sys.argv[2:]]

    with tempfile.TemporaryDirectory(prefix="zorvanquil-icons.") as root:
        subprocess.run(["dpkg-deb", "-x", debs[0], root], check=True)
        theme = os.path.join(root, "usr", "share", "icons", "hicolor")
        cases = [(os.path.join(theme, f"{s}x{s}", "apps", "zorvanquil.png"), s) for s in installed]
        svg = os.path.join(theme, "scalable", "apps", "zorvanquil.svg")
        cases += [(svg, s) for s in sorted(set(installed) | set(GNOME_SHELL_SIZES))]
        failures = []
        for path, size in cases:
            found = problem(GdkPixbuf, GLib, path, size)
            print(f"{os.path.relpath(path, root)} at {size}: {found or 'ok'}", flush=True)
            failures += [path] if found else []
    if failures:
        sys.exit(f"FAIL: gdk-pixbuf does not load {len(failures)} of {len(cases)} as a desktop "
                 "would (above)")


if __name__ == "__main__":
    main()
