#!/usr/bin/env python3
"""The site's finishing step on a small site made here: names that follow the
content, every reference rewritten to them (the page's listing and attributes,
a package's own script, the manifest's icons), the service worker's list, and
compressed copies that hold the same bytes.

    finish_site_test.py FINISH_SITE_PY
"""
import gzip
import hashlib
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

FINISH = sys.argv.pop(1) if len(sys.argv) > 1 else None

PAGE = """<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<link rel="manifest" href="manifest.webmanifest">
<link rel="icon" href="icon-192.png">
<script src="install.js" defer></script>
</head>
<body>
<!-- casolara-site -->
<script src="page.js"></script>
<a href="https://example.org/page.js">elsewhere</a>
</body>
</html>
"""
LISTING = {
    "program": "casolara.js", "wasm": "casolara.wasm",
    "packages": [
        {"name": "start", "script": "packages/start.js", "data": "packages/start.data", "bytes": 4, "files": 1,
         "screens": ["title"]},
        {"name": "menus", "script": "packages/menus.js", "data": "packages/menus.data", "bytes": 4, "files": 1,
         "screens": ["room_select"]},
    ],
}
WORKER = "'use strict';\nconst PRECACHE = /* casolara-precache */ null;\n"


def package_script(name):
    # What file_packager writes: the data's build path and its base name.
    return (f"var PACKAGE_NAME = '/build/site/packages/{name}.data';\n"
            f"var REMOTE_PACKAGE_BASE = '{name}.data';\n// not {name}.datum nor x{name}.data\n") * 40


