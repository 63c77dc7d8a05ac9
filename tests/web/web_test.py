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
  links: a shared link's extra words (fbclid, utm_source) are ignored and the game plays;
         a bad value of a known option still says why on the cover.
  phone: navigator.vibrate is called in a race with the vibration switch on and never with
         it off; the screen wake lock is held in a race, let go while the page is hidden,
         while the race stands paused on coming back, and in the menu.
  sideways: a phone held sideways in a tab gets the hint to turn it, with the race held
         until it is upright; a drag over a quarter of the shorter side turns 30 degrees on
         an upright phone and in a window wider than tall.
  icons: the manifest's icons (192 and 512 pixels, and a maskable one) are the racer's
         face on a disc, drawn by the game's renderer.
  render: a 390 x 844 phone at 3x draws the 3D scene within the pixel budget (content/
         tuning.json) and its interface at the full 1170 x 2532; then the frame times of a
         1x and a 3x phone racing side by side are read (printed, not checked).
  downloads: every file goes compressed to a browser that takes Brotli or gzip, plain to
         one that takes neither, and decodes to the same bytes.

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
                 "--disable-background-networking", "--disable-component-update", "--no-pings",
                 "--disable-sync", "--disable-domain-reliability", "--disable-client-side-phishing-detection",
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
        self.parked = {}  # session -> events read from the queue on behalf of its tab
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

    def __init__(self, browser, base_url, log_path, shape=PHONE, touch=True):
        self.browser = browser
        self.base_url = base_url
        self.lines = []  # (execution context, console line), in order
        self.context = None  # the current document's
        self.log = open(log_path, "w")
        context = browser.send("Target.createBrowserContext")["browserContextId"]
        target = browser.send("Target.createTarget", {"url": "about:blank", "browserContextId": context})["targetId"]
        self.target = target
        self.session = browser.send("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        for method in ["Runtime.enable", "Page.enable", "Network.enable"]:
            self.send(method)
        self.reshape(shape, touch)

    def reshape(self, shape, touch=True):
        """The tab's size and ratio, and whether it has a touch screen (a phone) or a mouse."""
        self.shape = shape
        self.send("Emulation.setDeviceMetricsOverride", shape)
        self.send("Emulation.setTouchEmulationEnabled", {"enabled": touch, "maxTouchPoints": 5} if touch
                  else {"enabled": False})

    def send(self, method, params=None, timeout=60):
        return self.browser.send(method, params, self.session, timeout)

    def close(self):
        """Closes the tab, so that its game no longer draws beside the next test's."""
        self.browser.send("Target.closeTarget", {"targetId": self.target})
        self.log.close()

    def pump(self):
        # Events of other tabs are kept for them (two tabs may run side by side).
        while True:
            try:
                event = self.browser.events.get_nowait()
            except queue.Empty:
                break
            self.browser.parked.setdefault(event.get("sessionId"), []).append(event)
        for event in self.browser.parked.pop(self.session, []):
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
        # Nothing to read until the game's runtime is up (its exports throw while it loads).
        return json.loads(self.evaluate("(() => { try { return UTF8ToString(Module._snack_probe()); }"
                                        " catch (e) { return '{}'; } })()"))

    def wait_probe(self, check, timeout, what):
        deadline = time.monotonic() + timeout
        seen = {}
        while time.monotonic() < deadline:
            seen = self.probe()
            if check(seen):
                return seen
            time.sleep(0.1)
        raise Failure(f"{what}: not so within {timeout} s (the game shows {seen})")

    def frames(self, n, timeout=30):
        """Waits until the racer has moved in `n` frames (some frames of the game have run)."""
        seen = self.probe()
        for _ in range(n):
            last = seen.get("position")
            seen = self.wait_probe(lambda s: s.get("position") != last, timeout, "the game's frames")
        return seen

    def touch(self, kind, x=None, y=None):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1, "radiusX": 4, "radiusY": 4, "force": 1}]
        self.send("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def tap(self, x, y):
        self.touch("touchStart", x, y)
        time.sleep(0.08)
        self.touch("touchEnd")

    def mouse(self, kind, x, y):
        self.send("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left",
                                               "buttons": 0 if kind == "mouseReleased" else 1, "clickCount": 1})

    def tap_control(self, name):
        """Taps a control of the game's interface where the game says it is."""
        at = self.probe().get("controls", {}).get(name)
        if not at:
            raise Failure(f"the game shows no {name} control")
        box = self.evaluate("(() => { const r = document.getElementById('canvas').getBoundingClientRect();"
                            " return [r.left, r.top, r.width, r.height]; })()")
        self.tap(box[0] + at[0] * box[2], box[1] + at[1] * box[3])

    def menu(self, query="?log-states&seed=7"):
        self.open(query)
        self.wait_line(r"Page: menu drawn", 90, "menu")
        self.wait_probe(lambda s: s.get("state") == "Menu", 10, "the menu")
        time.sleep(0.5)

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

    def store_in_page(path, record, what):
        # Writes a file of the data folder as the game would (Base64) and waits until the page
        # has stored the folder in the browser's storage.
        stored = lambda: sum("Page: save stored" in line for line in page.since_open())
        before = stored()
        page.evaluate(f"FS.writeFile('{path}', btoa('{record}')); Module.snackPersist(); true")
        deadline = time.monotonic() + 10
        while stored() == before and time.monotonic() < deadline:
            time.sleep(0.1)
        if stored() == before:
            raise Failure(f"{what} was not written to the browser's storage")

    def damaged_save_kept():
        # A wrong switch in the browser's storage, as a damaged or hand-edited save would have.
        record = '{"currentLevel":7,"nbCoins":500,"soundActive":"yes","vibrationActive":true}'
        store_in_page("/data/data", record, "the damaged save")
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

    def looks_kept():
        # The looks file lives beside the save in the page's storage: a look worn survives a reload.
        record = '{"owned":["tiger"],"worn":"tiger","newLook":false}'
        store_in_page("/data/looks", record, "the looks file")
        page.open("?log-states")
        page.wait_probe(lambda s: s.get("state") == "Menu", 90, "the menu after the reload")
        page.tap(PHONE["width"] / 2, PHONE["height"] * 0.6)
        page.wait_line(r"The player's racer wears tiger", 15, "the race in the look kept")
        return "the racer wears tiger after a reload"

    check(results, "page: the menu is drawn", menu_drawn)
    check(results, "page: a tap starts the race", tap_starts)
    check(results, "page: the autopilot's race ends at the next level's menu", autopilot_race)
    check(results, "page: a reload shows the saved level and coins", reload_keeps_save)
    check(results, "page: it starts again offline", offline)
    check(results, "page: a damaged save is kept aside, said in the console, its valid keys kept", damaged_save_kept)
    check(results, "page: the look worn is kept in the page's storage", looks_kept)
    page.close()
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
    page.close()


