#!/usr/bin/env python3
"""The game's web page played in headless Chromium at a phone's size, driven through the
DevTools protocol (over a pipe, so nothing but Python's standard library is needed).

  web_test.py [--web build/web] [--work build/web-test] [TEST...]

  page:  the menu is drawn, a tap starts the race, the autopilot's race ends and its claim
         leads to the next level's menu, a reload shows the saved level and coins, and the
         page starts again offline from its service worker.
  steer: a finger held down and dragged left, then right, turns the racer one way, then the
         other.
  no-webgl2: without WebGL 2 the page says so instead of loading the game.

Prints each check; exits 1 when one fails. Console logs go to WORK/<test>.log.
"""
import argparse
import base64
import json
import math
import os
import pathlib
import queue
import re
import shutil
import subprocess
import sys
import threading
import time

PHONE = {"width": 390, "height": 844, "deviceScaleFactor": 2, "mobile": True}
COVER_RGB = (0x2A, 0x8C, 0xC8)  # the page's loading cover
STATE_LINE = re.compile(r"GlobalState (?:is|changed to) ([A-Za-z]+) \(GlobalStateTypeVariable\)")


class Failure(Exception):
    pass


class Browser:
    """Chromium with its DevTools protocol on a pipe: NUL-terminated JSON both ways."""

    def __init__(self, profile):
        to_chrome_r, self.to_chrome = os.pipe()
        self.from_chrome, from_chrome_w = os.pipe()
        flags = ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                 "--remote-debugging-pipe", f"--user-data-dir={profile}", "--no-first-run",
                 "--no-default-browser-check", "--disable-background-timer-throttling",
                 "--disable-renderer-backgrounding", "--disable-backgrounding-occluded-windows",
                 f"--window-size={PHONE['width']},{PHONE['height']}", "about:blank"]
        if os.geteuid() == 0:
            flags.insert(0, "--no-sandbox")  # Chromium's sandbox refuses to run as root
        command = "exec chromium " + " ".join(f"'{f}'" for f in flags)
        command += f" 3<&{to_chrome_r} 4>&{from_chrome_w} >/dev/null 2>&1"
        self.process = subprocess.Popen(["bash", "-c", command], pass_fds=(to_chrome_r, from_chrome_w))
        os.close(to_chrome_r)
        os.close(from_chrome_w)
        self.next_id = 0
        self.replies = {}
        self.events = queue.Queue()
        self.lock = threading.Condition()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        buffer = b""
        while True:
            chunk = os.read(self.from_chrome, 1 << 16)
            if not chunk:
                with self.lock:
                    self.replies[None] = True  # closed
                    self.lock.notify_all()
                return
            buffer += chunk
            while b"\0" in buffer:
                raw, buffer = buffer.split(b"\0", 1)
                message = json.loads(raw)
                if "id" in message:
                    with self.lock:
                        self.replies[message["id"]] = message
                        self.lock.notify_all()
                else:
                    self.events.put(message)

    def send(self, method, params=None, session=None, timeout=60):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self.to_chrome, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + timeout
        with self.lock:
            while self.next_id not in self.replies:
                if None in self.replies or not self.lock.wait(max(0.0, deadline - time.monotonic())):
                    if time.monotonic() >= deadline or None in self.replies:
                        raise Failure(f"no answer from Chromium to {method}")
            reply = self.replies.pop(self.next_id)
        if "error" in reply:
            raise Failure(f"{method}: {reply['error'].get('message')}")
        return reply.get("result", {})

    def close(self):
        try:
            self.send("Browser.close", timeout=10)
        except Failure:
            pass
        try:
            self.process.wait(timeout=15)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