def make_site(folder, page_js="console.log('page');\n", menus_data=b"menus" * 400):
    files = {
        "index.html": PAGE.replace("<!-- casolara-site -->", '<script id="casolara-site" type="application/json">'
                                   + json.dumps(LISTING) + "</script>"),
        "page.js": page_js * 50,
        "install.js": "// registers\n" * 50,
        "casolara.js": "var Module;\n" * 300,
        "casolara.wasm": b"\0asm" + bytes(4000),
        "packages/start.js": package_script("start"),
        "packages/start.data": os.urandom(3000),
        "packages/menus.js": package_script("menus"),
        "packages/menus.data": menus_data,
        "icon-192.png": b"\x89PNG" + bytes(range(256)) * 2,
        "manifest.webmanifest": json.dumps({"name": "Casolara", "icons": [{"src": "icon-192.png"}]}),
        "sw.js": WORKER,
        "packages/.pack-stamp": "stamp\n",
    }
    for rel, content in files.items():
        path = os.path.join(folder, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(content if isinstance(content, bytes) else content.encode())


def finish(folder):
    subprocess.run([sys.executable, FINISH, folder, "--cache", folder + "-cache"], check=True, capture_output=True)


def read(folder, rel):
    with open(os.path.join(folder, rel), "rb") as f:
        return f.read()


def listing_of(folder):
    page = read(folder, "index.html").decode()
    return json.loads(re.search(r'<script id="casolara-site" type="application/json">(.*?)</script>', page).group(1))


def worker_list(folder):
    text = read(folder, "sw.js").decode()
    return json.loads(re.search(r"const PRECACHE = (\{.*?\n\});", text, re.S).group(1))


def all_files(folder):
    return sorted(os.path.relpath(os.path.join(d, n), folder) for d, _, names in os.walk(folder) for n in names)


class FinishSite(unittest.TestCase):
    def setUp(self):
        self.temp = tempfile.TemporaryDirectory()
        self.site = os.path.join(self.temp.name, "site")
        make_site(self.site)
        finish(self.site)

    def tearDown(self):
        self.temp.cleanup()

    def test_every_file_but_page_manifest_and_worker_is_named_by_its_content(self):
        hashed = re.compile(r"\.[0-9a-f]{12}\.[a-z]+$")
        kept = {"index.html", "manifest.webmanifest", "sw.js", "packages/.pack-stamp"}
        for rel in all_files(self.site):
            if rel.endswith((".br", ".gz")):
                rel = rel[:-3]
            if rel in kept:
                continue
            self.assertRegex(rel, hashed)
            # The name's hash is its content's: a file's bytes can be checked against its name.
            self.assertEqual(hashlib.sha256(read(self.site, rel)).hexdigest()[:12], hashed.search(rel).group(0)[1:13])

    def test_the_page_and_the_packages_name_the_new_files(self):
        page = read(self.site, "index.html").decode()
        listing = listing_of(self.site)
        names = [listing["program"], listing["wasm"]] + [p[k] for p in listing["packages"] for k in ("script", "data")]
        for rel in names + re.findall(r'(?:src|href)="([^":]+)"', page):
            self.assertTrue(os.path.isfile(os.path.join(self.site, rel)), rel)
        self.assertIn('href="https://example.org/page.js"', page)  # not ours: left alone
        self.assertEqual([p["screens"] for p in listing["packages"]], [["title"], ["room_select"]])
        start = listing["packages"][0]
        script = read(self.site, start["script"]).decode()
        data = os.path.basename(start["data"])
        self.assertIn(f"REMOTE_PACKAGE_BASE = '{data}'", script)
        self.assertIn(f"/build/site/packages/{data}'", script)
        self.assertIn("not start.datum nor xstart.data", script)
        self.assertNotIn("'start.data'", script)
        manifest = json.loads(read(self.site, "manifest.webmanifest"))
        self.assertTrue(os.path.isfile(os.path.join(self.site, manifest["icons"][0]["src"])))

    def test_the_worker_lists_every_file_and_installs_what_a_start_needs(self):
        precache = worker_list(self.site)
        page = read(self.site, "index.html").decode()
        self.assertIn(f'<meta name="casolara-version" content="{precache["version"]}">', page)
        listed = {f["url"]: f for f in precache["files"]}
        served = {r for r in all_files(self.site) if not r.endswith((".br", ".gz")) and not os.path.basename(r).startswith(".")}
        self.assertEqual(set(listed), served - {"sw.js"})
        listing = listing_of(self.site)
        start, menus = listing["packages"]
        install = {u for u, f in listed.items() if f["install"]}
        for rel in ("index.html", listing["program"], listing["wasm"], start["script"], start["data"]):
            self.assertIn(rel, install)
        self.assertNotIn(menus["data"], install)
        self.assertNotIn(menus["script"], install)

    def test_compressed_copies_hold_the_same_bytes_and_only_where_they_pay(self):
        listing = listing_of(self.site)
        for rel in ("index.html", listing["program"], listing["wasm"], listing["packages"][1]["data"]):
            data = read(self.site, rel)
            self.assertEqual(gzip.decompress(read(self.site, rel + ".gz")), data)
            unbrotli = subprocess.run(["brotli", "-d", "-c", os.path.join(self.site, rel + ".br")],
                                      capture_output=True, check=True).stdout
            self.assertEqual(unbrotli, data)
        # Random bytes do not compress: no copy beside them, and none beside a picture.
        start_data = listing["packages"][0]["data"]
        self.assertFalse(os.path.exists(os.path.join(self.site, start_data + ".gz")))
        icons = [r for r in all_files(self.site) if "icon-192" in r]
        self.assertEqual(len(icons), 1)

    def test_a_changed_file_changes_its_name_the_version_and_nothing_it_does_not_reach(self):
        second = os.path.join(self.temp.name, "second")
        make_site(second, page_js="console.log('page, again');\n", menus_data=read(self.site, listing_of(self.site)["packages"][1]["data"]))
        # The same random start data as the first site, so only page.js differs.
        start = listing_of(self.site)["packages"][0]["data"]
        with open(os.path.join(second, "packages/start.data"), "wb") as f:
            f.write(read(self.site, start))
        finish(second)
        one, two = worker_list(self.site), worker_list(second)
        self.assertNotEqual(one["version"], two["version"])
        urls = lambda p: {f["url"] for f in p["files"]}
        changed = urls(one) ^ urls(two)
        self.assertEqual(sorted(os.path.basename(u).split(".")[0] for u in changed), ["page", "page"])


if __name__ == "__main__":
    if not FINISH:
        sys.exit(__doc__)
    unittest.main()
