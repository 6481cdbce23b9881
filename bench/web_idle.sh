#!/usr/bin/env bash
# Idle is idle in the browser too: the web version waiting on the notice, the
# intro and the board in headless Chromium, the CPU time of the page's
# renderer process on each (from /proc), with the program's wakes and the
# pictures drawn a second. The aim is under 1 % of one core.
# Usage: bash bench/web_idle.sh [BUILD_DIR] (the site is build-web/site)
#   WEB_IDLE_SECONDS  seconds measured per screen (default 20)
set -u
cd "$(dirname "$0")/.."
site=${WEB_SITE:-build-web/site}
if [ ! -f "$site/tavro.wasm" ] || ! command -v chromium >/dev/null; then
    echo "web idle: skipped (no web build in $site, or no chromium; make web)"
    exit 0
fi
exec python3 - "$site" "${WEB_IDLE_SECONDS:-20}" <<'PY'
import os, sys, tempfile
sys.path.insert(0, "tests/web")
import browser_test as bt

site, seconds = sys.argv[1], float(sys.argv[2])
bt.work = tempfile.mkdtemp(prefix="tavro-web-idle-")
server = bt.serve(site, bt.work)
browser = bt.Browser()
worst = 0.0


def report(name, pid):
    global worst
    share, wakes, frames = bt.idle_figures(browser, pid, seconds)
    worst = max(worst, share)
    print(f"web idle {name + ':':8} {100 * share:5.2f} % of one core (renderer), "
          f"{wakes:5.1f} wakes/s, {frames:4.1f} pictures/s", flush=True)


try:
    bt.walk_idle_screens(browser, f"http://127.0.0.1:{server.server_address[1]}/index.html", report)
finally:
    browser.close()
    server.shutdown()
print(f"web idle worst screen: {100 * worst:.2f} % of one core over {seconds:g} s each (aim under 1 %)")
PY
