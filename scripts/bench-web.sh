#!/usr/bin/env bash
# Measures the web build (build/web) as a player's browser gets it:
#  - the download, each file as the server sends it (scripts/webserve.py: the
#    build's Brotli copy, else the file), and the total;
#  - the first frame: milliseconds from the navigation to the game's first drawn
#    frame, the median of RUNS cold visits (a fresh browser profile each);
#  - the same on a slow link (--link KBPS:LATENCY, 9000:40 unless told: 9 Mbps,
#    40 ms each way, Chromium's own network throttling, through playwright-core
#    as the browser test has it), with the bytes received before the first frame;
#  - the frame rate on the largest level while the play bot taps (taps every 0.12 s,
#    tiles flying): the gaps between animation frames, the game's own time in each
#    frame (stepping and drawing in the wasm) and, of that, the hand-over of its
#    batches to WebGL. SECONDS seconds are measured after a warm-up of 5 s (0: none).
# The page is served on a free port of this machine. Chromium runs headless with
# SwiftShader, its own software GL, or with --xvfb :N in a window on a virtual
# display of its own (started and stopped here) drawing through ANGLE on the
# display's GL (Mesa's llvmpipe, also software). Its window is a phone's,
# 412x915 CSS pixels at 2.625 device pixels each (the canvas's size in pixels is
# reported), or at --scale 1. The GL's work is not the game's: a rate under 60
# with a small game time is the software GL's.
# Usage: scripts/bench-web.sh [--runs RUNS] [--seconds SECONDS] [--level N] [--scale S] [--link KBPS:MS] [--xvfb :N] [BUILD_DIR]
#        (needs: scripts/setup.sh web and a web build; --xvfb: scripts/setup.sh bench)
set -euo pipefail
cd "$(dirname "$0")/.."
exec python3 - "$@" <<'EOF'
import argparse, atexit, csv, http.server, json, os, re, signal, statistics, subprocess, sys, tempfile, threading, time

sys.path.insert(0, "scripts")
import webserve  # noqa: E402


def largest_level(table="build/default/assets/data/levels.csv"):
    """The first level with the most tiles, then layers (from 0, as the game counts)."""
    try:
        rows = list(csv.DictReader(open(table)))
        return int(max(rows, key=lambda r: (int(r["tiles"]), int(r["layers"]), -int(r["level"])))["level"])
    except (OSError, KeyError, ValueError):
        return 384  # 300 tiles in 14 layers, as the shipped levels stand


parser = argparse.ArgumentParser(prog="bench-web.sh")
parser.add_argument("build", nargs="?", default="build/web")
parser.add_argument("--runs", type=int, default=5)
parser.add_argument("--seconds", type=float, default=10)
parser.add_argument("--level", type=int, default=None)
parser.add_argument("--scale", type=float, default=2.625)
parser.add_argument("--chromium", default="/usr/bin/chromium")
parser.add_argument("--link", default="9000:40", help="the slow link, KBPS:LATENCY_MS (0:0: none)")
parser.add_argument("--xvfb", metavar=":N", help="a display number for a virtual display of the bench's own")
args = parser.parse_args()
if args.xvfb and not re.fullmatch(r":\d+", args.xvfb):
    sys.exit(f"bench-web: --xvfb takes a display such as :74, not {args.xvfb}")
if not os.path.isfile(os.path.join(args.build, "index.html")):
    sys.exit(f"bench-web: no {args.build}/index.html; build the web preset first")
link = re.fullmatch(r"(\d+):(\d+)", args.link)
if not link:
    sys.exit(f"bench-web: --link takes KBPS:LATENCY_MS such as 9000:40, not {args.link}")
if not os.access(args.chromium, os.X_OK):
    sys.exit(f"bench-web: no Chromium at {args.chromium} (scripts/setup.sh web)")

print("download, as the server sends it (Brotli where the build made a copy):")
total_raw = total_sent = 0
for name in sorted(webserve.page_files(args.build)):
    path = os.path.join(args.build, name)
    if not os.path.isfile(path):
        continue
    raw = os.path.getsize(path)
    sent = os.path.getsize(path + ".br") if os.path.isfile(path + ".br") else raw
    total_raw += raw
    total_sent += sent
    print(f"  {name:<22} {raw / 1e6:7.2f} MB  sent {sent / 1e6:6.2f} MB")
print(f"  {'total':<22} {total_raw / 1e6:7.2f} MB  sent {total_sent / 1e6:6.2f} MB  (target: under 12 MB)")


