#!/usr/bin/env python3
"""Makes the page's copy of the asset pack in WEB_PACK_DIR: every file of
PACK_DIR as it is, but for the opaque pictures (PNG, every pixel's alpha 255)
of more than 64 KB, which travel as JPEG at quality 85 (colour at every
pixel) under the same name
when that makes them at least a third smaller. The game reads a picture by
its bytes, so the name stays; a picture with any transparency stays PNG (a
JPEG has no alpha).

Each picture is recoded once: the decision and the JPEG are kept in
CACHE_DIR by the PNG's content, and a file whose size and time did not change
since the last run, or whose copy is already what it would be, is left as it
is in WEB_PACK_DIR (so its time, which the packing's stamp reads, stays too). Prints what the copy saves.

    recode_pictures.py PACK_DIR WEB_PACK_DIR CACHE_DIR
"""
import hashlib
import io
import json
import os
import sys

from PIL import Image

SMALLEST = 64 << 10
QUALITY = 85
# Colour kept at every pixel (4:4:4): halved colour (4:2:0, a third fewer bytes)
# moved the hidden-object level's picture to a mean difference of 1.8 of the
# browser test's 2 from the desktop's; whole colour keeps it to about 1.2.
SUBSAMPLING = 0
# The JPEG is kept only when at most this share of the PNG's bytes.
MOST_SHARE = 2 / 3
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
# What a cached decision depends on besides the PNG's bytes.
SETTINGS = (f"quality {QUALITY}, subsampling {SUBSAMPLING}, baseline, optimized, "
            f"at most {MOST_SHARE:.4f} of the PNG")


def recoded_jpeg(png):
    """The JPEG for a PNG's bytes, or None when it keeps its PNG form."""
    if len(png) <= SMALLEST or not png.startswith(PNG_SIGNATURE):
        return None
    with Image.open(io.BytesIO(png)) as picture:
        rgba = picture.convert("RGBA")
    if rgba.getextrema()[3] != (255, 255):
        return None
    out = io.BytesIO()
    rgba.convert("RGB").save(out, "JPEG", quality=QUALITY, subsampling=SUBSAMPLING, optimize=True)
    jpeg = out.getvalue()
    return jpeg if len(jpeg) <= len(png) * MOST_SHARE else None


def cached_form(png, cache_dir):
    """The bytes the picture travels as, decided once per content."""
    key = hashlib.sha256(SETTINGS.encode() + png).hexdigest()
    jpeg_path = os.path.join(cache_dir, key + ".jpg")
    stays_path = os.path.join(cache_dir, key + ".png-stays")
    if os.path.exists(jpeg_path):
        with open(jpeg_path, "rb") as f:
            return f.read()
    if os.path.exists(stays_path):
        return None
    jpeg = recoded_jpeg(png)
    path = jpeg_path if jpeg is not None else stays_path
    with open(path + ".new", "wb") as f:
        f.write(jpeg or b"")
    os.replace(path + ".new", path)
    return jpeg


def same_bytes(path, bytes_):
    """True when the file at `path` already holds `bytes_` (a pack drawn again
    leaves its copy, and so the packages, as they were)."""
    try:
        if os.path.getsize(path) != len(bytes_):
            return False
        with open(path, "rb") as f:
            return f.read() == bytes_
    except OSError:
        return False


def source_key(path):
    status = os.stat(path)
    return [status.st_size, status.st_mtime_ns]


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    pack_dir, web_dir, cache_dir = sys.argv[1:]
    os.makedirs(web_dir, exist_ok=True)
    os.makedirs(cache_dir, exist_ok=True)
    listing_path = web_dir.rstrip("/") + ".listing.json"
    try:
        with open(listing_path) as f:
            listing = json.load(f)
    except (OSError, ValueError):
        listing = {}
    if listing.get("settings") != SETTINGS:
        listing = {"settings": SETTINGS, "files": {}}
    before = listing["files"]
    after = {}
    names = sorted(
        os.path.relpath(os.path.join(root, name), pack_dir)
        for root, _, files in os.walk(pack_dir) for name in files)
    for name in names:
        source, target = os.path.join(pack_dir, name), os.path.join(web_dir, name)
        key = source_key(source)
        entry = before.get(name)
        if entry and entry["source"] == key and os.path.exists(target) and \
                source_key(target) == entry["target"]:
            after[name] = entry
            continue
        with open(source, "rb") as f:
            bytes_ = f.read()
        jpeg = cached_form(bytes_, cache_dir)
        sent = jpeg if jpeg is not None else bytes_
        if not same_bytes(target, sent):
            os.makedirs(os.path.dirname(target), exist_ok=True)
            with open(target + ".new", "wb") as f:
                f.write(sent)
            os.replace(target + ".new", target)
        after[name] = {"source": key, "target": source_key(target), "png": len(bytes_),
                       "sent": len(sent)}
    # Files gone from the pack go from the copy too.
    for root, _, files in os.walk(web_dir):
        for name in files:
            relative = os.path.relpath(os.path.join(root, name), web_dir)
            if relative not in after:
                os.remove(os.path.join(root, name))
    listing["files"] = after
    with open(listing_path + ".new", "w") as f:
        json.dump(listing, f)
    os.replace(listing_path + ".new", listing_path)
    recoded = [e for e in after.values() if e["sent"] != e["png"]]
    saved = sum(e["png"] - e["sent"] for e in recoded)
    print(f"{len(recoded)} opaque pictures travel as JPEG: {saved} bytes fewer", file=sys.stderr)


if __name__ == "__main__":
    main()
