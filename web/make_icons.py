#!/usr/bin/python3
"""Draws the installed game's icons from the pack's icon (a rounded square
with a gold border on transparent corners) into the site folder:

    icon-192.png, icon-512.png     the icon as it is, for launchers that show it whole
    icon-maskable-512.png          on the border's gold, small enough that the
                                   circle every launcher's mask keeps (80 % of
                                   the side) holds all of the picture
    apple-touch-icon.png           180 px, opaque (iOS puts black behind transparency)

    make_icons.py PACK_ICON SITE_DIR

Debian's python3-pil (python3-pil): run with the machine's own Python.
"""
import os
import sys

from PIL import Image

GOLD = (240, 190, 90, 255)  # the icon's border; the manifest's theme colour too
MASKABLE_SCALE = 0.72       # of the side: the picture's rounded corners are its border's gold
APPLE_SCALE = 0.9


def picture(icon):
    return icon.crop(icon.getbbox())


def whole(icon, side):
    return picture(icon).resize((side, side), Image.LANCZOS)


def on_gold(icon, side, scale):
    inner = round(side * scale)
    canvas = Image.new("RGBA", (side, side), GOLD)
    small = picture(icon).resize((inner, inner), Image.LANCZOS)
    at = (side - inner) // 2
    canvas.alpha_composite(small, (at, at))
    return canvas.convert("RGB")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    icon = Image.open(sys.argv[1]).convert("RGBA")
    site = sys.argv[2]
    icons = {
        "icon-192.png": whole(icon, 192),
        "icon-512.png": whole(icon, 512),
        "icon-maskable-512.png": on_gold(icon, 512, MASKABLE_SCALE),
        "apple-touch-icon.png": on_gold(icon, 180, APPLE_SCALE),
    }
    for name, image in icons.items():
        image.save(os.path.join(site, name), optimize=True)


if __name__ == "__main__":
    main()
