#!/usr/bin/env python3
"""Packs the asset pack for the page in packages split by need, each a .data
file and the .js that mounts it under /assets (Emscripten's file_packager),
and writes the site's listing of them into SITE_DIR/index.html, in place of
the line <!-- casolara-site --> (or of the listing a former run wrote):

    <script id="casolara-site" type="application/json">{"program": ..., "packages": [...]}</script>

The packages, in the order a new player needs them:

    start           what the title reads: fetched before the program starts
    menus           the room select, the loading screen, and what every later
                    screen reads (the coin panel and the pop-ups, the font, the
                    sounds, the rooms' shared pieces and particles)
    room1 … room5   a room's background, items and their thumbnails
    hidden-object   the hidden-object scene's own pieces (panel, hint numbers,
                    its particles and sounds)
    hidden1 …       a level's background and its thirty objects (scene and panel)

Each package names the screens that read one of its files ("screens": title,
room_select, loading, room1 … room5, hidden1 … hidden30): a screen starts only
once every package naming it is in. Which screen reads which file was found by
running the headless game with strace -e openat through each screen (the
title idle and tapped, room select, room 1 with a purchase and the coin
panel's pop-ups, a hidden-object level to its reward) and by the names the
screens' code asks for. A picture of a declared atlas is read with every other
one of it, so an atlas stays in one package (the room reads the hidden-object
pop-ups' atlas through its coin panel, the hidden-object scene the loading
screen's through its More button).

    package_assets.py PACK_DIR SITE_DIR
"""
import json
import os
import re
import shutil
import subprocess
import sys

FILE_PACKAGER = os.environ.get("FILE_PACKAGER", "/usr/share/emscripten/tools/file_packager.py")
MARKER = "<!-- casolara-site -->"
LISTING = re.compile(r'<script id="casolara-site" type="application/json">.*?</script>')

ROOMS = 5
LEVELS = 30
ROOM_KEYS = [f"room{n}" for n in range(1, ROOMS + 1)]
HIDDEN_KEYS = [f"hidden{n}" for n in range(1, LEVELS + 1)]
LATER_KEYS = ["room_select", "loading"] + ROOM_KEYS + HIDDEN_KEYS

# The title's files: its pictures and particles, the exit pop-up's atlas (its
# More button is one of them), the music started at launch, the entry sound
# and the sounds of its two buttons, which a tap plays at once.
START = re.compile(r"^(MS_.*\.png|Exit_.*\.png|LS_Particle.*|HO_Bg_Music\.mp3|Entry_SFX\.mp3|"
                   r"tapbutton\.mp3|HO_Tool_Complete\.mp3)$")
# What only the hidden-object scene reads besides its level's own files. Its
# panel is not here: it is on one atlas sheet with the hint button and the
# pop-ups, which a room may load first, and an atlas travels whole in one
# package ("menus").
HIDDEN_PIECES = re.compile(r"^(HO_Hint_Number_\d+\.png|HO_ToolSuccessShine\.plist|"
                           r"HO_hintparticle\.plist|HO_hint_sound\.mp3|HO_Tap_Object\.mp3|HO_cheer\.mp3|"
                           r"HO_well_done\.mp3|Transfer_Bg\.png)$")
# Files the game never reads: the page's icon goes beside the page instead.
NOT_READ = re.compile(r"^casolara-icon\.png$")


def room_pattern(n):
    return re.compile(rf"^Vel_{n}_Bg_Up\.png$|^Vel_(Use|Thumb)_{n}_\d+(_\d+)?\.png$")


def level_pattern(n):
    return re.compile(rf"^HO_bg_{n}\.png$|^HO_(Use|Panal)_Obj_{n}_\d+\.png$")