def test_links(browser, base_url, work, results):
    page = Page(browser, base_url, work / "links.log")

    def shared_link_plays():
        page.menu("?fbclid=x&utm_source=y&log-states&seed=7")
        lines = page.since_open()
        for word in ["fbclid", "utm_source"]:
            said = [line for line in lines if f'Address word "{word}" ignored' in line]
            if len(said) != 1:
                raise Failure(f"{len(said)} console lines about {word}, not one: {lines[-12:]}")
        page.expect_drawn("menu of a shared link")
        page.tap(PHONE["width"] / 2, PHONE["height"] * 0.6)
        page.wait_probe(lambda s: s.get("state") == "InGame", 15, "the race started by a tap")
        return "fbclid and utm_source ignored, the race started"

    def bad_value_says_why():
        page.open("?seed=abc&ref=homescreen")
        page.wait_line(r"The game cannot start", 60, "the cover's message")
        shown = page.evaluate("document.getElementById('status').textContent")
        if "not \"abc\"" not in shown or "ref" in shown:
            raise Failure(f"the cover says '{shown[:200]}'")
        return shown.splitlines()[0][:90]

    check(results, "links: a shared link's extra words are ignored and the game plays", shared_link_plays)
    check(results, "links: a bad value of a known option still says why", bad_value_says_why)
    page.close()


