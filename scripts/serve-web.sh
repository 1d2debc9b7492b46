#!/usr/bin/env bash
# Serves the web build (build/web) on this machine: http://localhost:PORT/
# Usage: scripts/serve-web.sh [PORT]    (8080 by default; builds it first if missing)
set -euo pipefail
cd "$(dirname "$0")/.."
port="${1:-8080}"
[[ "$port" =~ ^[0-9]+$ ]] || { echo "serve-web: the port is a number: $port" >&2; exit 2; }
if [ ! -f build/web/index.html ]; then
  [ -f build/default/assets/atlases/ui.png ] || cmake --workflow --preset default
  cmake --preset web && cmake --build --preset web
fi
echo "serve-web: http://localhost:$port/ (Ctrl-C stops it)"
# Only the page's own files, precompressed where the build made copies.
exec python3 -c '
import http.server, sys
sys.path.insert(0, "scripts")
import webserve
server = http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[1])), webserve.handler("build/web"))
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
' "$port"