def package_table():
    """(name, pattern, screens) in the order a new player needs them; the
    first whose pattern matches takes a file, and "menus" (pattern None)
    takes every file no other names."""
    table = [("start", START, ["title"] + LATER_KEYS)]
    table += [(f"room{n}", room_pattern(n), [f"room{n}"]) for n in range(1, ROOMS + 1)]
    table.append(("hidden-object", HIDDEN_PIECES, HIDDEN_KEYS))
    table += [(f"hidden{n}", level_pattern(n), [f"hidden{n}"]) for n in range(1, LEVELS + 1)]
    menus = ("menus", None, LATER_KEYS)
    return [table[0], menus] + table[1:]


def group_files(names, table):
    grouped = {name: [] for name, _, _ in table}
    for file in names:
        if NOT_READ.search(file):
            continue
        owner = next((name for name, pattern, _ in table if pattern and pattern.search(file)), "menus")
        grouped[owner].append(file)
    return grouped


def stage(files, pack_dir, folder):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    for name in files:
        source = os.path.join(pack_dir, name)
        try:
            os.link(source, os.path.join(folder, name))
        except OSError:
            shutil.copy2(source, os.path.join(folder, name))


def make_package(name, files, pack_dir, site_dir):
    out_dir = os.path.join(site_dir, "packages")
    folder = os.path.join(site_dir, ".staging", name)
    stage(files, pack_dir, folder)
    data = os.path.join(out_dir, name + ".data")
    subprocess.run([sys.executable, FILE_PACKAGER, data, "--preload", folder + "@/assets",
                    "--js-output=" + os.path.join(out_dir, name + ".js"), "--no-node"],
                   check=True, stdout=subprocess.DEVNULL)
    return os.path.getsize(data)


def write_listing(site_dir, listing):
    page = os.path.join(site_dir, "index.html")
    with open(page) as source:
        text = source.read()
    line = ('<script id="casolara-site" type="application/json">' +
            json.dumps(listing, separators=(",", ":")).replace("</", "<\\/") + "</script>")
    if MARKER in text:
        text = text.replace(MARKER, line, 1)
    elif LISTING.search(text):
        text = LISTING.sub(lambda _: line, text, count=1)
    else:
        sys.exit(f"{page} has no line {MARKER} for the listing")
    with open(page, "w") as out:
        out.write(text)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    pack_dir, site_dir = sys.argv[1], sys.argv[2]
    names = sorted(n for n in os.listdir(pack_dir) if os.path.isfile(os.path.join(pack_dir, n)))
    if not names:
        sys.exit(f"no asset files in {pack_dir}")
    table = package_table()
    grouped = group_files(names, table)
    empty = [name for name, files in grouped.items() if not files]
    if empty:
        sys.exit("packages with no file: " + ", ".join(empty))

    # A former run's packages go: a package no longer made must not linger.
    out_dir = os.path.join(site_dir, "packages")
    os.makedirs(out_dir, exist_ok=True)
    for old in os.listdir(out_dir):
        if old.endswith((".js", ".data")):
            os.remove(os.path.join(out_dir, old))
    if os.path.isfile(os.path.join(site_dir, "packages.json")):
        os.remove(os.path.join(site_dir, "packages.json"))
    packages = []
    for name, _, screens in table:
        files = grouped[name]
        size = make_package(name, files, pack_dir, site_dir)
        packages.append({"name": name, "script": f"packages/{name}.js", "data": f"packages/{name}.data",
                         "bytes": size, "files": len(files), "screens": screens})
    shutil.rmtree(os.path.join(site_dir, ".staging"), ignore_errors=True)
    # The page's icon, beside it.
    icon = os.path.join(pack_dir, "casolara-icon.png")
    if os.path.isfile(icon):
        shutil.copyfile(icon, os.path.join(site_dir, "casolara-icon.png"))
    write_listing(site_dir, {"program": "casolara.js", "wasm": "casolara.wasm", "packages": packages})
    for entry in packages:
        print(f"{entry['name']}: {entry['files']} files, {entry['bytes']} bytes")


if __name__ == "__main__":
    main()
