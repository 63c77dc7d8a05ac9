#!/usr/bin/env python3
"""Puts the web page together beside the built game: copies the page's files, writes the
service worker with this build's version and file list, and reports the download size
(what a browser fetches, compressed as a server would send it)."""
import argparse
import gzip
import hashlib
import json
import pathlib
import shutil
import sys

GAME_FILES = ["snacksprint.js", "snacksprint.wasm", "snacksprint.data"]
LIMIT_BYTES = 10 * 1024 * 1024


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", required=True, type=pathlib.Path)
    parser.add_argument("--out", required=True, type=pathlib.Path)
    args = parser.parse_args()
    out = args.out
    for name in GAME_FILES:
        if not (out / name).is_file():
            sys.exit(f"assemble_page: {out / name} is missing; build the snacksprint target first")
    for source in sorted(args.page.iterdir()):
        if source.name != "sw.js":
            shutil.copyfile(source, out / source.name)
    icons = sorted(p.relative_to(out).as_posix() for p in (out / "icons").glob("*.png")) if (out / "icons").is_dir() else []
    files = ["./", "index.html", "manifest.webmanifest"] + GAME_FILES + icons
    digest = hashlib.sha256()
    for name in files[1:]:
        digest.update((out / name).read_bytes())
    worker = (args.page / "sw.js").read_text()
    worker = worker.replace("@VERSION@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(files))
    (out / "sw.js").write_text(worker)

    total = 0
    for name in files[1:] + ["sw.js"]:
        total += len(gzip.compress((out / name).read_bytes(), compresslevel=9))
    print(f"Web download: {total / 1048576:.2f} MB compressed (gzip), limit {LIMIT_BYTES / 1048576:.0f} MB")
    (out / "download-size.txt").write_text(f"{total}\n")
    if total > LIMIT_BYTES:
        sys.exit("assemble_page: the download is over its limit")


if __name__ == "__main__":
    main()
