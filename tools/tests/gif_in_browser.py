#!/usr/bin/python3
"""v2's animated GIF in Debian's chromium, headless: the browser's own
decoder (ImageDecoder) finds the frames and their delays, and its last frame
is the still PNG of the same size, pixel for pixel (ImageMagick's
`compare -metric AE` counts 0); played in a page in real time, the picture
still grows after two seconds and shows the still PNG during the last
frame's hold.

Chromium is driven over its DevTools protocol on a pipe (fds 3 and 4), so
no port is opened. Virtual time does not move a GIF on, hence real time:
about 15 s.

usage: gif_in_browser.py ZORVANE
Exit status 0 passed, 1 failed, 77 skipped (a package is missing).
"""

import base64
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
SIDE = 400
SECONDS = 10  # zorvane's default duration; the last frame is held 3 s on top

failures = []


def check(condition, what):
    print(("ok: " if condition else "FAIL: ") + what)
    if not condition:
        failures.append(what)
    return condition


browser = shutil.which("chromium")
if not browser:
    print("SKIP: chromium is not installed (Debian package chromium)")
    sys.exit(SKIP)
if not shutil.which("compare"):
    print("SKIP: ImageMagick's compare is not installed (Debian package imagemagick)")
    sys.exit(SKIP)

zorvane = sys.argv[1]
work = tempfile.mkdtemp(prefix="gif-in-browser-")


class Browser:
    """Chromium with its DevTools protocol on a pipe: JSON messages ended by NUL."""

    def __init__(self):
        to_browser, self.writer = os.pipe()
        self.reader, from_browser = os.pipe()

        def onto_3_and_4():
            # Copies first: either end may itself be 3 or 4.
            reading, writing = os.dup(to_browser), os.dup(from_browser)
            os.dup2(reading, 3)
            os.dup2(writing, 4)

        self.process = subprocess.Popen(
            [browser, "--headless=new", "--remote-debugging-pipe", "--no-sandbox", "--disable-gpu",
             "--hide-scrollbars", "--force-device-scale-factor=1", "--force-color-profile=srgb",
             "--no-first-run", "--user-data-dir=" + os.path.join(work, "profile"), "about:blank"],
            preexec_fn=onto_3_and_4, pass_fds=(3, 4),
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_browser)
        os.close(from_browser)
        self.buffer = b""
        self.next_id = 0
        self.session = None

    def call(self, method, params=None, timeout=30):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if self.session and not method.startswith("Target."):
            message["sessionId"] = self.session
        os.write(self.writer, json.dumps(message).encode() + b"\0")
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            while b"\0" in self.buffer:
                raw, self.buffer = self.buffer.split(b"\0", 1)
                answer = json.loads(raw)
                if answer.get("id") == self.next_id:
                    if "error" in answer:
                        raise RuntimeError("%s: %s" % (method, answer["error"]))
                    return answer.get("result", {})
            chunk = os.read(self.reader, 1 << 20)
            if not chunk:
                raise RuntimeError("chromium ended")
            self.buffer += chunk
        raise RuntimeError(method + ": no answer")

    def open_page(self):
        target = self.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        self.session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        self.call("Emulation.setDeviceMetricsOverride",
                  {"width": SIDE, "height": SIDE, "deviceScaleFactor": 1, "mobile": False})

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", {"expression": expression, "awaitPromise": True,
                                                "returnByValue": True}, timeout=60)
        if "exceptionDetails" in result:
            raise RuntimeError(json.dumps(result["exceptionDetails"])[:500])
        return result["result"].get("value")

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", {"format": "png"})["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def close(self):
        self.process.kill()
        self.process.wait()


def differing_pixels(a, b):
    """ImageMagick's absolute error count, None where it cannot compare."""
    run = subprocess.run(["compare", "-metric", "AE", a, b, "null:"], capture_output=True, text=True)
    try:
        return int(float(run.stderr.split()[0]))
    except (ValueError, IndexError):
        return None


