#!/usr/bin/python3
"""Both programs under a real Wayland compositor, Debian's weston on its
headless backend, started here with a runtime folder of its own; run on a
session bus of the test's own (dbus-run-session), which also carries the
accessibility bus.

Each program starts with Qt's wayland platform, shows its window (seen over
AT-SPI, as a screen reader sees it), names its desktop entry as the Wayland
app id (read from weston's protocol log), draws (weston's screenshooter,
which needs --debug: the area that changed holds a drawn window, not a blank
one) and writes nothing to stderr, where Qt puts its warnings. A second
velmora hands over to the first and ends with status 0; "Ende", pressed over
AT-SPI, ends the first with status 0.

The headless backend has no seat: no key or pointer reaches a window, so
Ctrl+Q and zorvane's close box cannot be pressed here (the Xvfb smoke tests
press them); zorvane is ended with SIGTERM after its checks.

usage: wayland_session.py VELMORA ZORVANE
Exit status 0 passed, 1 failed, 77 skipped (a package is missing).
"""

import glob
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77


def skip(why):
    print("SKIP: " + why)
    sys.exit(SKIP)


failures = []


def check(condition, what):
    print(("ok: " if condition else "FAIL: ") + what)
    if not condition:
        failures.append(what)
    return condition


def wait_until(predicate, seconds, step=0.1):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = predicate()
        if value:
            return value
        time.sleep(step)
    return predicate()


for tool, package in (("weston", "weston"), ("weston-screenshooter", "weston"), ("convert", "imagemagick")):
    if not shutil.which(tool):
        skip("%s is not installed (Debian package %s)" % (tool, package))
if not glob.glob("/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so"):
    skip("Qt's wayland platform plugin is not installed (Debian package qt6-wayland)")
if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
    skip("no session bus: run under dbus-run-session")
try:
    import pyatspi
except ImportError:
    skip("pyatspi is not installed (Debian packages python3-pyatspi, at-spi2-core)")

velmora, zorvane = sys.argv[1], sys.argv[2]
runtime = tempfile.mkdtemp(prefix="wayland-test-")
os.chmod(runtime, 0o700)
config = os.path.join(runtime, "weston.ini")
with open(config, "w") as f:
    # A plain background and no panel, whose clock would change the screen too.
    # No animations: a window zooming in would be caught half its size.
    f.write("[core]\nidle-time=0\n[shell]\npanel-position=none\nbackground-color=0xff404040\n"
            "animation=none\nclose-animation=none\nstartup-animation=none\nfocus-animation=none\n"
            "[keyboard]\nvkb-disabled=true\n")
