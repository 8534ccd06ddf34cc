#!/usr/bin/env python3
"""Drives the app through start-up, the theme menu, the longest rule list glided to its end and
back, and one exercise of each kind (its first question, then its correction), and prints the
process's peak resident memory so far after each step.

  peak.py [WxH]            headless (default 1440x2560), a picture drawn at each step
  peak.py --window [WxH]   in a window (default 1080x1920) on $DISPLAY, driven with xdotool at
                           the places a headless twin of the app reports; also prints the cost of
                           the gliding frames, then that of the same glide drawn naively

Run from the source root after an optimised build."""
import json
import statistics
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ET

APP = "./build/release/grammatica"
args = sys.argv[1:]
window = "--window" in args
args = [a for a in args if a != "--window"]
size = args[0] if args else ("1080x1920" if window else "1440x2560")
width, height = (int(v) for v in size.split("x"))


class Headless:
    """The app without a window; its script commands arrive one line at a time."""

    def __init__(self):
        self.app = subprocess.Popen([APP, "--headless", "--size", size, "--script", "-"],
                                    stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                    stderr=subprocess.DEVNULL, text=True)

    def send(self, *lines):
        for line in lines:
            self.app.stdin.write(line + "\n")
        self.app.stdin.flush()

    def tree(self):
        self.send("dump -")
        line = self.app.stdout.readline()
        if not line:
            sys.exit("the headless app stopped answering")
        return json.loads(line)["tree"]

    def settle(self):
        # A picture of the step, then the tree: its one line tells that the step is done.
        self.send("shot /dev/null")
        self.tree()

    def close(self):
        self.app.stdin.close()
        self.app.wait()


def find(node, name=None, text=None):
    if not node.get("visible", True):
        return None
    if (name and node.get("name") == name) or (text and text in node.get("text", "")):
        return node
    for child in node.get("children", []):
        hit = find(child, name, text)
        if hit:
            return hit
    return None


class Window:
    """The app in a window, driven by xdotool where a headless twin shows the controls."""

    def __init__(self, naive=False):
        self.trace = tempfile.TemporaryFile(mode="w+")
        command = [APP, "--size", size, "--trace-frames"] + (["--naive-redraw"] if naive else [])
        self.app = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=self.trace)
        self.twin = Headless()
        out = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(self.app.pid)],
                             capture_output=True, text=True, timeout=20).stdout.split()
        self.wid = out[0]

    def xdo(self, *words):
        subprocess.run(["xdotool"] + [str(w) for w in words], check=True)

    def send(self, *lines):
        for line in lines:
            verb, _, rest = line.partition(" ")
            if verb in ("tap-name", "tap-text"):
                node = find(self.twin.tree(), **({"name": rest} if verb == "tap-name" else {"text": rest}))
                if not node:
                    sys.exit(f"nothing to tap for: {line}")
                x, y = node["x"] + node["w"] / 2, node["y"] + node["h"] / 2
                self.xdo("mousemove", "--window", self.wid, int(x), int(y), "click", 1)
            elif verb == "wait":
                time.sleep(int(rest) / 1000)
            elif verb in ("down", "move", "up"):
                x, y = rest.split()
                self.xdo("mousemove", "--window", self.wid, x, y)
                if verb != "move":
                    self.xdo("mousedown" if verb == "down" else "mouseup", 1)
            self.twin.send(line)

    def settle(self):
        time.sleep(0.3)
        self.twin.tree()

    def frames(self):
        """The drawing cost of each frame traced so far, in order."""
        self.trace.seek(0)
        costs = [float(l.rsplit(" in ", 1)[1].split()[0]) for l in self.trace if "drawn and sent in" in l]
        self.trace.seek(0, 2)
        return costs

    def close(self):
        self.app.terminate()
        self.app.wait()
        self.twin.close()


def peak_mb(pid):
    with open(f"/proc/{pid}/status") as status:
        return next(int(l.split()[1]) for l in status if l.startswith("VmHWM")) / 1024


def flick(app, up):
    x = width // 2
    y0, y1 = (int(height * 0.8), int(height * 0.3)) if up else (int(height * 0.3), int(height * 0.8))
    app.send(f"down {x} {y0}")
    for i in range(1, 7):
        app.send("wait 16", f"move {x} {y0 + (y1 - y0) * i // 6}")
    app.send(f"up {x} {y1}", "wait 2500")


themes = ET.parse("Ressources/xml/menu.xml").getroot().findall("Theme")
longest = max(range(len(themes)), key=lambda t: len(themes[t].findall("activity")))
# Per kind, the rule nearest the top of its theme's list, so that it shows without scrolling.
kinds = {}
for t, theme in enumerate(themes):
    for k, activity in enumerate(theme.findall("activity")):
        kind = activity.get("classname")
        if kind not in kinds or k < kinds[kind][2]:
            kinds[kind] = (t, activity.get("title").split(" - ")[0], k)


def glide(app):
    app.send(f"tap-name btnCategorie{longest + 1}", "wait 300")
    before = len(app.frames()) if window else 0
    for up in (True, True, True, False, False, False):
        flick(app, up)
    return app.frames()[before:] if window else []


def figures(costs):
    if not costs:
        return "no frames"
    p99 = sorted(costs)[min(len(costs) - 1, int(0.99 * (len(costs) - 1) + 0.5))]
    return f"{len(costs)} frames, median {statistics.median(costs):.2f} ms, p99 {p99:.2f} ms"


app = Window() if window else Headless()
pid = app.app.pid
print(f"{'window' if window else 'headless'} {size}:")


def step(what):
    app.settle()
    print(f"  {what}: peak RSS {peak_mb(pid):.1f} MB", flush=True)


app.send("wait 1100")
step("start-up (the about popup)")
app.send("tap-name btnClosePsp", "wait 300")
step("theme menu")
costs = glide(app)
step(f"rule list of theme {longest + 1} ({len(themes[longest].findall('activity'))} rules) glided"
     " to its end and back")
app.send("tap-name btn_Home_off", "wait 300")
for kind, (t, code, _) in sorted(kinds.items()):
    app.send(f"tap-name btnCategorie{t + 1}", "wait 300", f"tap-text {code} -", "wait 500")
    step(f"{kind} ({code}), question")
    app.send("tap-name btnValiderRose", "wait 1000")
    step(f"{kind} ({code}), correction")
    # Home leads from an exercise to its rule list, and from there to the theme menu.
    app.send("tap-name btn_Home_off", "wait 300", "tap-name btn_Home_off", "wait 300")
app.close()
if window:
    print(f"  gliding frames: {figures(costs)}")
    naive = Window(naive=True)
    naive.send("wait 1100", "tap-name btnClosePsp", "wait 300")
    print(f"  the same glide drawn naively (whole, from scratch): {figures(glide(naive))}")
    naive.close()