class Page:
    """One tab in a browser context of its own (its own storage), at a phone's size."""

    def __init__(self, browser, base_url, log_path):
        self.browser = browser
        self.base_url = base_url
        self.lines = []  # (execution context, console line), in order
        self.context = None  # the current document's
        self.log = open(log_path, "w")
        context = browser.send("Target.createBrowserContext")["browserContextId"]
        target = browser.send("Target.createTarget", {"url": "about:blank", "browserContextId": context})["targetId"]
        self.session = browser.send("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        for method in ["Runtime.enable", "Page.enable", "Network.enable"]:
            self.send(method)
        self.send("Emulation.setDeviceMetricsOverride", PHONE)
        self.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def send(self, method, params=None, timeout=60):
        return self.browser.send(method, params, self.session, timeout)

    def pump(self):
        while True:
            try:
                event = self.browser.events.get_nowait()
            except queue.Empty:
                return
            if event.get("sessionId") != self.session:
                continue
            params = event.get("params", {})
            if event["method"] == "Runtime.executionContextCreated":
                if params["context"].get("auxData", {}).get("isDefault"):
                    self.context = params["context"]["id"]  # a new document in the tab
                continue
            if event["method"] == "Runtime.consoleAPICalled":
                text = " ".join(str(a.get("value", a.get("description", ""))) for a in params["args"])
                context = params.get("executionContextId")
            elif event["method"] == "Runtime.exceptionThrown":
                details = params["exceptionDetails"]
                text = "Exception: " + details.get("exception", {}).get("description", details.get("text", ""))
                context = details.get("executionContextId")
            else:
                continue
            self.lines.append((context, text))
            self.log.write(text + "\n")
            self.log.flush()

    def open(self, query=""):
        """Loads the page; from then on only the new document's console lines count (the old
        one still logs as it unloads)."""
        self.pump()
        old = self.context
        self.log.write(f"--- open {self.base_url}{query}\n")
        self.send("Page.navigate", {"url": self.base_url + query})
        deadline = time.monotonic() + 30
        while self.context == old and time.monotonic() < deadline:
            time.sleep(0.02)
            self.pump()
        if self.context == old:
            raise Failure(f"the page {query or '/'} did not load")

    def since_open(self):
        self.pump()
        return [text for context, text in self.lines if context == self.context]

    def wait_line(self, pattern, timeout, what):
        regex = re.compile(pattern)
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            for line in self.since_open():
                if match := regex.search(line):
                    return match
            time.sleep(0.1)
        raise Failure(f"{what}: no console line /{pattern}/ within {timeout} s; last lines:\n  " +
                      "\n  ".join(self.since_open()[-12:]))

    def evaluate(self, expression):
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True})
        if "exceptionDetails" in result:
            raise Failure(f"{expression}: {result['exceptionDetails'].get('text')}")
        return result["result"].get("value")

    def probe(self):
        return json.loads(self.evaluate("Module._snack_probe ? UTF8ToString(Module._snack_probe()) : '{}'"))

    def wait_probe(self, check, timeout, what):
        deadline = time.monotonic() + timeout
        seen = {}
        while time.monotonic() < deadline:
            seen = self.probe()
            if check(seen):
                return seen
            time.sleep(0.1)
        raise Failure(f"{what}: not so within {timeout} s (the game shows {seen})")

    def touch(self, kind, x=None, y=None):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1, "radiusX": 4, "radiusY": 4, "force": 1}]
        self.send("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def tap(self, x, y):
        self.touch("touchStart", x, y)
        time.sleep(0.08)
        self.touch("touchEnd")

    def picture_stats(self, save_as=None):
        """How much of the page is the loading cover's colour, and how many colours it has."""
        shot = self.send("Page.captureScreenshot", {"format": "png"})["data"]
        if save_as:
            save_as.write_bytes(base64.b64decode(shot))
        return self.evaluate(f"""new Promise((done) => {{
            const img = new Image();
            img.onload = () => {{
              const c = document.createElement('canvas');
              c.width = img.width; c.height = img.height;
              const g = c.getContext('2d');
              g.drawImage(img, 0, 0);
              const d = g.getImageData(0, 0, c.width, c.height).data;
              let cover = 0; const colours = new Set();
              for (let i = 0; i < d.length; i += 4) {{
                if (Math.abs(d[i] - {COVER_RGB[0]}) < 6 && Math.abs(d[i + 1] - {COVER_RGB[1]}) < 6 &&
                    Math.abs(d[i + 2] - {COVER_RGB[2]}) < 6) cover++;
                colours.add((d[i] >> 4) << 8 | (d[i + 1] >> 4) << 4 | (d[i + 2] >> 4));
              }}
              done({{cover: cover / (d.length / 4), colours: colours.size, width: c.width, height: c.height}});
            }};
            img.src = 'data:image/png;base64,{shot}';
          }})""")

    def expect_drawn(self, what, save_as=None):
        stats = self.picture_stats(save_as)
        hidden = self.evaluate("document.getElementById('cover').classList.contains('hidden')")
        if not hidden or stats["cover"] > 0.5 or stats["colours"] < 24:
            raise Failure(f"{what}: the picture is not the game's ({stats}, cover hidden: {hidden})")
        return stats


def check(results, name, fn):
    try:
        detail = fn()
        print(f"ok   {name}" + (f": {detail}" if detail else ""), flush=True)
        results.append(True)
    except Failure as e:
        print(f"FAIL {name}: {e}", flush=True)
        results.append(False)
        raise


def state_path(lines):
    return [m.group(1) for line in lines if (m := STATE_LINE.search(line))]


def test_page(browser, base_url, work, results):
    page = Page(browser, base_url, work / "page.log")
    menu_ms = {}

    def menu_drawn():
        page.open("?log-states&seed=7")
        m = page.wait_line(r"Page: menu drawn (\d+) ms after the page opened", 90, "menu")
        menu_ms["first"] = int(m.group(1))
        page.wait_probe(lambda s: s.get("state") == "Menu", 10, "the game at its menu")
        time.sleep(0.5)
        stats = page.expect_drawn("menu", work / "menu.png")
        return f"after {m.group(1)} ms, {stats['colours']} colours at {stats['width']}x{stats['height']}"

    def tap_starts():
        page.tap(PHONE["width"] / 2, PHONE["height"] * 0.6)
        page.wait_probe(lambda s: s.get("state") == "InGame", 15, "the race started by a tap")
        page.wait_line(r"GlobalState changed to InGame", 5, "state line")

    def autopilot_race():
        page.open("?autopilot&log-states&quit-after-races=1&seed=7")
        page.wait_line(r"Game over after \d+ frames", 420, "the autopilot's race")
        lines = page.since_open()
        path = state_path(lines)
        if path != ["Menu", "InGame", "Finish", "Menu"]:
            raise Failure(f"states went {path}, not Menu InGame Finish Menu")
        over = [m for line in lines if (m := re.search(r"Race 1 over: next level (\d+), coins (\d+)", line))]
        if not over or over[0].group(1) != "2" or int(over[0].group(2)) <= 0:
            raise Failure(f"not at level 2 with coins after the race: {[o.group(0) for o in over]}")
        menu_ms["coins"] = int(over[0].group(2))
        page.wait_line(r"Page: save stored", 10, "the save written to the browser's storage")
        return over[0].group(0)

    def reload_keeps_save():
        page.open("?log-states")
        page.wait_line(r"Page: menu drawn", 90, "menu after the reload")
        shown = page.wait_probe(lambda s: s.get("state") == "Menu", 10, "the menu after the reload")
        if shown.get("level") != 1 or shown.get("coins") != menu_ms["coins"]:
            raise Failure(f"after the reload the menu shows level index {shown.get('level')} and "
                          f"{shown.get('coins')} coins, not 1 and {menu_ms['coins']}")
        time.sleep(0.5)
        page.expect_drawn("menu after the reload", work / "menu-after-reload.png")
        return f"level {shown['level'] + 1}, {shown['coins']} coins"

    def offline():
        page.wait_probe(lambda s: True, 1, "")
        if not page.evaluate("navigator.serviceWorker.ready.then(() => !!navigator.serviceWorker.controller)"):
            raise Failure("no service worker controls the page")
        page.send("Network.emulateNetworkConditions", {"offline": True, "latency": 0, "downloadThroughput": -1,
                                                       "uploadThroughput": -1})
        try:
            page.open("?log-states")
            page.wait_line(r"Page: menu drawn", 90, "menu offline")
            shown = page.wait_probe(lambda s: s.get("state") == "Menu", 10, "the menu offline")
        finally:
            page.send("Network.emulateNetworkConditions", {"offline": False, "latency": 0,
                                                           "downloadThroughput": -1, "uploadThroughput": -1})
        return f"level {shown['level'] + 1}, {shown['coins']} coins"

    def damaged_save_kept():
        # A wrong switch in the browser's storage, as a damaged or hand-edited save would have.
        record = '{"currentLevel":7,"nbCoins":500,"soundActive":"yes","vibrationActive":true}'
        stored = lambda: sum("Page: save stored" in line for line in page.since_open())
        before = stored()
        page.evaluate(f"FS.writeFile('/data/data', btoa('{record}')); Module.snackPersist(); true")
        deadline = time.monotonic() + 10
        while stored() == before and time.monotonic() < deadline:
            time.sleep(0.1)
        if stored() == before:
            raise Failure("the damaged save was not written to the browser's storage")
        page.open("?log-states")
        page.wait_line(r"The save file /data/data is damaged \(wrong type of value in soundActive\): "
                       r"it is kept as /data/data\.damaged", 90, "the console's line on the damaged save")
        shown = page.wait_probe(lambda s: s.get("state") == "Menu", 10, "the menu after the damaged save")
        if shown.get("level") != 7 or shown.get("coins") != 500:
            raise Failure(f"the menu shows level index {shown.get('level')} and {shown.get('coins')} coins, "
                          "not 7 and 500")
        copy = page.evaluate("FS.readFile('/data/data.damaged', {encoding: 'utf8'})")
        if base64.b64decode(copy).decode() != record:
            raise Failure(f"the copy kept is {copy!r}, not the damaged save")
        return f"level {shown['level'] + 1}, {shown['coins']} coins kept; the copy in /data/data.damaged"

    check(results, "page: the menu is drawn", menu_drawn)
    check(results, "page: a tap starts the race", tap_starts)
    check(results, "page: the autopilot's race ends at the next level's menu", autopilot_race)
    check(results, "page: a reload shows the saved level and coins", reload_keeps_save)
    check(results, "page: it starts again offline", offline)
    check(results, "page: a damaged save is kept aside, said in the console, its valid keys kept", damaged_save_kept)
    print(f"Web page: menu drawn {menu_ms['first']} ms after opening (headless Chromium, software GL)")


def wrap180(degrees):
    return (degrees + 180) % 360 - 180


def test_steer(browser, base_url, work, results):
    page = Page(browser, base_url, work / "steer.log")

    def drag_turns():
        page.open("?log-states&seed=7")
        page.wait_line(r"Page: menu drawn", 90, "menu")
        page.wait_probe(lambda s: s.get("state") == "Menu", 10, "the menu")
        time.sleep(0.5)
        page.tap(PHONE["width"] / 2, PHONE["height"] * 0.6)
        page.wait_probe(lambda s: s.get("state") == "InGame", 15, "the race started by a tap")
        start = page.probe()["position"]
        # Under way: the racer has run a couple of metres (a slow machine draws few frames).
        page.wait_probe(lambda s: "position" in s and math.dist(s["position"], start) > 2, 30, "the racer running")
        x, y = PHONE["width"] / 2, PHONE["height"] * 0.6

        def drag_to(target, since, seconds=0.6, steps=12):
            """Drags the held finger to `target` and gives the racer time to turn from `since`."""
            nonlocal x
            begin = x
            for i in range(1, steps + 1):
                x = begin + (target - begin) * i / steps
                page.touch("touchMove", x, y)
                time.sleep(seconds / steps)
            turned = lambda s: abs(wrap180(s.get("heading", since) - since)) > 30
            try:
                return page.wait_probe(turned, 5, "a turn")["heading"]
            except Failure:
                return page.probe()["heading"]

        page.touch("touchStart", x, y)
        time.sleep(0.3)
        before = page.probe()["heading"]
        left = drag_to(PHONE["width"] * 0.15, before)
        right = drag_to(PHONE["width"] * 0.85, left)
        page.touch("touchEnd")
        to_left, to_right = wrap180(left - before), wrap180(right - left)
        if abs(to_left) < 10 or abs(to_right) < 10 or (to_left > 0) == (to_right > 0):
            raise Failure(f"heading {before:.1f} -> {left:.1f} (dragged left) -> {right:.1f} (dragged right): "
                          "no turn one way and then the other")
        return f"heading {before:.1f} -> {left:.1f} -> {right:.1f} degrees"

    check(results, "steer: drags left and right turn the racer", drag_turns)


def test_no_webgl2(browser, base_url, work, results):
    page = Page(browser, base_url, work / "no-webgl2.log")

    def says_so():
        page.send("Page.addScriptToEvaluateOnNewDocument", {"source": """
            const real = HTMLCanvasElement.prototype.getContext;
            HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
              return kind === 'webgl2' ? null : real.call(this, kind, ...rest);
            };"""})
        page.open("")
        page.wait_line(r"Page: Snack Sprint needs WebGL 2", 30, "the message")
        shown = page.evaluate("document.getElementById('status').textContent")
        if "WebGL 2" not in shown or page.evaluate("typeof window.Module") != "undefined":
            raise Failure(f"the page shows '{shown}' and loaded the game anyway")
        return shown

    check(results, "no-webgl2: a browser without WebGL 2 gets a clear message", says_so)


def main():
    root = pathlib.Path(__file__).resolve().parents[2]
    parser = argparse.ArgumentParser()
    parser.add_argument("--web", type=pathlib.Path, default=root / "build/web")
    parser.add_argument("--work", type=pathlib.Path, default=root / "build/web-test")
    parser.add_argument("tests", nargs="*", default=["page", "steer", "no-webgl2"])
    args = parser.parse_args()
    if not (args.web / "index.html").is_file():
        sys.exit(f"web_test: no page in {args.web}; build it with scripts/web.sh build")
    shutil.rmtree(args.work, ignore_errors=True)
    args.work.mkdir(parents=True)

    server = subprocess.Popen([sys.executable, str(root / "tools/web/serve.py"), "--dir", str(args.web),
                               "--port", "0", "--quiet"], stdout=subprocess.PIPE, text=True)
    browser = None
    results = []
    try:
        port = re.search(r":(\d+)/", server.stdout.readline()).group(1)
        base_url = f"http://127.0.0.1:{port}/"
        browser = Browser(args.work / "profile")
        browser.send("Browser.getVersion", timeout=60)
        for name in args.tests:
            try:
                {"page": test_page, "steer": test_steer, "no-webgl2": test_no_webgl2}[name](browser, base_url, args.work, results)
            except Failure:
                pass  # said by check(); the next test runs in a fresh context
    finally:
        if browser:
            browser.close()
        server.terminate()
        server.wait()
    failed = results.count(False)
    print(f"{len(results) - failed} web checks passed, {failed} failed; console logs in {args.work}")
    return 1 if failed or not results else 0


if __name__ == "__main__":
    sys.exit(main())
