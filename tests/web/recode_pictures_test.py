#!/usr/bin/env python3
"""The page's copy of the pack on a small pack made here: a large opaque
picture goes as JPEG under its name and looks the same, a picture with any
transparency, a small one and a file that is no picture go as they are; a
second run leaves the copy untouched, and a changed or removed file is
followed.

    recode_pictures_test.py RECODE_PICTURES_PY
"""
import io
import os
import random
import subprocess
import sys
import tempfile
import unittest

from PIL import Image, ImageChops, ImageStat

RECODE = sys.argv.pop(1) if len(sys.argv) > 1 else None


def painting(width, height, seed):
    """An opaque picture as a background is: soft colour with fine grain, as PNG bytes."""
    rng = random.Random(seed)
    picture = Image.new("RGB", (width, height))
    picture.putdata([(min(255, x * 255 // width + rng.randrange(8)), min(255, y * 255 // height + rng.randrange(8)),
                      128 + rng.randrange(8)) for y in range(height) for x in range(width)])
    return picture


def png_bytes(picture):
    out = io.BytesIO()
    picture.save(out, "PNG")
    return out.getvalue()


class RecodePictures(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        root = self.tmp.name
        self.pack, self.copy, self.cache = (os.path.join(root, n) for n in ("pack", "web-pack", "recoded"))
        os.mkdir(self.pack)
        background = painting(320, 240, 1)
        with_hole = background.convert("RGBA")
        with_hole.putpixel((5, 5), (0, 0, 0, 254))
        self.files = {
            "HO_bg_1.png": png_bytes(background),
            "HO_item.png": png_bytes(with_hole),
            "small.png": png_bytes(painting(40, 30, 2)),
            "music.mp3": b"ID3" + bytes(range(256)) * 400,
        }
        self.assertGreater(len(self.files["HO_bg_1.png"]), 64 << 10)
        self.assertGreater(len(self.files["HO_item.png"]), 64 << 10)
        for name, data in self.files.items():
            self.write(name, data)

    def tearDown(self):
        self.tmp.cleanup()

    def write(self, name, data):
        with open(os.path.join(self.pack, name), "wb") as f:
            f.write(data)

    def run_recoder(self):
        subprocess.run([sys.executable, RECODE, self.pack, self.copy, self.cache], check=True,
                       stderr=subprocess.DEVNULL)

    def copied(self, name):
        with open(os.path.join(self.copy, name), "rb") as f:
            return f.read()

    def test_only_large_opaque_pictures_go_as_jpeg(self):
        self.run_recoder()
        jpeg = self.copied("HO_bg_1.png")
        self.assertTrue(jpeg.startswith(b"\xff\xd8\xff"))
        self.assertLessEqual(len(jpeg), len(self.files["HO_bg_1.png"]) * 2 / 3)
        original = Image.open(io.BytesIO(self.files["HO_bg_1.png"])).convert("RGB")
        recoded = Image.open(io.BytesIO(jpeg)).convert("RGB")
        self.assertEqual(recoded.size, original.size)
        mean = sum(ImageStat.Stat(ImageChops.difference(original, recoded)).mean) / 3
        self.assertLess(mean, 3)
        for name in ("HO_item.png", "small.png", "music.mp3"):
            with self.subTest(name=name):
                self.assertEqual(self.copied(name), self.files[name])
        self.assertEqual(sorted(os.listdir(self.copy)), sorted(self.files))

    def test_a_second_run_leaves_the_copy_and_follows_changes(self):
        self.run_recoder()
        times = {name: os.stat(os.path.join(self.copy, name)).st_mtime_ns for name in self.files}
        self.run_recoder()
        for name in self.files:
            with self.subTest(name=name):
                self.assertEqual(os.stat(os.path.join(self.copy, name)).st_mtime_ns, times[name])
        # The background given a transparent corner goes as PNG now; the small picture is gone.
        changed = Image.open(io.BytesIO(self.files["HO_bg_1.png"])).convert("RGBA")
        changed.putpixel((0, 0), (0, 0, 0, 0))
        self.write("HO_bg_1.png", png_bytes(changed))
        os.remove(os.path.join(self.pack, "small.png"))
        self.run_recoder()
        self.assertTrue(self.copied("HO_bg_1.png").startswith(b"\x89PNG"))
        self.assertFalse(os.path.exists(os.path.join(self.copy, "small.png")))


if __name__ == "__main__":
    if not RECODE:
        sys.exit(__doc__)
    unittest.main()
