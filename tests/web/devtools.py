# A headless Chromium driven through the DevTools protocol: a small
# websocket client on the standard library, real key and mouse events, and
# script evaluation in the page.
import base64
import json
import os
import re
import shutil
import socket
import struct
import subprocess
import tempfile
import time
import urllib.request

CHROMIUM_FLAGS = [
    "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--autoplay-policy=no-user-gesture-required", "--window-size=1000,800",
]


def child_processes(root):
    """root and every process below it, from /proc."""
    children = {}
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open(f"/proc/{name}/stat") as f:
                parent = int(f.read().rsplit(")", 1)[1].split()[1])
        except (OSError, IndexError, ValueError):
            continue
        children.setdefault(parent, []).append(int(name))
    found, todo = [], [root]
    while todo:
        pid = todo.pop()
        found.append(pid)
        todo += children.get(pid, [])
    return found


def cpu_seconds(pid):
    """The user and system time a process has used (fields 14 and 15 of its
    stat, counted after the name's closing bracket)."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def is_renderer(pid):
    try:
        with open(f"/proc/{pid}/cmdline") as f:
            return "--type=renderer" in f.read().replace("\0", " ")
    except OSError:
        return False


class WebSocket:
    """Just enough of RFC 6455 for the DevTools protocol: text frames."""

    def __init__(self, url):
        match = re.match(r"ws://([^:/]+):(\d+)(/.*)", url)
        host, port, path = match.group(1), int(match.group(2)), match.group(3)
        self.sock = socket.create_connection((host, port), timeout=60)
        key = base64.b64encode(os.urandom(16)).decode()
        request = (f"GET {path} HTTP/1.1\r\nHost: {host}:{port}\r\nUpgrade: websocket\r\n"
                   f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\n"
                   "Sec-WebSocket-Version: 13\r\n\r\n")
        self.sock.sendall(request.encode())
        response = b""
        while b"\r\n\r\n" not in response:
            chunk = self.sock.recv(4096)
            if not chunk:
                raise ConnectionError("the browser closed the connection")
            response += chunk
        head, self.buffer = response.split(b"\r\n\r\n", 1)
        if b" 101 " not in head.split(b"\r\n")[0]:
            raise ConnectionError(head.decode(errors="replace"))

    def send(self, text):
        data = text.encode()
        mask = os.urandom(4)
        header = bytes([0x81])
        if len(data) < 126:
            header += bytes([0x80 | len(data)])
        elif len(data) < 65536:
            header += bytes([0x80 | 126]) + struct.pack(">H", len(data))
        else:
            header += bytes([0x80 | 127]) + struct.pack(">Q", len(data))
        masked = bytes(b ^ mask[i % 4] for i, b in enumerate(data))
        self.sock.sendall(header + mask + masked)

    def _read(self, n):
        while len(self.buffer) < n:
            chunk = self.sock.recv(1 << 20)
            if not chunk:
                raise ConnectionError("the browser closed the connection")
            self.buffer += chunk
        data, self.buffer = self.buffer[:n], self.buffer[n:]
        return data

    def receive(self):
        message = b""
        while True:
            first, second = self._read(2)
            length = second & 0x7F
            if length == 126:
                length = struct.unpack(">H", self._read(2))[0]
            elif length == 127:
                length = struct.unpack(">Q", self._read(8))[0]
            payload = self._read(length)
            opcode = first & 0x0F
            if opcode == 0x9:  # ping
                continue
            if opcode == 0x8:
                raise ConnectionError("the browser closed the websocket")
            message += payload
            if first & 0x80:
                return message.decode()


# DevTools key descriptions: the DOM key, code and Windows key code.
NAMED_KEYS = {
    "space": (" ", "Space", 32), "enter": ("Enter", "Enter", 13), "esc": ("Escape", "Escape", 27),
    "tab": ("Tab", "Tab", 9), "backspace": ("Backspace", "Backspace", 8),
    "up": ("ArrowUp", "ArrowUp", 38), "down": ("ArrowDown", "ArrowDown", 40),
    "left": ("ArrowLeft", "ArrowLeft", 37), "right": ("ArrowRight", "ArrowRight", 39),
    "home": ("Home", "Home", 36), "end": ("End", "End", 35),
    "kp7": ("Home", "Numpad7", 36), "kp9": ("PageUp", "Numpad9", 33),
    "kp1": ("End", "Numpad1", 35), "kp3": ("PageDown", "Numpad3", 34),
}
for n in range(1, 13):
    NAMED_KEYS[f"f{n}"] = (f"F{n}", f"F{n}", 111 + n)


class Browser:
    def __init__(self):
        self.chromium = shutil.which("chromium")
        self.profile = tempfile.mkdtemp(prefix="tavro-chromium-")
        flags = CHROMIUM_FLAGS + [f"--user-data-dir={self.profile}", "--remote-debugging-port=0"]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")
        self.process = subprocess.Popen([self.chromium] + flags + ["about:blank"],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        port = self._debugging_port()
        deadline = time.time() + 30
        while True:
            try:
                with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=5) as r:
                    targets = json.load(r)
                page = next(t for t in targets if t["type"] == "page")
                break
            except (OSError, StopIteration):
                if time.time() > deadline:
                    raise
                time.sleep(0.2)
        self.ws = WebSocket(page["webSocketDebuggerUrl"])
        self.next_id = 0
        self.events = []
        self.call("Page.enable")
        self.call("Runtime.enable")

    def _debugging_port(self):
        deadline = time.time() + 30
        while time.time() < deadline:
            line = self.process.stderr.readline()
            if not line:
                break
            match = re.search(r"DevTools listening on ws://127\.0\.0\.1:(\d+)/", line)
            if match:
                return int(match.group(1))
        raise RuntimeError("chromium did not open its debugging port")

    def page_renderer(self):
        """The renderer process of the open page: the one whose processor
        time grows while the page's script keeps it busy for a moment."""
        renderers = [p for p in child_processes(self.process.pid) if is_renderer(p)]
        before = {p: cpu_seconds(p) for p in renderers}
        self.evaluate("(() => { const t = performance.now(); while (performance.now() - t < 300); })()")
        return max(renderers, key=lambda p: cpu_seconds(p) - before[p])

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
        shutil.rmtree(self.profile, ignore_errors=True)

    def call(self, method, **params):
        self.next_id += 1
        call_id = self.next_id
        self.ws.send(json.dumps({"id": call_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.receive())
            if message.get("id") == call_id:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})
            self.events.append(message)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def wait_for(self, expression, seconds=30, what=None):
        deadline = time.time() + seconds
        while time.time() < deadline:
            value = self.evaluate(expression)
            if value:
                return value
            time.sleep(0.1)
        raise AssertionError(f"timed out waiting for {what or expression}")

    def open(self, url):
        self.call("Page.navigate", url=url)
        self.wait_for("document.readyState === 'complete'")

    # -- input -----------------------------------------------------------
    def key(self, name, modifiers=0, pause=0.15):
        if name in NAMED_KEYS:
            key, code, vk = NAMED_KEYS[name]
            text = {"Enter": "\r", " ": " "}.get(key, "")
        else:
            key, text = name, name
            code = f"Key{name.upper()}" if name.isalpha() else (f"Digit{name}" if name.isdigit() else "")
            vk = ord(name.upper()) if name.isalnum() else 0
        if modifiers:
            text = ""
        base = {"key": key, "code": code, "windowsVirtualKeyCode": vk, "modifiers": modifiers}
        self.call("Input.dispatchKeyEvent", type="keyDown" if text else "rawKeyDown", text=text,
                  **base)
        self.call("Input.dispatchKeyEvent", type="keyUp", **base)
        time.sleep(pause)

    def keys(self, *names):
        for name in names:
            self.key(name)

    def type_text(self, text):
        for ch in text:
            self.key(ch)

    def canvas_origin(self):
        rect = self.evaluate("(() => { const r = document.getElementById('screen')"
                             ".getBoundingClientRect(); return [r.left, r.top, r.width]; })()")
        return rect[0], rect[1], rect[2] / 640

    def page_point(self, x, y):
        """The page position of canvas pixel (x, y) of the 640x480 canvas."""
        left, top, scale = self.canvas_origin()
        return left + (x + 0.5) * scale, top + (y + 0.5) * scale

    def press(self, x, y, button="left"):
        px, py = self.page_point(x, y)
        self.call("Input.dispatchMouseEvent", type="mouseMoved", x=px, y=py)
        time.sleep(0.1)
        self.call("Input.dispatchMouseEvent", type="mousePressed", x=px, y=py, button=button,
                  buttons={"left": 1, "right": 2}[button], clickCount=1)

    def release(self, x, y, button="left"):
        px, py = self.page_point(x, y)
        self.call("Input.dispatchMouseEvent", type="mouseReleased", x=px, y=py, button=button,
                  buttons=0, clickCount=1)

    def click(self, x, y, button="left", pause=0.8):
        self.press(x, y, button)
        time.sleep(0.15)
        self.release(x, y, button)
        time.sleep(pause)

    def move_mouse(self, x, y):
        px, py = self.page_point(x, y)
        self.call("Input.dispatchMouseEvent", type="mouseMoved", x=px, y=py)

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))