# Stands in for the phone's vibration motor and screen lock, and notes what the page asks.
PHONE_FEATURES = """
    window.__asked = { vibrate: [], wake: [] };
    Object.defineProperty(navigator, 'vibrate', { configurable: true,
      value: (pattern) => { __asked.vibrate.push(pattern); return true; } });
    Object.defineProperty(navigator, 'wakeLock', { configurable: true, value: {
      request: async (type) => {
        __asked.wake.push('request ' + type);
        const lock = new EventTarget();
        lock.released = false;
        lock.release = async () => { lock.released = true; __asked.wake.push('release');
                                     lock.dispatchEvent(new Event('release')); };
        return lock;
      } } });
"""


def test_phone(browser, base_url, work, results):
    page = Page(browser, base_url, work / "phone.log")
    page.send("Page.addScriptToEvaluateOnNewDocument", {"source": PHONE_FEATURES})
    race = "?autopilot&log-states&quit-after-races=1&seed=7"

    def set_hidden(hidden):
        """The page as a phone's browser shows it when another app comes up, and back."""
        page.evaluate(f"""Object.defineProperty(document, 'hidden', {{ configurable: true, get: () => {str(hidden).lower()} }});
                          Object.defineProperty(document, 'visibilityState', {{ configurable: true,
                            get: () => '{"hidden" if hidden else "visible"}' }});
                          document.dispatchEvent(new Event('visibilitychange'))""")
        time.sleep(0.5)

    def watched_race(hide=False):
        """An autopilot race to the next menu: the wake lock's requests and releases in the
        race (and, with `hide`, while the page was hidden and once it was back) and by the
        menu, and the vibrations asked for."""
        page.open(race)
        page.wait_probe(lambda s: s.get("state") == "InGame", 90, "the autopilot's race")
        time.sleep(1)
        in_race = [page.evaluate("__asked.wake.slice()")]
        if hide:
            set_hidden(True)
            in_race.append(page.evaluate("__asked.wake.slice()"))
            set_hidden(False)
            # Back from the background the race stands paused, the screen free to dim,
            # until Resume.
            page.wait_probe(lambda s: s.get("paused") is True, 10, "the race paused on coming back")
            in_race.append(page.evaluate("__asked.wake.slice()"))
            page.tap_control("resume")
            page.wait_probe(lambda s: s.get("paused") is False, 10, "the race going on after Resume")
            time.sleep(0.5)
            in_race.append(page.evaluate("__asked.wake.slice()"))
        page.wait_line(r"Game over after \d+ frames", 420, "the autopilot's race")
        path = state_path(page.since_open())
        if path[-1:] != ["Menu"] or "InGame" not in path:
            raise Failure(f"states went {path}")
        return in_race, page.evaluate("__asked")

    def vibrates_and_keeps_the_screen_on():
        in_race, asked = watched_race(hide=True)
        held, hidden, back = ["request screen"], ["request screen", "release"], ["request screen", "release", "request screen"]
        if in_race != [held, hidden, hidden, back]:
            raise Failure(f"the wake lock went {in_race} in the race, hidden, back paused and resumed, "
                          f"not {[held, hidden, hidden, back]}")
        if asked["wake"] != back + ["release"]:
            raise Failure(f"by the next menu the wake lock went {asked['wake']}, not released")
        patterns = asked["vibrate"]
        if not patterns or not all(isinstance(p, list) and p and all(ms > 0 for ms in p) for p in patterns):
            raise Failure(f"navigator.vibrate was asked for {patterns[:8]}")
        return f"{len(patterns)} vibrations; wake lock: {', '.join(asked['wake'])}"

    def switch_off_is_silent():
        page.menu()
        if page.probe().get("vibration") is not True:
            raise Failure("the vibration switch is not on in the menu")
        page.tap_control("settings")
        time.sleep(1.2)  # the column slides down
        page.tap_control("vibration")
        page.wait_probe(lambda s: s.get("vibration") is False, 5, "the vibration switch off")
        page.wait_line(r"Page: save stored", 10, "the switch saved")
        if page.evaluate("__asked.vibrate.length") != 0:
            raise Failure("the switch's own tap vibrated with the switch off")
        _, asked = watched_race()
        if asked["vibrate"]:
            raise Failure(f"with the switch off the page still vibrated: {asked['vibrate'][:8]}")
        return "a whole race without a vibration"

    check(results, "phone: a race vibrates and keeps the screen on until the menu", vibrates_and_keeps_the_screen_on)
    check(results, "phone: with the vibration switch off nothing vibrates", switch_off_is_silent)
    page.close()


