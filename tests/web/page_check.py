#!/usr/bin/env python3
"""The web build's page in a headless Chromium: it starts without a console
error, and its home screen matches the desktop's (within a tolerance for the
two text rasterizers and the turning light)."""
import argparse
import functools
import http.server
import os
import subprocess
import sys
import tempfile
import threading

from PIL import Image, ImageChops, ImageStat

WIDTH, HEIGHT = 450, 800
# Mean difference per channel (of 255), and the share of pixels off by more than a quarter.
MAX_MEAN = 6.0
MAX_OFF_SHARE = 0.03


def serve(folder):
    class Quiet(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

    handler = functools.partial(Quiet, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def page_shot(chromium, url, out, profile):
    run = subprocess.run(
        [chromium, "--headless=new", "--no-sandbox", "--no-first-run", f"--user-data-dir={profile}",
         "--use-angle=swiftshader", "--enable-unsafe-swiftshader", f"--window-size={WIDTH},{HEIGHT}",
         "--virtual-time-budget=10000", "--enable-logging=stderr", "--v=0", f"--screenshot={out}", url],
        capture_output=True, text=True, timeout=120)
    return [line for line in run.stderr.splitlines() if ":CONSOLE" in line]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", required=True, help="the web build's folder (index.html)")
    parser.add_argument("--desktop", required=True, help="the desktop build's orvtiles")
    parser.add_argument("--chromium", default="/usr/bin/chromium")
    args = parser.parse_args()
    if not os.access(args.chromium, os.X_OK):
        print(f"page_check: no Chromium at {args.chromium} (scripts/setup.sh web)")
        return 1
    with tempfile.TemporaryDirectory(prefix=f"orvweb{os.getpid()}-") as scratch:
        server = serve(args.page)
        page_png, desk_png = os.path.join(scratch, "page.png"), os.path.join(scratch, "desktop.png")
        console = page_shot(args.chromium, f"http://127.0.0.1:{server.server_address[1]}/index.html", page_png,
                            os.path.join(scratch, "profile"))
        server.shutdown()
        failed = False
        bad = [l for l in console if "[error]" in l or "Uncaught" in l or "Aborted" in l or "exception" in l]
        for line in bad:
            print("page_check: console:", line)
            failed = True
        if not any("op\":\"AppHideSplash" in l for l in console):
            print("page_check: the game never started in the page")
            failed = True
        subprocess.run([args.desktop, "--headless", "--frames", "60", "--size", f"{WIDTH}x{HEIGHT}",
                        "--screenshot", desk_png, "--data-dir", os.path.join(scratch, "data")],
                       check=True, capture_output=True, timeout=120)
        page = Image.open(page_png).convert("RGB")
        desk = Image.open(desk_png).convert("RGB")
        if page.size != desk.size:
            print(f"page_check: the page is {page.size}, the desktop {desk.size}")
            return 1
        diff = ImageChops.difference(page, desk)
        mean = sum(ImageStat.Stat(diff).mean) / 3
        off = sum(1 for p in diff.convert("L").getdata() if p > 64) / (WIDTH * HEIGHT)
        print(f"page_check: home screen differs from the desktop's by {mean:.2f} on average, {off:.2%} of pixels far off")
        if mean > MAX_MEAN or off > MAX_OFF_SHARE:
            kept = os.path.join(args.page, "page_check")
            os.makedirs(kept, exist_ok=True)
            page.save(os.path.join(kept, "page.png"))
            desk.save(os.path.join(kept, "desktop.png"))
            print(f"page_check: too different; both pictures are in {kept}")
            failed = True
        return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
