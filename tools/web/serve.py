#!/usr/bin/env python3
"""Serves the web build as static files, with the types a browser wants for WebAssembly
and the manifest, and without caching so a rebuilt game is picked up at once. Where the
build wrote a compressed copy beside a file (NAME.br, NAME.gz) and the browser accepts that
coding, the copy is sent with its Content-Encoding, Brotli first."""
import argparse
import functools
import http.server
import os

CODINGS = [("br", ".br"), ("gzip", ".gz")]  # in the order of preference


def accepted_codings(header):
    """The codings an Accept-Encoding header takes ("gzip, deflate, br;q=0.5" -> gzip,
    deflate, br); a q of 0 refuses one."""
    taken = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        q = 1.0
        for param in params.split(";"):
            key, _, value = param.strip().partition("=")
            if key == "q":
                try:
                    q = float(value)
                except ValueError:
                    q = 0.0
        if name and q > 0:
            taken.add(name.strip().lower())
    return taken


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".webmanifest": "application/manifest+json",
        ".data": "application/octet-stream",
    }

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split("?", 1)[0].endswith("/"):
            path = os.path.join(path, "index.html")
        if os.path.isfile(path):
            taken = accepted_codings(self.headers.get("Accept-Encoding"))
            for coding, suffix in CODINGS:
                if coding in taken and os.path.isfile(path + suffix):
                    return self.send_compressed(path, path + suffix, coding)
        return super().send_head()

    def send_compressed(self, path, copy, coding):
        f = open(copy, "rb")
        try:
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Encoding", coding)
            self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return f
        except Exception:
            f.close()
            raise

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        if self.server.verbose:
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dir", default="build/web")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--quiet", action="store_true")
    args = parser.parse_args()
    handler = functools.partial(Handler, directory=args.dir)
    with http.server.ThreadingHTTPServer((args.host, args.port), handler) as server:
        server.verbose = not args.quiet
        print(f"Serving {args.dir} on http://{args.host}:{server.server_address[1]}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
