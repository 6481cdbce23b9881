#!/usr/bin/env python3
# The web version in a real browser: the site served on the loopback, Debian's
# headless Chromium driven through the DevTools protocol with real key and
# mouse events. A game by keys and clicks, the canvas and the text grid, the
# waiting page's renderer CPU on notice, intro and board, a saved game across a reload, an uploaded game file,
# the menu on the right button and the page while the computer thinks, and a
# ?script= run against the headless backend's text dump of the same script.
# Usage: browser_test.py SITE_DIR TAVRO_BINARY
import functools
import http.server
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from devtools import Browser, cpu_seconds  # noqa: E402


def read_opening(path):
    """The opening script's text, its keys, its clicks and where it leaves the pointer."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    keys, clicks, rest = [], [], None
    for line in text.splitlines():
        words = line.split("#")[0].split()
        if words and words[0] == "key":
            keys += words[1:]
        elif words and words[0] == "click":
            clicks.append((int(words[1]), int(words[2])))
        elif words and words[0] == "mouse":
            rest = (int(words[1]), int(words[2]))
    return text, keys, clicks, rest


# Two opening moves (tests/opening_moves.script, which the window test plays
# too): space past the memory report and the notice, F5 for two players,
# Black's 11-15 on the keys, White's 23-19 with two clicks; then the pointer
# is parked where it covers nothing, as it is wherever the page waits.
OPENING, OPENING_KEYS, CLICKS, POINTER_REST = read_opening(
    os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "opening_moves.script"))
# The centres of the 8x8 board's squares on the 640x480 screen.
BOARD_LEFT, BOARD_TOP, SQUARE = 8, 18, 48
# The waiting page's renderer process, in seconds of processor time a second,
# on each screen that waits: a ceiling against a page that polls again (it
# was 0.025 to 0.07 then) or wakes twice a step and redraws the whole frame
# (0.009 to 0.019 on the intro); bench/web_idle.sh shows the figures, which
# should stay under 0.01 (the intro 0.006 to 0.010, most of it the browser's
# own cost of its wakes and pictures) while the machine has cores to spare.
IDLE_RENDERER_LIMIT = 0.02
IDLE_SETTLE = 4  # seconds for a new screen's tones, redraws and the audio's suspension
IDLE_SECONDS = 6
# The board's cursor square changes every 4 ticks: 4.55 pictures a second.
BLINK_RATE = (3.5, 5.5)
THINKING_LATENCY = 0.3  # the longest the page may take to answer while the computer thinks
SEARCH_WAIT = 60  # seconds of auto-play before the first searched move must have shown

SCRIPT = OPENING + "textdump\nscreenshot\n"


class Site(http.server.SimpleHTTPRequestHandler):
    """The build's site, and the test's own files under /test/."""

    def __init__(self, *args, site, extra, **kwargs):
        self.extra = extra
        super().__init__(*args, directory=site, **kwargs)

    def translate_path(self, path):
        if path.startswith("/test/"):
            return os.path.join(self.extra, os.path.basename(path.split("?")[0]))
        return super().translate_path(path)

    def log_message(self, *args):
        pass


def serve(site, extra):
    handler = functools.partial(Site, site=site, extra=extra)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def start_page(browser, url):
    browser.open(url)
    browser.wait_for("typeof Module !== 'undefined' && Module.calledRun === true", what="the program")
    browser.wait_for("Module.tavroPage.textDump().includes('K')", what="the memory report")


def board_signature(browser):
    """What stands on each square, from the canvas pixels at its centre."""
    return browser.evaluate(f"""(() => {{
        const c = document.getElementById('screen').getContext('2d');
        let s = '';
        for (let r = 0; r < 8; ++r) for (let f = 0; f < 8; ++f) {{
            const x = {BOARD_LEFT} + f * {SQUARE} + {SQUARE // 2};
            const y = {BOARD_TOP} + r * {SQUARE} + {SQUARE // 2} + 6;
            const [red, green, blue] = c.getImageData(x, y, 1, 1).data;
            s += red > 150 && green > 150 ? 'w' : red > 150 ? 'b' : '.';
        }}
        return s;
    }})()""")


def wait_screen(browser, text, seconds=30):
    browser.wait_for(f"Module.tavroPage.textDump().includes({text!r})", seconds,
                     what=f"{text!r} on the screen")


def wait_board(browser, expected, seconds=15):
    """The board signature once it is the expected one, or the last one seen."""
    deadline = time.time() + seconds
    while True:
        seen = board_signature(browser)
        if seen == expected or time.time() > deadline:
            return seen
        time.sleep(0.2)


def play_opening(browser):
    browser.click(600, 460)  # gives the canvas the keys
    browser.keys(*OPENING_KEYS[:2])
    wait_screen(browser, "BLACK move.")
    start = board_signature(browser)
    browser.keys(*OPENING_KEYS[2:])
    wait_screen(browser, "WHITE move.")
    for x, y in CLICKS:
        browser.click(x, y)
    wait_screen(browser, "Move:23-19")
    browser.move_mouse(*POINTER_REST)
    time.sleep(0.5)
    return start


def test_game(browser, url):
    start_page(browser, url)
    size = browser.evaluate("[screen.width, screen.height, getComputedStyle(screen).imageRendering]"
                            .replace("screen", "document.getElementById('screen')"))
    assert size == [640, 480, "pixelated"], f"canvas: {size}"
    start = play_opening(browser)
    grid = browser.evaluate("Module.tavroPage.textDump()")
    assert "Move:23-19" in grid and "BLACK move." in grid, f"the panel after two moves:\n{grid}"
    assert start.count("b") == 12 and start.count("w") == 12, f"start position {start}"
    after = board_signature(browser)
    changed = sum(1 for a, b in zip(start, after) if a != b)
    assert changed == 4, f"two moves should change four squares: {start} -> {after}"
    assert browser.evaluate("location.search === ''"), "a key reached the browser (F5 reloads)"
    assert browser.evaluate("Module.tavroPage.speakerChanges") > 0, "the speaker never sounded"
    state = browser.evaluate("Module.tavroPage.audio && Module.tavroPage.audio.context.state")
    assert state in ("running", "suspended"), f"the sound is {state}"
    assert browser.evaluate("Module.tavroPage.tonesPlaced") > 0, "no tone reached the audio"
    browser.screenshot(os.path.join(work, "game.png"))
    return after


def page_counters(browser):
    return browser.evaluate("[Module.tavroPage.wakes || 0, Module.tavroPage.framesShown || 0]")


def idle_figures(browser, pid, seconds):
    """The renderer's share of a core, and the program's wakes and the
    pictures drawn a second, while the page waits."""
    wakes, frames = page_counters(browser)
    cpu, started = cpu_seconds(pid), time.time()
    time.sleep(seconds)
    cpu, elapsed = cpu_seconds(pid) - cpu, time.time() - started
    wakes_now, frames_now = page_counters(browser)
    return cpu / elapsed, (wakes_now - wakes) / elapsed, (frames_now - frames) / elapsed


def walk_idle_screens(browser, url, report):
    """The notice, the intro and the board, each left waiting; report(name,
    pid) is called once each has settled, with the page's renderer process."""
    start_page(browser, url)
    pid = browser.page_renderer()
    time.sleep(IDLE_SETTLE)
    report("notice", pid)
    browser.keys("space")
    time.sleep(IDLE_SETTLE)
    report("intro", pid)
    browser.keys("space")
    wait_screen(browser, "BLACK move.")
    browser.move_mouse(*POINTER_REST)
    time.sleep(IDLE_SETTLE)
    report("board", pid)


def test_idle(browser, url):
    """The page waiting for a key sleeps: its renderer process uses little
    of the processor on each waiting screen, the cursor blink keeps its
    pace, the silent audio is suspended and wakes for the next tone, and the
    board is still drawn."""
    figures = {}

    def report(name, pid):
        figures[name] = idle_figures(browser, pid, IDLE_SECONDS)
        share, wakes, frames = figures[name]
        print(f"  idle {name}: renderer {100 * share:.2f} % of a core, {wakes:.1f} wakes "
              f"and {frames:.1f} pictures a second")

    walk_idle_screens(browser, url, report)
    for name, (share, _, _) in figures.items():
        assert share < IDLE_RENDERER_LIMIT, f"the waiting {name} costs {100 * share:.1f} % of a core"
    blink = figures["board"][2]
    assert BLINK_RATE[0] <= blink <= BLINK_RATE[1], f"the cursor blinks at {blink:.1f} pictures a second"
    board = board_signature(browser)
    assert board.count("b") == 12 and board.count("w") == 12, f"the waiting board: {board}"
    browser.screenshot(os.path.join(work, "idle-board.png"))
    state = browser.evaluate("Module.tavroPage.audio.context.state")
    assert state == "suspended", f"the silent page's audio is {state}"
    # A move sounds its tones, which wake the audio.
    tones = browser.evaluate("Module.tavroPage.tonesPlaced")
    browser.keys(*OPENING_KEYS[2:])
    wait_screen(browser, "WHITE move.")
    browser.wait_for(f"Module.tavroPage.tonesPlaced > {tones}", seconds=5, what="the move's tones")
    assert browser.evaluate("Module.tavroPage.audio.context.state") == "running"


def load_game(browser, name, expected):
    """Loads the named game from the board (L, its name, Enter); the board it shows."""
    browser.keys("l")
    wait_screen(browser, "Load:")
    browser.type_text(name)
    browser.keys("enter")
    browser.move_mouse(*POINTER_REST)
    return wait_board(browser, expected)


def test_save_reload_load(browser, url, position):
    browser.keys("s")
    wait_screen(browser, "Save:")
    browser.type_text("webgame")
    browser.keys("enter")
    browser.wait_for("document.getElementById('download').textContent === 'Download webgame'",
                     what="the download link")
    browser.wait_for("Module.tavroPage.synced > 0", what="the stored folder")
    time.sleep(0.5)
    start_page(browser, url)
    browser.click(600, 460)
    browser.keys("space", "space")
    wait_screen(browser, "BLACK move.")
    assert board_signature(browser) != position, "the reloaded page still shows the game"
    loaded = load_game(browser, "webgame", position)
    assert loaded == position, f"the loaded game: {loaded}, saved: {position}"


def test_upload(browser, url, tavro, position):
    """A game saved by the native program, uploaded into the page, loads."""
    native = os.path.join(work, "native")
    os.makedirs(native, exist_ok=True)
    with open(os.path.join(native, "script"), "w") as f:
        f.write(SCRIPT.replace("textdump\nscreenshot\n", "key s\ntext upgame\nkey enter\nwait 20\n"))
    subprocess.run([tavro, "--headless", "--script", "script"], cwd=native, check=True,
                   stdout=subprocess.DEVNULL, timeout=120)
    start_page(browser, url)
    document = browser.call("DOM.getDocument")["root"]["nodeId"]
    node = browser.call("DOM.querySelector", nodeId=document, selector="#upload")["nodeId"]
    browser.call("DOM.setFileInputFiles", nodeId=node, files=[os.path.join(native, "upgame")])
    browser.wait_for("document.getElementById('status').textContent.includes('Uploaded upgame')",
                     what="the upload")
    browser.click(600, 460)
    browser.keys("space", "space")
    loaded = load_game(browser, "upgame", position)
    assert loaded == position, f"the uploaded game: {loaded}, played: {position}"


# Keys as (key, code, ctrlKey, altKey) and whether the page keeps them from
# the browser: the program's keys are kept, F12 (the browser's tools) is not.
KEPT_KEYS = [
    ("F1", "F1", False, False, True), ("F5", "F5", False, False, True),
    ("F10", "F10", False, False, True), ("s", "KeyS", True, False, True),
    ("r", "KeyR", True, False, True), ("x", "KeyX", False, True, True),
    ("ArrowDown", "ArrowDown", False, False, True), (" ", "Space", False, False, True),
    ("F12", "F12", False, False, False), ("Shift", "ShiftLeft", False, False, False),
]


def test_kept_keys(browser, url):
    start_page(browser, url)
    for key, code, ctrl, alt, kept in KEPT_KEYS:
        prevented = browser.evaluate(f"""(() => {{
            const e = new KeyboardEvent('keydown', {{key: {key!r}, code: {code!r},
                ctrlKey: {str(ctrl).lower()}, altKey: {str(alt).lower()}, cancelable: true}});
            window.dispatchEvent(e);
            return e.defaultPrevented; }})()""")
        assert prevented == kept, f"{key} with ctrl={ctrl} alt={alt}: kept from the browser {prevented}"


def check_menu(browser):
    """The right button opens the program's menu, not the browser's."""
    prevented = browser.evaluate("""(() => {
        const e = new MouseEvent('contextmenu', {bubbles: true, cancelable: true});
        document.getElementById('screen').dispatchEvent(e);
        return e.defaultPrevented; })()""")
    assert prevented, "the browser's context menu is not kept off the canvas"
    browser.press(300, 200, "right")
    wait_screen(browser, "Save Game..")
    browser.release(300, 200, "right")
    time.sleep(0.5)


def test_thinking(browser, url):
    """While the computer searches, the page still answers at once."""
    start_page(browser, url)
    browser.click(600, 460)
    browser.keys("space", "space")
    wait_screen(browser, "BLACK move.")
    check_menu(browser)
    browser.keys(*["-"] * 9, "f3")  # one second a move, auto-play
    # The first moves come from the book; the page is asked every 0.2 s
    # until a searched move has shown its progress, and a second longer.
    slowest, started, searched, grid = 0.0, time.time(), 0.0, ""
    while time.time() - started < SEARCH_WAIT and (not searched or time.time() - searched < 1):
        asked = time.time()
        grid = browser.evaluate("Module.tavroPage.textDump()")
        slowest = max(slowest, time.time() - asked)
        if not searched and "Pos :" in grid:
            searched = time.time()
        time.sleep(0.2)
    assert searched, f"no search on the panel:\n{grid}"
    assert slowest < THINKING_LATENCY, f"the page took {slowest:.2f} s to answer during a search"


def test_script(browser, base, tavro):
    with open(os.path.join(work, "game.script"), "w") as f:
        f.write(SCRIPT)
    browser.open(base + "/index.html?script=test/game.script")
    browser.wait_for("document.body.dataset.script === 'done'", seconds=90, what="the script's end")
    web_dump = browser.evaluate("document.getElementById('textdump').textContent")
    assert browser.evaluate("document.getElementById('screenshot').src.startsWith('data:image/png')")
    headless = os.path.join(work, "headless")
    os.makedirs(headless, exist_ok=True)
    with open(os.path.join(headless, "script"), "w") as f:
        f.write(SCRIPT.replace("textdump\n", "textdump headless.txt\n").replace("screenshot\n", ""))
    subprocess.run([tavro, "--headless", "--script", "script"], cwd=headless, check=True,
                   stdout=subprocess.DEVNULL, timeout=120)
    with open(os.path.join(headless, "headless.txt"), encoding="utf-8") as f:
        headless_dump = f.read()
    assert "Move:23-19" in web_dump, f"the script's text dump:\n{web_dump}"
    assert web_dump == headless_dump, f"web:\n{web_dump}\nheadless:\n{headless_dump}"


def main():
    global work
    site, tavro = sys.argv[1], os.path.abspath(sys.argv[2])
    work = tempfile.mkdtemp(prefix="tavro-web-")
    server = serve(site, work)
    base = f"http://127.0.0.1:{server.server_address[1]}"
    url = base + "/index.html"
    passed = failed = 0
    browser = Browser()
    position = None

    def check(name, run):
        nonlocal passed, failed
        try:
            run()
            passed += 1
            print(f"ok: {name}")
        except Exception:  # noqa: BLE001 - every failure is reported the same way
            failed += 1
            print(f"FAILED: {name}")
            traceback.print_exc()

    def game():
        nonlocal position
        position = test_game(browser, url)

    try:
        check("a game by keys and clicks in the browser", game)
        check("a saved game across a reload",
              lambda: test_save_reload_load(browser, url, position))
        check("a game file uploaded into the page loads",
              lambda: test_upload(browser, url, tavro, position))
        check("the waiting page is idle on the notice, the intro and the board",
              lambda: test_idle(browser, url))
        check("the menu on the right button; the page answers while the computer thinks", lambda: test_thinking(browser, url))
        check("a ?script= run dumps the text the headless run does",
              lambda: test_script(browser, base, tavro))
        check("the program's keys stay off the browser", lambda: test_kept_keys(browser, url))
    finally:
        browser.close()
        server.shutdown()
    if failed:
        print(f"web: {passed} passed, {failed} failed (files in {work})")
        return 1
    shutil.rmtree(work, ignore_errors=True)
    print(f"web: {passed} passed, {failed} failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