display = None
if args.xvfb:
    display = subprocess.Popen(["Xvfb", args.xvfb, "-screen", "0", "1280x2560x24", "-nolisten", "tcp"],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    socket = f"/tmp/.X11-unix/X{args.xvfb[1:]}"
    for _ in range(100):
        if os.path.exists(socket) or display.poll() is not None:
            break
        time.sleep(0.1)
    if not os.path.exists(socket):
        sys.exit(f"bench-web: Xvfb {args.xvfb} did not start (is the display taken?)")
    atexit.register(display.kill)
mode = (["--use-gl=angle", "--use-angle=gl", "--ignore-gpu-blocklist"] if display else
        ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"])
environment = dict(os.environ, DISPLAY=args.xvfb) if display else None

server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), webserve.handler(args.build, quiet=True))
threading.Thread(target=server.serve_forever, daemon=True).start()
base = f"http://127.0.0.1:{server.server_address[1]}/index.html"


def visit(query, wanted, limit):
    """Opens the page in a fresh headless Chromium until a console line matches
    `wanted` (or `limit` seconds pass); the match, and every console line."""
    with tempfile.TemporaryDirectory(prefix=f"orvbench{os.getpid()}-", ignore_cleanup_errors=True) as profile:
        browser = subprocess.Popen(
            [args.chromium, *mode, "--no-sandbox", "--no-first-run", f"--user-data-dir={profile}", "--window-size=412,915",
             f"--force-device-scale-factor={args.scale}", "--autoplay-policy=no-user-gesture-required",
             "--enable-logging=stderr", "--v=0", base + query],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, env=environment, start_new_session=True)
        # The browser and its helper processes, in a group of their own.
        end = lambda: os.killpg(browser.pid, signal.SIGKILL)
        timer = threading.Timer(limit, end)
        timer.start()
        found, lines = None, []
        try:
            for line in browser.stderr:
                if ":CONSOLE" not in line:
                    continue
                lines.append(line.strip())
                found = re.search(wanted, line)
                if found:
                    break
        finally:
            timer.cancel()
            end()
            browser.wait()
        return found, lines


firsts = []
for _ in range(max(0, args.runs)):
    found, lines = visit("", r"first frame shown (\d+) ms", 60)
    if not found:
        print("bench-web: the page drew no first frame in 60 s:", *lines[-5:], sep="\n  ")
        sys.exit(1)
    firsts.append(int(found.group(1)))
if firsts:
    print(f"first frame after navigation: median {statistics.median(firsts):.0f} ms of {args.runs} cold visits "
          f"({min(firsts)}-{max(firsts)} ms; target: under 3000 ms)")

kbps, latency = int(link.group(1)), int(link.group(2))
if args.runs > 0 and kbps > 0:
    loader = subprocess.run(["node", "scripts/bench-web-load.mjs", base, str(args.runs), str(kbps), str(latency),
                             args.chromium, str(args.scale)], capture_output=True, text=True, timeout=150 * args.runs + 60)
    visits = [json.loads(line) for line in loader.stdout.splitlines() if line.startswith("{")]
    shown = [v for v in visits if v["firstFrameMs"] is not None]
    if loader.returncode != 0 or len(shown) != args.runs:
        print("bench-web: the throttled visits failed:", loader.stderr.strip()[-800:], sep="\n  ")
        sys.exit(1)
    print(f"first frame on a {kbps / 1000:g} Mbps link, {latency} ms each way: median "
          f"{statistics.median(v['firstFrameMs'] for v in shown):.0f} ms of {args.runs} cold visits "
          f"({min(v['firstFrameMs'] for v in shown)}-{max(v['firstFrameMs'] for v in shown)} ms; target: under 3000 ms); "
          f"received before it: {statistics.median(v['bytes'] for v in shown) / 1e6:.2f} MB (target: at most 1.5 MB)")

if args.seconds <= 0:
    sys.exit(0)
level = largest_level() if args.level is None else args.level
found, lines = visit(f"?autoplay={level}-{min(1999, level + 2)}&seed=1&bench={args.seconds}&warmup=5",
                     r"orv-frames (\{.*\})", args.seconds + 60)
if not found:
    print("bench-web: the page measured no frames:", *lines[-5:], sep="\n  ")
    sys.exit(1)
frames = json.loads(found.group(1))
gl = f"the display's GL on Xvfb {args.xvfb}" if display else "headless, SwiftShader"
print(f"level {level + 1} (from 0: {level}), the bot playing, {frames['seconds']} s, {gl}, canvas "
      f"{frames['canvas'][0]}x{frames['canvas'][1]} pixels: {frames['fps']} frames a second, {frames['late']} of "
      f"{frames['frames']} frames late (over 25 ms); wasm memory {frames['wasmMemoryMb']} MB")
for key, name in (("gapMs", "between animation frames"), ("gameMs", "game's time in a frame"),
                  ("glMs", "of that, handing to WebGL")):
    s = frames[key]
    print(f"  {name:<26} p50 {s['p50']:6.2f} ms  p95 {s['p95']:6.2f} ms  max {s['max']:6.2f} ms  mean {s['mean']:6.2f} ms")
server.shutdown()
EOF
