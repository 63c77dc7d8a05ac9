#!/usr/bin/env python3
"""Puts the web page together beside the built game: copies the page's files (with the
game files' sizes in index.html, for the loading bar), writes the service worker with this
build's version and file list, writes a compressed copy of each file beside it (NAME.gz,
and NAME.br where Debian's brotli is installed) for tools/web/serve.py to send to browsers
that take them, and prints the download as it goes over the wire."""
import argparse
import gzip
import hashlib
import json
import pathlib
import shutil
import subprocess
import sys

GAME_FILES = ["snacksprint.js", "snacksprint.wasm", "snacksprint.data"]
LIMIT_BYTES = 10 * 1024 * 1024
SIZES_MARK = "{/*@SIZES@*/}"


def brotli_tool():
    return shutil.which("brotli")


def write_compressed(path, brotli):
    """NAME.gz (and NAME.br) beside NAME, kept only where smaller; returns the bytes a
    browser fetches for NAME at best with gzip and with Brotli."""
    data = path.read_bytes()
    sizes = {"stored": len(data)}
    for suffix, make in [(".gz", lambda: gzip.compress(data, compresslevel=9, mtime=0)),
                         (".br", (lambda: subprocess.run([brotli, "-q", "11", "-c", str(path)], check=True,
                                                         stdout=subprocess.PIPE).stdout) if brotli else None)]:
        copy = path.with_name(path.name + suffix)
        packed = make() if make else None
        if packed is not None and len(packed) < len(data):
            copy.write_bytes(packed)
            sizes[suffix] = len(packed)
        else:
            copy.unlink(missing_ok=True)
            sizes[suffix] = len(data)
    return sizes


def mb(n):
    return f"{n / 1048576:.2f} MB"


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
        if source.name not in ("sw.js", "index.html"):
            shutil.copyfile(source, out / source.name)
    sizes = {name: (out / name).stat().st_size for name in GAME_FILES}
    page = (args.page / "index.html").read_text()
    if SIZES_MARK not in page:
        sys.exit(f"assemble_page: {args.page / 'index.html'} has no {SIZES_MARK} for the file sizes")
    (out / "index.html").write_text(page.replace(SIZES_MARK, json.dumps(sizes)))
    icons = sorted(p.relative_to(out).as_posix() for p in (out / "icons").glob("*.png")) if (out / "icons").is_dir() else []
    files = ["./", "index.html", "manifest.webmanifest"] + GAME_FILES + icons
    digest = hashlib.sha256()
    for name in files[1:]:
        digest.update((out / name).read_bytes())
    worker = (args.page / "sw.js").read_text()
    worker = worker.replace("@VERSION@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(files))
    (out / "sw.js").write_text(worker)

    brotli = brotli_tool()
    totals = {"stored": 0, ".gz": 0, ".br": 0}
    wasm = {}
    for name in files[1:] + ["sw.js"]:
        sizes = write_compressed(out / name, brotli)
        for key in totals:
            totals[key] += sizes[key]
        if name == "snacksprint.wasm":
            wasm = sizes
    wire = totals[".br"] if brotli else totals[".gz"]
    how = "Brotli" if brotli else "gzip; no brotli installed"
    print(f"Web download: {mb(wire)} on the wire ({how}), {mb(totals['.gz'])} with gzip, {mb(totals['stored'])} "
          f"as stored (.wasm {mb(wasm['stored'])}, {mb(wasm['.br' if brotli else '.gz'])} on the wire); "
          f"limit {LIMIT_BYTES / 1048576:.0f} MB")
    (out / "download-size.txt").write_text(f"{wire}\n")
    if wire > LIMIT_BYTES:
        sys.exit("assemble_page: the download is over its limit")


if __name__ == "__main__":
    main()