def saved_data_url(url, path):
    with open(path, "wb") as f:
        f.write(base64.b64decode(url.split(",", 1)[1]))
    return path


chromium = None
try:
    gif, png = os.path.join(work, "v2.gif"), os.path.join(work, "v2.png")
    for out in (gif, png):
        subprocess.run([zorvane, "--export", "v2", out, "--size", str(SIDE)], check=True,
                       env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    with open(gif, "rb") as f:
        encoded = base64.b64encode(f.read()).decode()
    page = os.path.join(work, "page.html")
    with open(page, "w") as f:
        f.write('<!doctype html><meta charset="utf-8">'
                "<style>html,body{margin:0;padding:0;background:#f0f;overflow:hidden}img{display:block}</style>"
                '<img id="played" src="data:image/gif;base64,%s">' % encoded)

    chromium = Browser()
    chromium.open_page()
    chromium.call("Page.enable")
    chromium.call("Page.navigate", {"url": "file://" + page})
    for _ in range(100):
        if chromium.evaluate("document.readyState == 'complete' && document.getElementById('played') != null"):
            break
        time.sleep(0.1)
    loaded = time.monotonic()
    # The browser's own decoder: frames, delays, loop, and the last frame drawn on a canvas.
    found = chromium.evaluate("""(async () => {
        const bytes = Uint8Array.from(atob(document.getElementById('played').src.split(',')[1]),
                                      c => c.charCodeAt(0));
        const decoder = new ImageDecoder({data: bytes, type: 'image/gif'});
        await decoder.tracks.ready;
        await decoder.completed;
        const track = decoder.tracks.selectedTrack;
        const durations = [];
        let last = null;
        for (let i = 0; i < track.frameCount; ++i) {
            const frame = (await decoder.decode({frameIndex: i})).image;
            durations.push(frame.duration);
            if (i + 1 < track.frameCount) frame.close(); else last = frame;
        }
        const canvas = document.createElement('canvas');
        canvas.width = last.displayWidth;
        canvas.height = last.displayHeight;
        canvas.getContext('2d').drawImage(last, 0, 0);
        return {frames: track.frameCount, repetitions: String(track.repetitionCount), durations,
                last: canvas.toDataURL('image/png')};
    })()""")
    check(found["frames"] == 21, "the browser finds v2's 21 frames (%d)" % found["frames"])
    check(found["repetitions"] == "Infinity", "it loops for ever (%s)" % found["repetitions"])
    total_ms = sum(found["durations"]) / 1000
    check(abs(total_ms - (SECONDS + 3) * 1000) <= 10,
          "the frames last %d s and the last is held 3 s (%.0f ms)" % (SECONDS, total_ms))
    decoded_last = saved_data_url(found["last"], os.path.join(work, "decoded-last.png"))
    ae = differing_pixels(decoded_last, png)
    check(ae == 0, "its last frame is the still PNG (compare -metric AE: %s)" % ae)

    # Played in the page, in real time: growing after 2 s, the whole star
    # during the last frame's hold (from about 9.5 s to 13 s after loading).
    time.sleep(max(0, loaded + 2 - time.monotonic()))
    early = os.path.join(work, "early.png")
    chromium.screenshot(early)
    ae = differing_pixels(early, png)
    check(ae is not None and ae > 0, "after 2 s the picture is still growing (%s pixels to go)" % ae)
    time.sleep(max(0, loaded + 11 - time.monotonic()))
    held = os.path.join(work, "held.png")
    chromium.screenshot(held)
    ae = differing_pixels(held, png)
    check(ae == 0, "after 11 s the page shows the still PNG (compare -metric AE: %s)" % ae)
except (RuntimeError, subprocess.CalledProcessError, OSError, KeyError, TypeError) as e:
    check(False, "the browser run: %s" % e)
finally:
    if chromium:
        chromium.close()
    shutil.rmtree(work, ignore_errors=True)

if failures:
    print("%d checks failed" % len(failures))
    sys.exit(1)
print("all checks passed")
