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
# Only the page and what it loads, from the build folder alone.
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web