SIDEWAYS_PHONE = {"width": 844, "height": 390, "deviceScaleFactor": 2, "mobile": True}
WIDE_WINDOW = {"width": 844, "height": 390, "deviceScaleFactor": 1, "mobile": False}


def start_race(page, press):
    press("start", page.shape["width"] / 2, page.shape["height"] * 0.6)
    time.sleep(0.08)
    press("end", page.shape["width"] / 2, page.shape["height"] * 0.6)
    page.wait_probe(lambda s: s.get("state") == "InGame", 15, "the race started")
    start = page.probe()["position"]
    page.wait_probe(lambda s: "position" in s and math.dist(s["position"], start) > 2, 30, "the racer running")


def test_sideways(browser, base_url, work, results):
    def hint_holds_the_race():
        page = Page(browser, base_url, work / "sideways.log")
        page.menu()
        start_race(page, lambda kind, x, y: page.touch("touchStart", x, y) if kind == "start" else page.touch("touchEnd"))
        page.reshape(SIDEWAYS_PHONE)
        page.wait_line(r"Page: held sideways", 10, "the hint")
        if page.evaluate("document.getElementById('turn').classList.contains('hidden')"):
            raise Failure("the hint to turn the phone is not shown")
        shot = page.send("Page.captureScreenshot", {"format": "png"})["data"]
        (work / "sideways.png").write_bytes(base64.b64decode(shot))
        held = page.probe()["position"]
        time.sleep(1.5)
        if math.dist(page.probe()["position"], held) > 1e-3:
            raise Failure("the race went on under the hint")
        page.reshape(PHONE)
        page.wait_line(r"Page: upright again", 10, "the hint gone")
        page.wait_probe(lambda s: math.dist(s["position"], held) > 1, 15, "the race going on upright")
        page.close()
        return "held under the hint, going on upright"

    def quarter_turns_30():
        turns = []
        for shape, touch in [(PHONE, True), (WIDE_WINDOW, False)]:
            page = Page(browser, base_url, work / f"drag-{shape['width']}x{shape['height']}.log", shape, touch)
            if touch:
                press = lambda kind, x, y: page.touch({"start": "touchStart", "move": "touchMove"}.get(kind, "touchEnd"), x, y)
            else:
                press = lambda kind, x, y: page.mouse({"start": "mousePressed", "move": "mouseMoved"}.get(kind, "mouseReleased"), x, y)
            page.menu()
            start_race(page, press)
            x, y = shape["width"] / 2, shape["height"] * 0.6
            press("start", x, y)
            before = page.frames(2)["steering"]  # the game has seen the finger down
            quarter = min(shape["width"], shape["height"]) / 4
            press("move", x + quarter, y)  # at once: the racer soon runs off the course at 30 degrees
            # The heading the steering gives once the game has read the last move (the body
            # swings round to it, and soon runs off the course).
            try:
                page.wait_probe(lambda s: abs(abs(wrap180(s["steering"] - before)) - 30) < 2, 15, "")
            except Failure:
                pass
            seen = page.probe()
            turned = wrap180(seen["steering"] - before)
            press("end", x + quarter, y)
            lines = page.since_open()[-6:]
            page.close()
            turns.append(turned)
            if abs(abs(turned) - 30) > 2:
                raise Failure(f"at {shape['width']}x{shape['height']} a drag over {quarter:.0f} pixels turned "
                              f"{turned:.1f} degrees, not 30 (the game shows {seen}; last lines {lines})")
        return "upright phone " + ", wide window ".join(f"{t:.1f}" for t in turns) + " degrees"

    check(results, "sideways: a phone held sideways shows the hint and holds the race", hint_holds_the_race)
    check(results, "sideways: a quarter of the shorter side turns 30 degrees on every shape", quarter_turns_30)


def fetch(url, accept):
    import urllib.request
    request = urllib.request.Request(url, headers={"Accept-Encoding": accept} if accept else {})
    with urllib.request.urlopen(request, timeout=30) as response:
        return response.headers, response.read()


