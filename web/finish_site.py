#!/usr/bin/env python3
"""Makes the page's folder a site that a browser fetches once: every file but
the page (index.html), the web app manifest and the service worker gets a name
that changes with its content (casolara.js -> casolara.<hash>.js), so that a
server may tell browsers to keep it for a year; the page's listing, its src and
href attributes, the packages' own scripts and the manifest's icons are
rewritten to match. Then the service worker gets its precache list and its
version, and each file worth it a brotli (.br) and a gzip (.gz) copy beside it,
for servers that send the copy when the browser accepts it.

The folder must hold the page with its listing (the script element
"casolara-site", written by package_assets.py); the folder is changed in
place, so finish a copy of the build's folder, once.

    finish_site.py SITE [--cache DIR]    DIR keeps compressed copies by content
                                         between runs (brotli at its best is slow)
"""
import gzip
import hashlib
import html
import json
import os
import re
import subprocess
import sys

PAGE = "index.html"
MANIFEST = "manifest.webmanifest"
WORKER = "sw.js"
UNHASHED = {PAGE, MANIFEST, WORKER}
HASH_LENGTH = 12
# What may be worth compressing; a copy is kept only when it saves this share.
COMPRESSIBLE = {".js", ".wasm", ".data", ".html", ".webmanifest", ".json", ".txt", ".css", ".svg"}
KEEP_WHEN_SAVING = 0.05

LISTING = re.compile(r'(<script id="casolara-site" type="application/json">)(.*?)(</script>)', re.S)
ATTRIBUTE = re.compile(r'\b(src|href)="([^"?#:]+)"')
PRECACHE = "/* casolara-precache */ null"


def digest(data):
    return hashlib.sha256(data).hexdigest()[:HASH_LENGTH]


def hashed_name(path, data):
    stem, ext = os.path.splitext(path)
    return f"{stem}.{digest(data)}{ext}"


def read(site, rel):
    with open(os.path.join(site, rel), "rb") as f:
        return f.read()


def write(site, rel, data):
    # A new file, never one written through: the folder may share files (links) with the build's.
    path = os.path.join(site, rel)
    os.replace(write_temp(path, data), path)


def write_temp(path, data):
    temp = path + ".new"
    with open(temp, "wb") as f:
        f.write(data)
    return temp


def site_files(site):
    """Every file of the site, relative and with '/', but hidden ones and compressed copies."""
    files = []
    for folder, dirs, names in os.walk(site):
        dirs[:] = sorted(d for d in dirs if not d.startswith("."))
        for name in sorted(names):
            if name.startswith(".") or name.endswith((".br", ".gz")):
                continue
            files.append(os.path.relpath(os.path.join(folder, name), site).replace(os.sep, "/"))
    return files


def rename(site, rel, renamed):
    data = read(site, rel)
    new = hashed_name(rel, data)
    os.rename(os.path.join(site, rel), os.path.join(site, new))
    renamed[rel] = new
    return new


def replace_names(text, renamed):
    """Each old basename of `renamed` as a whole word in `text` replaced by the new one."""
    for old, new in renamed.items():
        pattern = r"(?<![\w.-])" + re.escape(os.path.basename(old)) + r"(?![\w.-])"
        text = re.sub(pattern, os.path.basename(new).replace("\\", "\\\\"), text)
    return text


def read_listing(page):
    match = LISTING.search(page)
    if not match:
        sys.exit(f"{PAGE} holds no listing (<script id=\"casolara-site\">): run package_assets.py first")
    return json.loads(match.group(2))


def hash_files(site, listing):
    """Renames every file but the unhashed ones; returns {old: new}. The packages'
    data first: their scripts name them, so a script's hash covers its data's."""
    renamed = {}
    files = [f for f in site_files(site) if f not in UNHASHED]
    for package in listing["packages"]:
        rename(site, package["data"], renamed)
    for package in listing["packages"]:
        script = package["script"]
        text = read(site, script).decode("utf-8")
        data = {package["data"]: renamed[package["data"]]}
        write(site, script, replace_names(text, data).encode("utf-8"))
    for rel in files:
        if rel not in renamed:
            rename(site, rel, renamed)
    return renamed


def rename_listing(listing, renamed):
    listing = dict(listing)
    for key in ("program", "wasm"):
        listing[key] = renamed[listing[key]]
    listing["packages"] = [dict(p, script=renamed[p["script"]], data=renamed[p["data"]])
                           for p in listing["packages"]]
    return listing


