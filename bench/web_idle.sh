#!/usr/bin/env bash
# Idle is idle in the browser too: the web version waiting on the notice, the
# intro and the board in headless Chromium, the CPU time of the page's
# renderer process on each (from /proc), with the program's wakes and the
# pictures drawn a second. The aim is under 1 % of one core. Last, the
# browser's own share for the intro's pace: a bare page that wakes on a timer
# as often and puts as many pictures of the intro's changed rectangles into a
# canvas like the page's, with no program behind it, and the same page's
# wakes alone, without the pictures. A machine whose cores are all busy
# raises every figure (three to four times at a load of twice the cores), so
# the load average is shown first.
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
with open("/proc/loadavg") as f:
    print(f"web idle on a machine of {os.cpu_count()} cores at a load of {f.read().split()[0]}")


def report(name, pid):
    global worst
    share, wakes, frames = bt.idle_figures(browser, pid, seconds)
    worst = max(worst, share)
    print(f"web idle {name + ':':8} {100 * share:5.2f} % of one core (renderer), "
          f"{wakes:5.1f} wakes/s, {frames:4.1f} pictures/s", flush=True)


# 9.1 wakes a second (a border step every 2 ticks), a picture on 5 steps of
# 7 of a 624x4 rectangle at the top and a 24x4 one at the bottom, as the intro
# puts them, into a canvas made as the page makes its own; with pictures=0 the
# wakes alone.
BARE_PAGE = """<!doctype html><body style="margin:0">
<canvas id="screen" width="640" height="480"></canvas><script>
var context = document.getElementById('screen').getContext('2d', { desynchronized: true });
var bytes = new Uint8ClampedArray(640 * 480 * 4), image = new ImageData(bytes, 640, 480);
var pictures = location.search !== '?pictures=0';
var steps = 0, start = performance.now();
window.Module = { tavroPage: { wakes: 0, framesShown: 0 } };
function step() {
  var page = Module.tavroPage;
  ++steps; ++page.wakes;
  if (pictures && steps % 7 < 5) {
    bytes.fill(steps * 37 & 255, 640 * 25 * 4, 640 * 29 * 4);
    bytes.fill(steps * 37 & 255, 640 * 457 * 4, 640 * 461 * 4);
    context.putImageData(image, 0, 0, 8, 25, 624, 4);
    context.putImageData(image, 0, 0, 8, 457, 24, 4);
    ++page.framesShown;
  }
  setTimeout(step, Math.max(0, start + steps * 1000 / 9.1 - performance.now()));
}
step();
</script>"""

try:
    base = f"http://127.0.0.1:{server.server_address[1]}"
    bt.walk_idle_screens(browser, f"{base}/index.html", report)
    with open(os.path.join(bt.work, "bare.html"), "w") as f:
        f.write(BARE_PAGE)
    for query, what in (("", "bare page at the intro's pace"), ("?pictures=0", "its wakes alone")):
        browser.open(f"{base}/test/bare.html{query}")
        pid = browser.page_renderer()
        bt.time.sleep(bt.IDLE_SETTLE)
        share, wakes, frames = bt.idle_figures(browser, pid, seconds)
        print(f"web idle {what}: {100 * share:5.2f} % of one core (renderer), "
              f"{wakes:5.1f} wakes/s, {frames:4.1f} pictures/s", flush=True)
finally:
    browser.close()
    server.shutdown()
print(f"web idle worst screen: {100 * worst:.2f} % of one core over {seconds:g} s each (aim under 1 %)")
PY