def test_downloads(browser, base_url, work, results):
    import gzip

    def decode(coding, body):
        if coding == "gzip":
            return gzip.decompress(body)
        if coding == "br":
            return subprocess.run(["brotli", "-d", "-c"], input=body, stdout=subprocess.PIPE, check=True).stdout
        return body

    def served_compressed():
        worker = fetch(base_url + "sw.js", None)[1].decode()
        names = json.loads(re.search(r"(\[\s*\"\./\".*?\])", worker, re.S).group(1))
        stored = {name: fetch(base_url + name, None)[1] for name in names}
        wire = {"br": 0, "gzip": 0}
        cases = [("gzip, deflate, br", "br"), ("gzip", "gzip"), ("br;q=0, gzip", "gzip"), ("identity", None)]
        for accept, coding in cases:
            for name in names:
                headers, body = fetch(base_url + name, accept)
                got = headers.get("Content-Encoding")
                # Files that do not shrink (the icons' PNG) go as they are.
                if got not in (coding, None) or (got is None and coding and name.endswith((".wasm", ".data", ".js"))):
                    raise Failure(f"{name} with Accept-Encoding '{accept}' came as {got}, not {coding}")
                if decode(got, body) != stored[name]:
                    raise Failure(f"{name} sent as {got} does not decode to the stored bytes")
                if got and int(headers["Content-Length"]) != len(body):
                    raise Failure(f"{name}: Content-Length {headers['Content-Length']} for {len(body)} bytes")
                if accept in ("gzip, deflate, br", "gzip"):
                    wire[coding] += len(body)
        page_type = fetch(base_url + "snacksprint.wasm", "br")[0].get("Content-Type")
        if page_type != "application/wasm":
            raise Failure(f"the .wasm comes as {page_type}")
        total = sum(len(b) for b in stored.values())
        return (f"{len(names)} files, {total / 1048576:.2f} MB stored, {wire['br'] / 1048576:.2f} MB with Brotli, "
                f"{wire['gzip'] / 1048576:.2f} MB with gzip")

    check(results, "downloads: compressed copies are served and decode to the same bytes", served_compressed)


def test_icons(browser, base_url, work, results):
    page = Page(browser, base_url, work / "icons.log")

    def drawn_icons():
        page.open("?seed=7")
        icons = page.evaluate("""(async () => {
            const manifest = await (await fetch('manifest.webmanifest')).json();
            const out = [];
            for (const icon of manifest.icons) {
              const img = new Image();
              img.src = icon.src;
              await img.decode();
              const c = document.createElement('canvas');
              c.width = img.naturalWidth; c.height = img.naturalHeight;
              const g = c.getContext('2d');
              g.drawImage(img, 0, 0);
              const at = (u, v) => Array.from(g.getImageData(Math.floor(u * c.width), Math.floor(v * c.height), 1, 1).data);
              out.push({ src: icon.src, sizes: icon.sizes, purpose: icon.purpose, width: c.width, height: c.height,
                         corner: at(0.01, 0.01), disc: at(0.2, 0.2), face: at(0.5, 0.6) });
            }
            return out;
          })()""")
        disc = (0xFF, 0xD2, 0x3C)  # the page's yellow
        near = lambda rgba, rgb: all(abs(a - b) < 12 for a, b in zip(rgba, rgb))
        kinds = {(i["sizes"], i["purpose"]) for i in icons}
        if not {("192x192", "any"), ("512x512", "any"), ("512x512", "maskable")} <= kinds:
            raise Failure(f"the manifest's icons are {sorted(kinds)}")
        for i in icons:
            if f"{i['width']}x{i['height']}" != i["sizes"]:
                raise Failure(f"{i['src']} is {i['width']}x{i['height']}, the manifest says {i['sizes']}")
            maskable = i["purpose"] == "maskable"
            # A disc clear around it, or for a launcher's mask the colour to the corners.
            if (i["corner"][3] == 255) != maskable or (maskable and not near(i["corner"], disc)):
                raise Failure(f"{i['src']} ({i['purpose']}) has {i['corner']} in its corner")
            if not near(i["disc"], disc) or i["disc"][3] != 255:
                raise Failure(f"{i['src']} has {i['disc']} on its disc, not the yellow")
            if near(i["face"], disc) or i["face"][3] != 255:
                raise Failure(f"{i['src']} shows no racer in its middle ({i['face']})")
        return ", ".join(f"{i['src']} {i['purpose']}" for i in icons)

    check(results, "icons: the manifest's icons are the racer's face on a disc", drawn_icons)
    page.close()