log = os.path.join(runtime, "weston.log")
env = dict(os.environ, XDG_RUNTIME_DIR=runtime, WAYLAND_DISPLAY="wayland-test")
env.pop("DISPLAY", None)
weston = subprocess.Popen(
    ["weston", "--backend=headless-backend.so", "--use-pixman", "--socket=wayland-test", "--debug",
     "--width=1280", "--height=1024", "--config=" + config, "--log=" + log, "--logger-scopes=log,proto"],
    env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
programs = []


def cleanup():
    for p in programs:
        if p.poll() is None:
            p.kill()
            p.wait()
    weston.terminate()
    try:
        weston.wait(5)
    except subprocess.TimeoutExpired:
        weston.kill()
    shutil.rmtree(runtime, ignore_errors=True)


def start(program):
    program_env = dict(env, QT_QPA_PLATFORM="wayland", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                       LANG="de_DE.UTF-8", HOME=os.path.join(runtime, "home"))
    p = subprocess.Popen([program], env=program_env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                         text=True, cwd=runtime)
    programs.append(p)
    return p


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            pass
    return None


def shown_window(pid, name):
    app = application(pid)
    if app is None:
        return None
    for i in range(app.childCount):
        window = app.getChildAtIndex(i)
        if window is not None and name in window.name and window.getState().contains(pyatspi.STATE_SHOWING):
            return window
    return None


def find(node, role, name):
    if node.getRoleName() == role and node.name == name:
        return node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            found = find(child, role, name)
            if found is not None:
                return found
    return None


def screenshot(name):
    folder = os.path.join(runtime, name)
    os.mkdir(folder)
    subprocess.run(["weston-screenshooter"], env=env, cwd=folder, timeout=20,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    shots = glob.glob(os.path.join(folder, "*.png"))
    return shots[0] if shots else None


def changed_area(before, after):
    """The rectangle where two screenshots differ, as (width, height, x, y)."""
    trimmed = subprocess.run(["convert", before, after, "-compose", "difference", "-composite",
                              "-threshold", "0", "-format", "%@", "info:"],
                             capture_output=True, text=True).stdout
    m = re.match(r"(\d+)x(\d+)\+(\d+)\+(\d+)", trimmed)
    return tuple(int(v) for v in m.groups()) if m else (0, 0, 0, 0)


def colours_in(shot, area):
    w, h, x, y = area
    out = subprocess.run(["convert", shot, "-crop", "%dx%d+%d+%d" % area, "+repage", "-format",
                          "%k %[fx:mean]", "info:"], capture_output=True, text=True).stdout.split()
    return int(out[0]), float(out[1])


def app_id_set(wanted):
    with open(log, errors="replace") as f:
        return re.search(r'set_app_id\("%s"\)' % re.escape(wanted), f.read()) is not None


def ended(p, seconds):
    try:
        p.wait(seconds)
    except subprocess.TimeoutExpired:
        return None
    return p.returncode


def quiet(p, name):
    err = p.stderr.read()
    check(err == "", "%s wrote nothing to stderr%s" % (name, "" if err == "" else ": " + err.strip()[:400]))


try:
    if not wait_until(lambda: os.path.exists(os.path.join(runtime, "wayland-test")), 10):
        print("FAIL: weston did not start")
        sys.exit(1)
    time.sleep(1)  # the shell's background is drawn
    empty = screenshot("empty")
    check(empty is not None, "weston's screenshooter takes a picture of the empty desktop")

    # velmora: its window, its app id, what it draws.
    first = start(velmora)
    window = wait_until(lambda: shown_window(first.pid, "VELMORA"), 20, 0.3)
    check(window is not None, "velmora shows its window VELMORA over AT-SPI")
    check(wait_until(lambda: app_id_set("example.planeten.velmora"), 5),
          "velmora's app id is its desktop entry example.planeten.velmora")
    time.sleep(1.5)  # the first ticks fill the fields
    shot = screenshot("velmora")
    if check(empty is not None and shot is not None, "a screenshot with the clock"):
        area = changed_area(empty, shot)
        check(area[0] >= 755 and area[1] >= 464,
              "the changed area %dx%d+%d+%d holds the 755 x 464 clock" % area)
        colours, mean = colours_in(shot, area)
        # The clock is black with coloured pictures: many colours, mostly dark.
        check(colours > 1000 and mean < 0.5,
              "the clock is drawn (%d colours, mean brightness %.2f)" % (colours, mean))

    # A second start hands over to the first and ends.
    second = start(velmora)
    status = ended(second, 15)
    check(status == 0, "a second velmora hands over and ends with status 0 (%s)" % status)
    check(first.poll() is None, "the first velmora still runs")
    quiet(second, "the second velmora")

    # "Ende", as a screen reader's user presses it.
    if window is not None:
        ende = find(window, "push button", "Ende")
        if check(ende is not None, 'velmora\'s button "Ende" over AT-SPI'):
            ende.queryAction().doAction(0)
    status = ended(first, 10)
    check(status == 0, 'velmora ends with status 0 after "Ende" (%s)' % status)
    quiet(first, "velmora")

    # zorvane: its window, its app id, what it draws.
    before = screenshot("before-zorvane")
    plotter = start(zorvane)
    window = wait_until(lambda: shown_window(plotter.pid, "Planeten"), 20, 0.3)
    check(window is not None, "zorvane shows its window Planeten over AT-SPI")
    check(wait_until(lambda: app_id_set("example.planeten.zorvane"), 5),
          "zorvane's app id is its desktop entry example.planeten.zorvane")
    time.sleep(1)
    shot = screenshot("zorvane")
    if check(before is not None and shot is not None, "a screenshot with the plotter"):
        area = changed_area(before, shot)
        check(area[0] >= 500 and area[1] >= 400, "the plotter's window is drawn (%dx%d+%d+%d)" % area)
    check(plotter.poll() is None, "zorvane runs")
    plotter.send_signal(signal.SIGTERM)
    ended(plotter, 10)
    quiet(plotter, "zorvane")
finally:
    cleanup()

if failures:
    print("%d checks failed" % len(failures))
    sys.exit(1)
print("all checks passed")
