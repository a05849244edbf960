#!/usr/bin/env python3
"""Packs the asset pack for the page: a few packages, each a .data file and
the .js that mounts it under /assets (Emscripten's file_packager), and
packages.json, which names them in the order the page fetches them.

The first package holds only what the title screen reads before the player
does anything (its pictures, the exit pop-up it opens on the back key, the
music it starts and its particles); the page fetches it before the program
starts. The rest follows once the first frame is shown: the other menus' files
(the room select, the loading screen, the font, the other sounds and
particles), then the rooms, then the hidden-object levels. The page holds all
input until every package is in, so nothing a tap or a key leads to can miss
its file.

    package_assets.py PACK_DIR SITE_DIR
"""
import json
import os
import re
import shutil
import subprocess
import sys

FILE_PACKAGER = os.environ.get("FILE_PACKAGER", "/usr/share/emscripten/tools/file_packager.py")

# (package, file-name pattern): the first that matches takes the file; the
# last package takes what none of the patterns names. "start" is what the
# headless game reads while it idles on the title (strace -e openat of
# `wait 10`): the title's pictures and particles, the exit pop-up's pictures,
# the music (the hidden-object one, started at launch) and the entry sound.
PACKAGES = [
    ("start", re.compile(r"^MS_.*\.png$|^Exit_.*\.png$|^LS_Particle.*$|^HO_Bg_Music\.mp3$|^Entry_SFX\.mp3$")),
    ("rooms", re.compile(r"^Vel_(Use|Thumb)_.*\.png$|^Vel_\d+_Bg_Up\.png$")),
    ("hidden-object", re.compile(r"^HO_.*\.png$")),
    ("menus", None),
]
# The order the page fetches them in.
ORDER = ["start", "menus", "rooms", "hidden-object"]


def package_of(name):
    for package, pattern in PACKAGES:
        if pattern is None or pattern.search(name):
            return package
    raise AssertionError("the last package takes every file")


def stage(files, pack_dir, folder):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    for name in files:
        source = os.path.join(pack_dir, name)
        try:
            os.link(source, os.path.join(folder, name))
        except OSError:
            shutil.copy2(source, os.path.join(folder, name))


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    pack_dir, site_dir = sys.argv[1], sys.argv[2]
    names = sorted(n for n in os.listdir(pack_dir) if os.path.isfile(os.path.join(pack_dir, n)))
    if not names:
        sys.exit(f"no asset files in {pack_dir}")
    grouped = {package: [] for package in ORDER}
    for name in names:
        grouped[package_of(name)].append(name)

    out_dir = os.path.join(site_dir, "packages")
    staging = os.path.join(site_dir, ".staging")
    os.makedirs(out_dir, exist_ok=True)
    listing = []
    for package in ORDER:
        files = grouped[package]
        folder = os.path.join(staging, package)
        stage(files, pack_dir, folder)
        data = os.path.join(out_dir, package + ".data")
        subprocess.run([sys.executable, FILE_PACKAGER, data, "--preload", folder + "@/assets",
                        "--js-output=" + os.path.join(out_dir, package + ".js"), "--no-node"],
                       check=True, stdout=subprocess.DEVNULL)
        listing.append({"name": package, "script": f"packages/{package}.js", "files": len(files),
                        "bytes": os.path.getsize(data)})
    shutil.rmtree(staging, ignore_errors=True)
    # The page's icon, beside it.
    icon = os.path.join(pack_dir, "casolara-icon.png")
    if os.path.isfile(icon):
        shutil.copyfile(icon, os.path.join(site_dir, "casolara-icon.png"))
    with open(os.path.join(site_dir, "packages.json"), "w") as out:
        json.dump(listing, out, indent=1)
        out.write("\n")
    for entry in listing:
        print(f"{entry['name']}: {entry['files']} files, {entry['bytes']} bytes")


if __name__ == "__main__":
    main()