SCENE_LINE = re.compile(r"Render scale ([\d.]+): (\d+)×(\d+) of (\d+)×(\d+)")
FRAMES_LINE = re.compile(r"Frames: ([\d.]+) ms median.*\((\d+) frames\)")


def test_render(browser, base_url, work, results):
    root = pathlib.Path(__file__).resolve().parents[2]
    budget = int(re.search(r'"Render":\s*\{[^}]*"pixelBudget":\s*(\d+)', (root / "content/tuning.json").read_text()).group(1))
    pages = {}

    def within_budget():
        page = pages[3] = Page(browser, base_url, work / "render-3x.log", {**PHONE, "deviceScaleFactor": 3})
        page.menu("?log-frames&seed=7")
        m = page.wait_line(SCENE_LINE.pattern, 10, "the render scale line")
        scene, window = (int(m.group(2)), int(m.group(3))), (int(m.group(4)), int(m.group(5)))
        canvas = tuple(page.evaluate("[document.getElementById('canvas').width, document.getElementById('canvas').height]"))
        if window != (1170, 2532) or canvas != window:
            raise Failure(f"a 390 x 844 phone at 3x draws its interface at {window} (canvas {canvas}), not 1170 x 2532")
        if scene[0] * scene[1] > budget:
            raise Failure(f"the scene is drawn at {scene[0]} x {scene[1]}, over the budget of {budget} pixels")
        page.expect_drawn("menu at 3x", work / "menu-3x.png")
        return f"scene {scene[0]}x{scene[1]} ({m.group(1)}) of {window[0]}x{window[1]}, budget {budget} pixels"

    def frame_times():
        """A reading, not a check: frame times of a 1x and a 3x phone racing side by side."""
        pages[1] = Page(browser, base_url, work / "render-1x.log", {**PHONE, "deviceScaleFactor": 1})
        for page in pages.values():
            page.send("Emulation.setFocusEmulationEnabled", {"enabled": True})  # both draw as if in front
            page.open("?autopilot&log-frames&seed=7")
        for ratio, page in pages.items():
            page.wait_line(r"Frames: ", 90, "the race")
        time.sleep(15)
        # The browser's pace is the frame time that counts (the game's own median leaves out
        # the GPU's work): frames per second from the once-a-second lines, the first two left out.
        interval = {}
        for ratio, page in pages.items():
            counts = [int(m.group(2)) for line in page.since_open() if (m := FRAMES_LINE.search(line))][2:]
            if not counts:
                raise Failure(f"too few frame lines at {ratio}x")
            interval[ratio] = 1000 * len(counts) / sum(counts)
        for page in pages.values():
            page.close()
        return (f"{interval[1]:.0f} ms a frame at 1x, {interval[3]:.0f} ms at 3x: "
                f"{interval[3] / interval[1]:.2f} times (target at most 1.3)")

    check(results, "render: a 3x phone draws its scene within the pixel budget, its interface at full size", within_budget)
    check(results, "render: frame times of a 1x and a 3x phone side by side (a reading)", frame_times)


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
    page.close()


def main():
    root = pathlib.Path(__file__).resolve().parents[2]
    parser = argparse.ArgumentParser()
    parser.add_argument("--web", type=pathlib.Path, default=root / "build/web")
    parser.add_argument("--work", type=pathlib.Path, default=root / "build/web-test")
    tests = {"page": test_page, "steer": test_steer, "no-webgl2": test_no_webgl2, "links": test_links,
             "phone": test_phone, "sideways": test_sideways, "downloads": test_downloads, "icons": test_icons,
             "render": test_render}
    parser.add_argument("tests", nargs="*", default=list(tests))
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
                tests[name](browser, base_url, args.work, results)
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