def rewrite_page(page, listing, renamed, version):
    def attribute(match):
        return f'{match.group(1)}="{renamed.get(html.unescape(match.group(2)), match.group(2))}"'

    match = LISTING.search(page)
    before, after = page[:match.start()], page[match.end():]
    before, after = ATTRIBUTE.sub(attribute, before), ATTRIBUTE.sub(attribute, after)
    # "</" inside the JSON would end the script element early.
    text = json.dumps(listing, separators=(",", ":")).replace("</", "<\\/")
    page = before + match.group(1) + text + match.group(3) + after
    meta = f'<meta name="casolara-version" content="{version}">'
    charset = '<meta charset="utf-8">'
    if charset in page:
        return page.replace(charset, charset + "\n" + meta, 1)
    return page.replace("<head>", "<head>\n" + meta, 1)


def rewrite_manifest(site, renamed):
    if not os.path.isfile(os.path.join(site, MANIFEST)):
        return
    manifest = json.loads(read(site, MANIFEST))
    for icon in manifest.get("icons", []):
        icon["src"] = renamed.get(icon["src"], icon["src"])
    write(site, MANIFEST, (json.dumps(manifest, indent=1) + "\n").encode("utf-8"))


def page_references(page):
    return [html.unescape(m.group(2)) for m in ATTRIBUTE.finditer(page)]


def precache_list(site, listing, page):
    """[{url, revision, install}] for every file the service worker may keep.
    It fetches the install ones when it installs: the page and what it links,
    the program and the first package; the rest as the page asks for them."""
    first = listing["packages"][0]
    install = {PAGE, listing["program"], listing["wasm"], first["script"], first["data"]}
    install.update(r for r in page_references(page) if os.path.isfile(os.path.join(site, r)))
    entries = []
    for rel in site_files(site):
        if rel == WORKER:
            continue
        stem = os.path.splitext(rel)[0]
        looks_hashed = re.search(r"\.[0-9a-f]{%d}$" % HASH_LENGTH, stem)
        revision = looks_hashed.group(0)[1:] if looks_hashed else digest(read(site, rel))
        entries.append({"url": rel, "revision": revision, "install": rel in install})
    return entries


def write_worker(site, entries, version):
    if not os.path.isfile(os.path.join(site, WORKER)):
        return
    text = read(site, WORKER).decode("utf-8")
    if PRECACHE not in text:
        sys.exit(f"{WORKER} has no place for its list ({PRECACHE})")
    precache = {"version": version, "files": entries}
    write(site, WORKER, text.replace(PRECACHE, json.dumps(precache, indent=0), 1).encode("utf-8"))


def brotli(data):
    done = subprocess.run(["brotli", "--best", "--stdout", "-"], input=data, capture_output=True, check=True)
    return done.stdout


def compress(site, cache):
    """Writes NAME.br and NAME.gz beside each compressible file that they make
    smaller enough. The cache keeps this run's copies only."""
    kept = 0
    used = set()
    for rel in site_files(site):
        if os.path.splitext(rel)[1] not in COMPRESSIBLE:
            continue
        data = read(site, rel)
        # gzip first: where it saves too little (pictures, sounds) brotli at its best is not tried.
        for suffix, squeeze in ((".gz", lambda d: gzip.compress(d, 9, mtime=0)), (".br", brotli)):
            cached = os.path.join(cache, digest(data) + suffix) if cache else None
            used.add(cached)
            if cached and os.path.isfile(cached):
                with open(cached, "rb") as f:
                    small = f.read()
            else:
                small = squeeze(data)
                if cached:
                    os.replace(write_temp(cached, small), cached)
            if len(small) > len(data) * (1 - KEEP_WHEN_SAVING):
                break
            write(site, rel + suffix, small)
            kept += 1
    if cache:
        for name in os.listdir(cache):
            if os.path.join(cache, name) not in used:
                os.remove(os.path.join(cache, name))
    return kept


def finish(site, cache=None):
    page = read(site, PAGE).decode("utf-8")
    listing = read_listing(page)
    renamed = hash_files(site, listing)
    rewrite_manifest(site, renamed)
    listing = rename_listing(listing, renamed)
    # The version names the whole set: every hashed name and the manifest.
    names = sorted(renamed.values()) + [digest(read(site, MANIFEST)) if os.path.isfile(os.path.join(site, MANIFEST)) else ""]
    version = digest("\n".join(names).encode("utf-8"))
    page = rewrite_page(page, listing, renamed, version)
    write(site, PAGE, page.encode("utf-8"))
    entries = precache_list(site, listing, page)
    write_worker(site, entries, version)
    if cache:
        os.makedirs(cache, exist_ok=True)
    kept = compress(site, cache)
    return version, len(renamed), kept


def main(argv):
    args = argv[1:]
    cache = None
    if len(args) == 3 and args[1] == "--cache":
        cache = args[2]
        args = args[:1]
    if len(args) != 1:
        sys.exit(__doc__)
    version, hashed, kept = finish(args[0], cache)
    print(f"site version {version}: {hashed} files named by their content, {kept} compressed copies")


if __name__ == "__main__":
    main(sys.argv)
