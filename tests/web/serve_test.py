"""The page's server (scripts/webserve.py, behind scripts/serve-web.sh) on a
web build: the page's own files and nothing else from the build folder, each
precompressed copy with its encoding and the page's type.
   python3 serve_test.py BUILD_DIR"""
import http.client
import http.server
import os
import sys
import threading

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "scripts"))
import webserve  # noqa: E402

build = sys.argv[1]
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), webserve.handler(build, quiet=True))
threading.Thread(target=server.serve_forever, daemon=True).start()


def get(path, encodings="", tag=None):
    connection = http.client.HTTPConnection("127.0.0.1", server.server_address[1])
    connection.request("GET", path, headers={"Accept-Encoding": encodings, **({"If-None-Match": tag} if tag else {})})
    response = connection.getresponse()
    return response.status, response.getheader("Content-Type"), response.getheader("Content-Encoding"), response.read(), \
        response.getheader("ETag")


failed = 0
cases = [
    ("/", 200), ("/index.html?level=3", 200), ("/index.wasm", 200), ("/sw.js", 200), ("/manifest.webmanifest", 200),
    ("/CMakeCache.txt", 404), ("/compile_commands.json", 404), ("/build.ninja", 404), ("/test/index.html", 404),
    ("/../CMakeLists.txt", 404), ("/%2e%2e/CMakeLists.txt", 404),
    ("/assets/atlases/tiles.png", 200), ("/assets/atlases/ui.png", 404),  # fetched late; packed in the bundle
]
for path, status in cases:
    got = get(path)[0]
    if got != status:
        print(f"serve: {path}: {got}, not {status}")
        failed += 1
# Each encoding the browser takes, where the build made the copy; the plain file otherwise.
for name, kind in (("index.data", "application/octet-stream"), ("index.js", "text/javascript")):
    for encodings, suffix, encoding in (("br, gzip", ".br", "br"), ("gzip", ".gz", "gzip"), ("", "", None)):
        if suffix and not os.path.isfile(os.path.join(build, name + suffix)):
            print(f"serve: the build has no {name + suffix}")
            failed += 1
            continue
        status, got_kind, got_encoding, body, _ = get("/" + name, encodings)
        if (status, got_kind, got_encoding) != (200, kind, encoding) or body != open(os.path.join(build, name + suffix), "rb").read():
            print(f"serve: {name} for '{encodings}': {status} {got_kind} {got_encoding}, {len(body)} bytes")
            failed += 1
# Asked again with the tag it was sent with, an unchanged file costs a 304 and no body; another tag, the file.
tag = get("/index.wasm", "br")[4]
for sent, status in ((tag, 304), ('"other"', 200)):
    got, body = (lambda r: (r[0], r[3]))(get("/index.wasm", "br", sent))
    if got != status or (status == 304) != (body == b""):
        print(f"serve: index.wasm asked again with {sent}: {got}, {len(body)} bytes")
        failed += 1
server.shutdown()
print(f"serve: {len(cases)} addresses and the encodings, {failed} failed")
sys.exit(1 if failed else 0)
