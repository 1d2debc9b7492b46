"""Serves a web build's page and nothing else from its folder: the files its
service worker lists (sw.js), and sw.js. A file with a precompressed copy
beside it (index.data.br, index.data.gz) is sent as that copy to a browser
that takes the encoding, with the page's own type."""
import http.server
import json
import os
import re

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
         ".data": "application/octet-stream", ".png": "image/png", ".webmanifest": "application/manifest+json",
         ".wav": "audio/wav", ".ogg": "audio/ogg"}


def page_files(folder):
    """The page's files, as its service worker names them (sw.js's FILES)."""
    try:
        text = open(os.path.join(folder, "sw.js"), encoding="utf-8").read()
        return set(json.loads(re.search(r"const FILES = (\[.*?\]);", text, re.S).group(1))) | {"sw.js"}
    except (OSError, AttributeError, ValueError):
        return {"index.html", "index.js", "index.wasm", "index.data"}


def handler(folder, quiet=False):
    files = page_files(folder)

    class Page(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            self.send(True)

        def do_HEAD(self):
            self.send(False)

        def send(self, body):
            name = self.path.split("?", 1)[0].split("#", 1)[0].lstrip("/") or "index.html"
            if name not in files:
                return self.send_error(404)
            path = os.path.join(folder, name)
            accepted = {e.split(";")[0].strip() for e in self.headers.get("Accept-Encoding", "").split(",")}
            encoding = None
            for enc, suffix in (("br", ".br"), ("gzip", ".gz")):
                if enc in accepted and os.path.isfile(path + suffix):
                    path, encoding = path + suffix, enc
                    break
            try:
                data = open(path, "rb").read()
                stat = os.stat(path)
            except OSError:
                return self.send_error(404)
            # A file asked again (the service worker's copy of what the page fetched) costs a 304.
            tag = '"%x-%x"' % (stat.st_mtime_ns, stat.st_size)
            same = tag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]
            self.send_response(304 if same else 200)
            self.send_header("ETag", tag)
            self.send_header("Vary", "Accept-Encoding")
            # Each visit asks again (a 304 costs little); the service worker keeps the offline copy.
            self.send_header("Cache-Control", "no-cache")
            if not same:
                self.send_header("Content-Type", TYPES.get(os.path.splitext(name)[1], "application/octet-stream"))
                self.send_header("Content-Length", str(len(data)))
                if encoding:
                    self.send_header("Content-Encoding", encoding)
            self.end_headers()
            if body and not same:
                self.wfile.write(data)

        def log_message(self, *args):
            if not quiet:
                super().log_message(*args)

    return Page
