#!/usr/bin/env python3
"""Random-event stress run of the headless app under AddressSanitizer and UndefinedBehaviorSanitizer.

  stress.py [EVENTS] [SEED] [--jobs N] [--out DIR]   the run (defaults: 20000 events, seed 1)
      --app PATH   another build of the app (default build/asan/grammatica)
      --out DIR    where the scripts of the problems go (default build/stress)
  stress.py --replay FILE                             plays one saved script, says what it shows
  stress.py --reduce FILE [--out DIR]                 shrinks a saved script to the fewest commands
                                                      that still show the same problem

The run is cut into chunks of CHUNK events, each with its own generator seeded from SEED and the
chunk's number, played by a pool of workers: the events sent depend on SEED (and the app's
answers), not on the number of cores. A chunk starts the app, sends it events, asks for the display tree every few of
them and aims the next events at what the tree shows (its named controls, input fields, tiles,
rule rows), steers it now and then on purpose through a theme, a rule and an exercise to its end,
and starts the app again each time it leaves (the back key) or its life span runs out.

A problem is an app that dies with a non-zero status or a signal, a sanitizer report on its
standard error, or a tree asked for and not answered within HANG_S seconds. The commands sent to
that app since it started are saved as a script that plays the problem again:
  grammatica --headless --size 1080x1920 --seed SEED --script FILE
under the same sanitizer options (scripts/stress.sh sets them; stress.py sets those missing). Exit status: 0 when no problem
was found and, for a run of at least FULL_RUN events, every screen and exercise kind was reached;
1 otherwise; 2 for bad arguments.

Run from the source root (scripts/stress.sh does) with the asan build in build/asan."""
import json
import multiprocessing
import multiprocessing.pool
import os
import random
import re
import select
import signal
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ET

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
APP = os.path.join(ROOT, "build", "asan", "grammatica")
SIZE = (1080, 1920)
CHUNK = 2000  # events of one chunk
HANG_S = 10.0  # a tree not answered in this time is a hang
EXIT_S = 60.0  # the time an app is given to end (the leak check included) once its input ends
FULL_RUN = 10000  # a run this long must reach every screen and kind
SLOWEST = 3  # the slowest steps between two trees are told
SCREENS = ["Menu", "PopupPsp", "ssMenu", "Activite"]
# Controls that answer a finger are aimed at more often than texts and frames.
LIVELY_NAMES = {"liste", "fermee", "ouverte", "proposition", "reponse", "etiquette", "zone", "item", "radio",
                "choix", "juste", "home", "btn_Home_off", "psp", "btnClosePsp", "livre1", "livre2", "position"}
LIVELY_CLASSES = {"ViewListeTxt", "ViewBtRadio", "ViewBtEtiqAsso", "ViewBtEtiqBarre", "ViewBtEtiqMaj",
                  "ViewEtiqInsertInSentence", "ViewAreaInsertInCorrect", "ViewBtCmd", "ViewBtnBase", "BaseEtiq"}
FOOTER = ["btnValiderRose", "btnSuiteRose", "btnMenuRose"]
# Sanitizer reports; "Suppressions used:" and the app's own lines are not among them.
REPORT = re.compile(rb"ERROR: AddressSanitizer|ERROR: LeakSanitizer|LeakSanitizer:|runtime error:|"
                    rb"ERROR: UndefinedBehaviorSanitizer|WARNING: AddressSanitizer|AddressSanitizer:DEADLYSIGNAL")


def read_course():
    """The rules of the shipped course: (theme 1.., row 0.., kind, code such as N7)."""
    rules = []
    root = ET.parse(os.path.join(ROOT, "Ressources", "xml", "menu.xml")).getroot()
    for t, theme in enumerate(root.findall("Theme"), 1):
        for r, act in enumerate(theme.findall("activity")):
            rules.append((t, r, act.get("classname"), act.get("title", "").split(" - ")[0].strip()))
    return rules


RULES = read_course()
KINDS = sorted({k for _, _, k, _ in RULES})


# ---------------------------------------------------------------------------------------------
# The display tree as the generator sees it


class View:
    """What one dump shows: the screens and kinds present, the controls on the stage."""

    def __init__(self, doc):
        self.w = float(doc["stage"]["w"])
        self.h = float(doc["stage"]["h"])
        self.exited = doc.get("exited")
        self.classes = set()
        self.named = {}  # name -> [box]
        self.controls = []  # (box, class, name)
        self.weights = []  # how often each control is aimed at
        self.inputs = []  # boxes of input fields
        self.tiles = []  # boxes of things to drag
        self.words = []
        self.focused = False
        self.first_row = None  # text of rule row 0 in a rule list
        self.open_items = []  # the items of an open drop-down list
        self._walk(doc["tree"], 1.0)

    def on_stage(self, b):
        x, y, w, h = b
        return w > 0 and h > 0 and x < self.w and y < self.h and x + w > 0 and y + h > 0

    def _walk(self, n, alpha):
        if not n.get("visible", True):
            return
        alpha *= float(n.get("alpha", 1))
        if alpha <= 0:
            return
        cls, name = n.get("class", ""), n.get("name", "")
        box = (float(n["x"]), float(n["y"]), float(n["w"]), float(n["h"]))
        self.classes.add(cls)
        if name:
            self.named.setdefault(name, []).append(box)
        if "text" in n:
            if n.get("focus"):
                self.focused = True
            text = n["text"]
            if len(self.words) < 300 and text:
                self.words.extend(w for w in re.split(r"[\s\u00a0]+", text)[:20] if w)
        if self.on_stage(box):
            if name or n.get("input") or cls not in ("Node", "TextField", "Stage", "App", "Artwork"):
                if not (cls in ("Stage", "App") or box[2] >= self.w and box[3] >= self.h):
                    self.controls.append((box, cls, name))
                    lively = (name in LIVELY_NAMES or cls in LIVELY_CLASSES or n.get("input") or
                              name.startswith("btn") or name.isdigit())
                    self.weights.append(6 if lively else 1)
            if n.get("input"):
                self.inputs.append(box)
            if "Etiq" in cls or name in ("etiquette", "proposition", "reponse", "zone"):
                self.tiles.append(box)
        if cls == "ssMenu":
            self._rows(n)
        if name == "ouverte":
            self.open_items += [(float(c["x"]), float(c["y"]), float(c["w"]), float(c["h"]))
                                for c in n.get("children", []) if c.get("name", "").isdigit() and c.get("visible")]
        for c in n.get("children", []):
            self._walk(c, alpha)

    def _rows(self, n):
        for c in n.get("children", []):
            if c.get("name") == "0":
                texts = [g.get("text", "") for g in c.get("children", []) if "text" in g]
                if texts:
                    self.first_row = texts[0]
            self._rows(c)

    def boxes(self, name):
        return [b for b in self.named.get(name, []) if self.on_stage(b)]

    def screen(self):
        for s in ("Activite", "ssMenu", "Menu"):
            if s in self.classes:
                return s
        return None

    def kind(self):
        return next((k for k in KINDS if k in self.classes), None)


def centre(b):
    return b[0] + b[2] / 2, b[1] + b[3] / 2


def fmt(v):
    v = round(v, 2)
    return str(int(v)) if v == int(v) else repr(v)


# ---------------------------------------------------------------------------------------------
# Texts to type and paste

ACCENTS = "àèéìíîòóùúÀÈÉÌÍÒÓÙÚçÇñÑœŒæÆßäöüÄÖÜâêôûëïÿ’'«»…–—"
EMOJI = ["😀", "👍🏽", "👨‍👩‍👧‍👦", "🇮🇹", "🏳️‍🌈", "❤️", "🤌", "🧑🏿‍🚀", "🫠", "#️⃣", "\U0001F9D1\u200d\U0001F4BB"]
RTL = ["مرحبا بالعالم", "שלום עולם", "سلام", "‏עברית‎", "\u202eevil\u202c", "abc \u05d0\u05d1\u05d2 def",
       "١٢٣", "\u2067مرحبا\u2069 ciao", "\u200fx\u200e"]
COMBINING = [chr(c) for c in list(range(0x300, 0x370)) + [0x20DD, 0x20E3, 0x1AB0, 0x1DC0, 0xFE20]]
SPACES = [" ", "  ", "\t", "\u00a0", "\u202f", "\u2009", "\u200b", "\u3000", "\ufeff", "\u200d", "\u2028"]
INVALID = [b"\xff", b"\xfe\xff", b"\xc3", b"\xc3(", b"\xe2\x82", b"\xf0\x9f\x98", b"\xc0\xaf", b"\xe0\x80\xaf",
           b"\xed\xa0\x80", b"\xed\xbf\xbf", b"\xf4\x90\x80\x80", b"\xf8\x88\x80\x80\x80", b"\x80\x80\x80",
           b"\xbf", b"\xfc\x80\x80\x80\x80\xaf"]
CONTROLS = ["\x01", "\x07", "\x08", "\x1b", "\x7f", "\x1b[2J", "\x00", "\r", "\x0b", "\x0c", "\x85"]
ITALIAN = ["il", "lo", "la", "l'", "i", "gli", "le", "un", "uno", "una", "un'", "del", "della", "è", "perché",
           "più", "già", "così", "città", "ho", "ha", "sono", "siamo", "andato", "andata", "mi", "ti", "ci", "vi",
           "ne", "glielo", "di", "a", "da", "in", "con", "su", "per", "tra", "fra", "Sì", "no", "ce", "né"]


def text_piece(rng, words):
    k = rng.random()
    if k < 0.28:
        w = rng.choice(words) if words and rng.random() < 0.7 else rng.choice(ITALIAN)
        w = w.replace("\u00a0", "")
        v = rng.random()
        if v < 0.15:
            w = w.upper()
        elif v < 0.3:
            w = " " + w + " "
        return (w or "a").encode()
    if k < 0.38:
        return "".join(rng.choice(ACCENTS) for _ in range(rng.randint(1, 12))).encode()
    if k < 0.46:
        return "".join(rng.choice(EMOJI) for _ in range(rng.randint(1, 6))).encode()
    if k < 0.54:
        return rng.choice(RTL).encode()
    if k < 0.62:
        base = rng.choice("aeiouAZ ")
        return (base + "".join(rng.choice(COMBINING) for _ in range(rng.choice([1, 2, 5, 30, 200])))).encode()
    if k < 0.72:
        return b"".join(rng.choice(INVALID) for _ in range(rng.randint(1, 4)))
    if k < 0.80:
        return "".join(rng.choice(SPACES) for _ in range(rng.choice([1, 1, 2, 5, 50]))).encode()
    if k < 0.86:
        return rng.choice(CONTROLS).encode()
    if k < 0.94:
        # Thousands of characters: one long word, a long sentence, or a long run of spaces.
        n = rng.choice([1000, 2500, 5000, 12000])
        v = rng.random()
        if v < 0.35:
            return ("x" * n).encode()
        if v < 0.7:
            return " ".join(rng.choice(ITALIAN) for _ in range(n // 3)).encode()
        if v < 0.85:
            return (" " * n).encode()
        return "".join(rng.choice(ACCENTS + "ab 😀") for _ in range(n)).encode()
    return "".join(chr(rng.randint(0x20, 0x2FFFF)) for _ in range(rng.randint(1, 8))).encode(
        "utf-8", "surrogatepass")


def make_text(rng, words):
    parts = [text_piece(rng, words) for _ in range(rng.choice([1, 1, 1, 2, 3]))]
    data = b"".join(parts).replace(b"\n", b" ")
    # The script takes a line's end and the carriage returns before it as no part of the text.
    data = data.rstrip(b"\r")
    return data or b"a"


# ---------------------------------------------------------------------------------------------
# The events

KEYS = ["enter", "backspace", "escape", "home", "end", "left", "right", "tab", "shift-tab", "space", "menu",
        "search", "back", "home-button"]
KEY_WEIGHTS = [6, 8, 3, 3, 3, 4, 4, 3, 2, 3, 2, 2, 1, 1]
SIZES_TINY = [(1, 1), (1, 2), (2, 1), (3, 5), (17, 9), (40, 71), (100, 100), (160, 90)]
SIZES_ODD = [(333, 777), (479, 319), (601, 1001), (1023, 1), (1, 1023), (719.5, 1279.25), (911, 1126),
             (908, 1124), (2000, 400), (400, 2000)]
SIZES_NORMAL = [(1080, 1920), (1920, 1080), (720, 1280), (1280, 720), (1440, 2560), (2560, 1440), (768, 1024),
                (1024, 768), (540, 960), (1080, 2400), (2400, 1080)]
SIZES_HUGE = [(16384, 16384), (16384, 9216), (9216, 16384), (16384, 1), (1, 16384), (12345, 6789), (4096, 4096)]
WAITS = [0, 1, 8, 16, 17, 33, 50, 100, 250, 500, 1000, 1500, 3000, 10000, 60000, 600000]
WAIT_WEIGHTS = [4, 3, 3, 6, 3, 4, 3, 6, 5, 6, 5, 3, 2, 1, 0.5, 0.2]
SHOT_PIXELS = 2600 * 2600  # no picture of a larger stage: the memory stays sane


class Generator:
    """Turns the last tree seen into the next event: a list of script lines."""

    def __init__(self, rng, chunk):
        self.rng = rng
        self.view = None
        self.size = SIZE
        self.burst = 0
        self.goal = None
        self.goals = 0
        self.through = False  # the exercise reached is played to its end
        # The kinds are aimed at in turn, each chunk from its own place, so that a few chunks
        # together open every kind.
        self.kind_order = KINDS[(chunk * 5) % len(KINDS):] + KINDS[:(chunk * 5) % len(KINDS)]
        self.stay = False  # no key that leaves the app: a long life, for what builds up

    def point(self):
        rng, (w, h) = self.rng, self.size
        if rng.random() < 0.1:
            return (rng.choice([-50, -1, -0.5, 0, w, w + 1, w * 3, 1e6, -1e6, rng.uniform(-1e7, 1e7)]),
                    rng.choice([-50, -1, 0, h - 0.01, h, h + 40, 1e6, rng.uniform(-1e7, 1e7)]))
        return rng.uniform(0, w), rng.uniform(0, h)

    def control_point(self, pool=None):
        """A point in a control of the last tree (a tile, an input field..., when pool names them)."""
        v = self.view
        if pool:
            b = self.rng.choice(pool)
        elif v and v.controls:
            b = self.rng.choices(v.controls, v.weights)[0][0]
        else:
            return self.point()
        if self.rng.random() < 0.7:
            return centre(b)
        return b[0] + self.rng.uniform(0, b[2]), b[1] + self.rng.uniform(0, b[3])

    def tap(self, p):
        return [b"tap %s %s" % (fmt(p[0]).encode(), fmt(p[1]).encode())]

    def next(self):
        """(lines, wants a tree after them)"""
        rng = self.rng
        if self.burst > 0:
            self.burst -= 1
            return self.navigate(), True
        choice = rng.choices(
            ["tap", "tap_random", "drag", "pointer", "wheel", "type", "paste", "key", "resize", "focus",
             "wait", "shot", "combo", "edit", "nav", "keyboard"],
            [26, 5, 12, 4, 3, 6, 3, 7, 3, 2, 8, 1, 3, 4, 10, 2])[0]
        return getattr(self, "ev_" + choice)()

    def ev_tap(self):
        return self.tap(self.control_point()), False

    def ev_tap_random(self):
        return self.tap(self.point()), False

    def ev_drag(self):
        rng, v = self.rng, self.view
        tiles = v.tiles if v else []
        a = self.control_point(tiles if tiles and rng.random() < 0.7 else None)
        k = rng.random()
        if k < 0.65:
            b = self.control_point()
        elif k < 0.85:
            b = self.point()
        else:
            b = (a[0], a[1] + rng.uniform(-2000, 2000))  # a fling up or down
        ms = rng.choice([0, 16, 50, 100, 200, 300, 800, 2000])
        return [b"drag %s %s %s %s %d" % (fmt(a[0]).encode(), fmt(a[1]).encode(), fmt(b[0]).encode(),
                                          fmt(b[1]).encode(), ms)], False

    def ev_pointer(self):
        # Down, moves and perhaps an up, with other events between: half gestures, double downs,
        # an up alone, a finger held down while the stage turns, the app leaves the front or the
        # screen changes under it.
        rng = self.rng
        lines = []
        p = self.control_point(self.view.tiles if self.view and self.view.tiles and rng.random() < 0.5 else None)
        if rng.random() < 0.8:
            lines.append(b"down %s %s" % (fmt(p[0]).encode(), fmt(p[1]).encode()))
        for _ in range(rng.randint(0, 6)):
            p = self.control_point() if rng.random() < 0.3 else (p[0] + rng.uniform(-300, 300),
                                                                 p[1] + rng.uniform(-300, 300))
            lines.append(b"move %s %s" % (fmt(p[0]).encode(), fmt(p[1]).encode()))
            k = rng.random()
            if k < 0.4:
                lines.append(b"wait %d" % rng.choice([0, 16, 100, 700]))
            elif k < 0.55:
                lines += self.interloper()
        if rng.random() < 0.75:
            lines.append(b"up %s %s" % (fmt(p[0]).encode(), fmt(p[1]).encode()))
        return lines, False

    def interloper(self):
        """An event that comes in the middle of another: a key, a turn, the app sent behind, a tap."""
        rng = self.rng
        k = rng.random()
        if k < 0.3:
            keys = [b"enter", b"tab", b"backspace", b"menu"] + ([] if self.stay else [b"escape"])
            return [b"key " + rng.choice(keys)]
        if k < 0.5:
            w, h = self.size
            return [b"resize %s %s" % (fmt(h).encode(), fmt(w).encode()),
                    b"resize %s %s" % (fmt(w).encode(), fmt(h).encode())]
        if k < 0.65:
            return [b"deactivate", b"activate"]
        if k < 0.8:
            return self.tap(self.control_point())
        return [b"wheel %s %s %d" % (fmt(self.size[0] / 2).encode(), fmt(self.size[1] / 2).encode(),
                                     rng.choice([-3, 3]))]

    def ev_combo(self):
        # Several events within one frame: two controls tapped at once, a tap and a key, a turn.
        rng = self.rng
        lines = []
        for _ in range(rng.randint(2, 5)):
            k = rng.random()
            if k < 0.5:
                lines += self.tap(self.control_point())
            elif k < 0.65:
                a, b = self.control_point(), self.control_point()
                lines.append(b"drag %s %s %s %s 0" % (fmt(a[0]).encode(), fmt(a[1]).encode(), fmt(b[0]).encode(),
                                                     fmt(b[1]).encode()))
            else:
                lines += self.interloper()
        return lines, True

    def ev_wheel(self):
        p = self.control_point() if self.rng.random() < 0.7 else self.point()
        steps = self.rng.choice([-100, -10, -3, -1, -0.5, 0, 0.25, 1, 3, 10, 1000])
        return [b"wheel %s %s %s" % (fmt(p[0]).encode(), fmt(p[1]).encode(), fmt(steps).encode())], False

    def ev_type(self, verb=b"type"):
        rng, v = self.rng, self.view
        lines = []
        if v and v.inputs and not v.focused and rng.random() < 0.7:
            lines += self.tap(centre(rng.choice(v.inputs)))
        lines.append(verb + b" " + make_text(rng, v.words if v else []))
        if rng.random() < 0.3:
            lines.append(b"key " + rng.choice([b"enter", b"backspace", b"left", b"tab", b"end"]))
        return lines, False

    def ev_edit(self):
        # A field edited: the caret moved through what it holds (accents, emoji, broken bytes),
        # letters taken out and put in, a tap placing the caret.
        rng, v = self.rng, self.view
        lines = []
        if v and v.inputs:
            b = rng.choice(v.inputs)
            lines += self.tap((b[0] + rng.uniform(0, b[2]), b[1] + rng.uniform(0, b[3])))
        for _ in range(rng.randint(3, 12)):
            k = rng.random()
            if k < 0.55:
                lines.append(b"key " + rng.choice([b"left", b"right", b"home", b"end", b"backspace", b"backspace",
                                                    b"space", b"enter", b"tab"]))
            elif k < 0.8:
                lines.append(b"type " + make_text(rng, v.words if v else []))
            elif k < 0.88:
                lines.append(b"paste " + make_text(rng, v.words if v else []))
            elif v and v.inputs:
                b = rng.choice(v.inputs)
                lines += self.tap((b[0] + rng.uniform(0, b[2]), b[1] + rng.uniform(0, b[3])))
        return lines, False

    def ev_paste(self):
        return self.ev_type(b"paste")

    def ev_key(self):
        key = self.rng.choices(KEYS, KEY_WEIGHTS)[0]
        # The back key and escape leave only from the theme menu; the home key from anywhere.
        if self.stay and (key == "home-button" or key in ("back", "escape") and self.view and
                          self.view.screen() in (None, "Menu")):
            key = "tab"
        lines = [b"key " + key.encode()] * self.rng.choice([1, 1, 1, 2, 5])
        # The back keys and escape may leave the app: a tree tells at once.
        return lines, key in ("back", "home-button", "escape")

    def ev_keyboard(self):
        # A phone's keyboard opening, changing height or closing; now and then taller than the stage.
        rng = self.rng
        h = rng.choice([0, 0, rng.uniform(200, 900), rng.uniform(0, self.size[1] * 1.5), 1e7])
        return [b"keyboard %s" % fmt(h).encode()], False

    def ev_resize(self):
        rng = self.rng
        k = rng.random()
        if k < 0.25:
            size = (self.size[1], self.size[0])  # a rotation
        elif k < 0.4:
            size = rng.choice(SIZES_TINY)
        elif k < 0.55:
            size = rng.choice(SIZES_ODD)
        elif k < 0.65:
            size = rng.choice(SIZES_HUGE)
        elif k < 0.72:
            size = (rng.randint(1, 3000), rng.randint(1, 3000))
        else:
            size = rng.choice(SIZES_NORMAL)
        lines = [b"resize %s %s" % (fmt(size[0]).encode(), fmt(size[1]).encode())]
        if rng.random() < 0.2:
            # Turned back and forth between two frames.
            for _ in range(rng.randint(1, 4)):
                lines.append(b"resize %s %s" % (fmt(size[1]).encode(), fmt(size[0]).encode()))
                lines.append(b"resize %s %s" % (fmt(size[0]).encode(), fmt(size[1]).encode()))
        self.size = size
        return lines, True

    def ev_focus(self):
        rng = self.rng
        k = rng.random()
        if k < 0.5:
            lines = [b"deactivate", b"wait %d" % rng.choice([0, 16, 500, 5000]), b"activate"]
        elif k < 0.7:
            lines = [b"deactivate"] + self.tap(self.control_point())
        elif k < 0.85:
            lines = [b"activate"]
        else:
            lines = [b"deactivate", b"deactivate", b"activate", b"activate"]
        return lines, False

    def ev_wait(self):
        return [b"wait %s" % fmt(self.rng.choices(WAITS, WAIT_WEIGHTS)[0]).encode()], False

    def ev_shot(self):
        w, h = self.size
        if w * h > SHOT_PIXELS:
            return self.ev_wait()
        return [b"shot /dev/null"], False

    def ev_nav(self):
        if self.rng.random() < 0.35:
            self.burst = self.rng.randint(4, 30)
        return self.navigate(), True

    # -- on purpose: a theme, a rule of the kind aimed at, its exercise through to the end, home

    def new_goal(self):
        kind = self.kind_order[self.goals % len(self.kind_order)]
        self.goals += 1
        self.goal = self.rng.choice([r for r in RULES if r[2] == kind])

    def navigate(self):
        v, rng = self.view, self.rng
        if v is None:
            return [b"wait 500"]
        if v.w < 300 or v.h < 300:
            # Too small a stage to aim at: back to a phone's size.
            self.size = rng.choice(SIZES_NORMAL)
            return [b"resize %s %s" % (fmt(self.size[0]).encode(), fmt(self.size[1]).encode())]
        close = v.boxes("btnClosePsp")
        if close:
            return self.tap(centre(close[0]))
        screen = v.screen()
        if screen == "Menu":
            if self.goal is None:
                self.new_goal()
            theme = v.boxes("btnCategorie%d" % self.goal[0])
            if theme:
                return self.tap(centre(theme[0]))
            return [b"wait 300"]
        home = v.boxes("btn_Home_off")
        if screen == "ssMenu":
            if self.goal is None:
                self.new_goal()
            t, row = self.goal[:2]
            if not v.first_row or not v.first_row.startswith(RULES_FIRST[t] + " "):
                return self.tap(centre(home[0])) if home else [b"key escape"]
            rows = [b for b in v.named.get(str(row), [])]
            if not rows:
                return [b"wait 300"]
            x, y = centre(rows[0])
            top, bottom = v.h * 0.12, v.h * 0.85
            if top <= y <= bottom and 0 <= x <= v.w:
                return self.tap((x, y)) + [b"wait 400"]
            steps = -3 if y > bottom else 3
            return [b"wheel %s %s %d" % (fmt(v.w / 2).encode(), fmt(v.h / 2).encode(), steps), b"wait 100"]
        if screen == "Activite":
            kind = v.kind()
            if self.goal and kind == self.goal[2]:
                # Reached: the exercise is played to its end, or for a while, then left.
                self.goal = None
                self.through = rng.random() < 0.6
                self.burst = max(self.burst, 100 if self.through else rng.randint(2, 15))
            if not self.through and rng.random() < 0.08 and home:
                return self.tap(centre(home[0]))
            if v.open_items:
                return self.tap(centre(rng.choice(v.open_items)))
            if v.boxes("btnValiderRose") and rng.random() < 0.5:
                return self.answer()
            for name in FOOTER:
                b = v.boxes(name)
                if b:
                    lines = []
                    if name == "btnMenuRose":
                        self.through = False
                    lines += self.tap(centre(b[0]))
                    if rng.random() < 0.1:
                        lines += self.tap(centre(b[0]))  # twice in one frame
                    return lines + [b"wait %d" % rng.choice([0, 100, 600, 1500])]
            return [b"wait 500"]
        return [b"wait 500"]

    def answer(self):
        """A try at the question before it is checked: a text typed, a tile dragged, an item tapped."""
        v, rng = self.view, self.rng
        if v.inputs:
            b = rng.choice(v.inputs)
            return self.tap(centre(b)) + [b"type " + make_text(rng, v.words)]
        if v.tiles and len(v.controls) > 1:
            a = centre(rng.choice(v.tiles))
            t = centre(rng.choices(v.controls, v.weights)[0][0])
            return [b"drag %s %s %s %s 300" % (fmt(a[0]).encode(), fmt(a[1]).encode(), fmt(t[0]).encode(),
                                               fmt(t[1]).encode()), b"wait 300"]
        lively = [c[0] for c, w in zip(v.controls, v.weights) if w > 1 and c[1] != "ViewBtCmd" and
                  not c[2].startswith("btn") and c[2] != "home"]
        if lively:
            return self.tap(centre(rng.choice(lively)))
        return [b"wait 100"]


RULES_FIRST = {}
for _t, _r, _k, _code in RULES:
    RULES_FIRST.setdefault(_t, _code)


# ---------------------------------------------------------------------------------------------
# One app


class Hang(Exception):
    pass


class Died(Exception):
    pass


class BadAnswer(Exception):
    pass


def app_command(seed, script="-"):
    return [APP, "--headless", "--size", "%dx%d" % SIZE, "--seed", str(seed), "--script", script]


class Instance:
    def __init__(self, seed):
        self.sent = []
        self.err = tempfile.TemporaryFile()
        self.proc = subprocess.Popen(app_command(seed), stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=self.err, cwd=ROOT, start_new_session=True)
        self.inp = self.proc.stdin.fileno()
        self.out = self.proc.stdout.fileno()
        os.set_blocking(self.inp, False)
        self.buf = bytearray()
        self.err_checked = 0

    def send(self, line):
        self.sent.append(line)
        data = memoryview(line + b"\n")
        deadline = time.monotonic() + HANG_S
        while data:
            try:
                n = os.write(self.inp, data)
                data = data[n:]
            except BlockingIOError:
                left = deadline - time.monotonic()
                if left <= 0 or not select.select([], [self.inp], [], left)[1]:
                    raise Hang("no more input taken for %gs" % HANG_S)
            except (BrokenPipeError, OSError):
                raise Died()

    def dump(self):
        self.send(b"dump -")
        deadline = time.monotonic() + HANG_S
        while True:
            i = self.buf.find(b"\n")
            if i >= 0:
                line = bytes(self.buf[:i])
                del self.buf[:i + 1]
                try:
                    return json.loads(line)
                except ValueError:
                    raise BadAnswer("the answer to 'dump -' is no JSON: %r" % line[:200])
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.out], [], [], left)[0]:
                raise Hang("no answer to 'dump -' within %gs" % HANG_S)
            data = os.read(self.out, 1 << 20)
            if not data:
                raise Died()
            self.buf += data

    def resident_mb(self):
        try:
            with open("/proc/%d/statm" % self.proc.pid) as f:
                return int(f.read().split()[1]) * os.sysconf("SC_PAGE_SIZE") / 2 ** 20
        except (OSError, ValueError, IndexError):
            return 0

    def stderr(self):
        self.err.flush()
        self.err.seek(0)
        return self.err.read()

    def new_report(self):
        """A sanitizer report written since the last look, if any."""
        size = os.fstat(self.err.fileno()).st_size
        if size == self.err_checked:
            return False
        self.err.seek(max(0, self.err_checked - 200))
        data = self.err.read()
        self.err_checked = size
        return bool(REPORT.search(data))

    def finish(self):
        """Ends the input, waits for the end: the exit status, None after a hang at the end."""
        try:
            self.proc.stdin.close()
        except OSError:
            pass
        try:
            return self.proc.wait(timeout=EXIT_S)
        except subprocess.TimeoutExpired:
            self.kill()
            return None

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
        self.proc.wait()
        try:
            self.proc.stdin.close()
        except OSError:
            pass

    def close(self):
        self.proc.stdout.close()
        self.err.close()


def excerpt(stderr, lines=40):
    text = stderr.decode("utf-8", "replace").splitlines()
    if not text:
        return "(nothing on standard error)"
    for i, line in enumerate(text):
        if REPORT.search(line.encode()):
            start = i - 1 if i > 0 and text[i - 1].startswith("=====") else i
            return "\n".join(text[start:start + lines])
    return "\n".join(text[-lines // 2:])


def status_text(rc):
    if rc is None:
        return "no end"
    if rc < 0:
        try:
            return "signal %s" % signal.Signals(-rc).name
        except ValueError:
            return "signal %d" % -rc
    return "status %d" % rc


def classify(rc, stderr, hang=None):
    """(kind, one line) of a problem, or None: kind is 'report', 'crash' or 'hang'."""
    m = REPORT.search(stderr)
    if m:
        line = stderr[m.start():].split(b"\n", 1)[0].decode("utf-8", "replace")
        return "report", "%s (%s)" % (line.strip(), status_text(rc))
    if hang:
        return "hang", hang
    if rc is None:
        return "hang", "the app did not end within %gs of its input's end" % EXIT_S
    if rc != 0:
        return "crash", "the app died with %s" % status_text(rc)
    return None


def signature(stderr):
    """What a reduced script must still show of a report: its first line and its first frame in src/."""
    m = REPORT.search(stderr)
    line = stderr[m.start():].split(b"\n", 1)[0].decode("utf-8", "replace")
    line = re.sub(r"0x[0-9a-f]+", "", line)
    line = re.sub(r"\(pid=\d+\)|==\d+==", "", line)
    line = re.sub(r"\d+ byte", "N byte", line)
    frame = re.search(rb"#\d+ 0x[0-9a-f]+ in (\S+) [^\n]*?/src/", stderr[m.start():])
    return "report: %s @ %s" % (line.strip(), frame.group(1).decode() if frame else "?")


# ---------------------------------------------------------------------------------------------
# One chunk of the run

PRINT_LOCK = None


def init_worker(lock):
    global PRINT_LOCK
    PRINT_LOCK = lock
    signal.signal(signal.SIGINT, signal.SIG_IGN)


def say(text):
    if PRINT_LOCK:
        with PRINT_LOCK:
            sys.stdout.write(text)
            sys.stdout.flush()
    else:
        sys.stdout.write(text)
        sys.stdout.flush()


def save(out, seed, chunk, start, kind, line, sent):
    os.makedirs(out, exist_ok=True)
    path = os.path.join(out, "%s-seed%d-chunk%d-start%d.txt" % (kind, seed, chunk, start))
    with open(path, "wb") as f:
        f.write(b"# stress run seed %d, chunk %d, app start %d: %s\n" % (seed, chunk, start, line.encode()))
        f.write(b"# replay: build/asan/grammatica --headless --size %dx%d --seed %d --script FILE\n"
                % (SIZE[0], SIZE[1], seed))
        for s in sent:
            f.write(s + b"\n")
    return shown(path)


def shown(path):
    """A path as short as it reads well: from the current folder when it lies within."""
    rel = os.path.relpath(path, os.getcwd())
    return path if rel.startswith("..") else rel


def run_chunk(job):
    seed, chunk, events, out = job
    rng = random.Random("%d/%d" % (seed, chunk))
    gen = Generator(rng, chunk)
    res = {"events": 0, "starts": 0, "seen": {}, "entered": {}, "ends": 0, "problems": [], "dumps": 0, "slow": [],
           "peak_mb": 0}
    inst = None
    since = 0  # the commands sent since the last tree, and when it came
    answered = time.monotonic()
    start_no = 0
    life = 0
    last_kind = None
    was_at_end = False

    def problem(kind, line, stderr):
        path = save(out, seed, chunk, start_no, kind, line, inst.sent)
        ex = excerpt(stderr)
        res["problems"].append((kind, line, path))
        say("\n!! %s: %s\n   after %d commands of app start %d of chunk %d; saved to %s\n%s\n\n"
            % (kind.upper(), line, len(inst.sent), start_no, chunk, path,
               "\n".join("   | " + l for l in ex.splitlines())))

    def end(hang=None, bad=None):
        nonlocal inst
        rc = None if hang or bad else inst.finish()
        if hang or bad:
            inst.kill()
        stderr = inst.stderr()
        if bad:
            p = classify(0, stderr) or ("crash", bad)
        else:
            p = classify(rc, stderr, hang)
        if p:
            problem(p[0], p[1], stderr)
        inst.close()
        inst = None

    while res["events"] < events:
        if inst is None:
            inst = Instance(seed)
            res["starts"] += 1
            start_no += 1
            # Most apps live a few hundred events (the back key ends them); one in five is kept
            # from leaving and lives to the chunk's end, for what builds up over a long life.
            gen.stay = rng.random() < 0.2
            life = events if gen.stay else rng.choice([300, 1000, 3000])
            gen.view = None
            gen.size = SIZE
            gen.burst = 0
            last_kind = None
            was_at_end = False
            since, answered = 0, time.monotonic()
        try:
            lines, want = gen.next()
            for line in lines:
                inst.send(line)
            res["events"] += 1
            life -= 1
            if want or rng.random() < 0.3:
                doc = inst.dump()
                res["dumps"] += 1
                now = time.monotonic()
                slow = res["slow"]
                if len(slow) < SLOWEST or now - answered > slow[-1][0]:
                    cmds = [c[:60].decode("utf-8", "replace") + ("..." if len(c) > 60 else "")
                            for c in inst.sent[max(since, len(inst.sent) - 6):-1]]
                    slow.append((now - answered, cmds))
                    slow.sort(key=lambda t: -t[0])
                    del slow[SLOWEST:]
                since, answered = len(inst.sent), now
                if res["dumps"] % 50 == 0:
                    res["peak_mb"] = max(res["peak_mb"], inst.resident_mb())
                v = View(doc)
                gen.view = v
                gen.size = (v.w, v.h)
                for c in v.classes:
                    if c in SCREENS or c in KINDS:
                        res["seen"][c] = res["seen"].get(c, 0) + 1
                k = v.kind()
                if k and k != last_kind:
                    res["entered"][k] = res["entered"].get(k, 0) + 1
                last_kind = k
                at_end = bool(v.boxes("btnMenuRose"))
                if at_end and not was_at_end:
                    res["ends"] += 1
                was_at_end = at_end
                if inst.new_report():
                    # A report the app lived on after: it is saved as it stands.
                    stderr = inst.stderr()
                    inst.kill()
                    p = classify(0, stderr)
                    problem(p[0], p[1].replace("(status 0)", "(the app lived on; stopped)"), stderr)
                    inst.close()
                    inst = None
                elif v.exited is not None or life <= 0:
                    end()
        except Hang as e:
            end(hang=str(e))
        except BadAnswer as e:
            end(bad=str(e))
        except Died:
            end()
    if inst is not None:
        end()
    return res


# ---------------------------------------------------------------------------------------------
# The run


def run(events, seed, jobs, out):
    if not os.access(APP, os.X_OK):
        sys.exit("stress: no %s; build it with ./scripts/build.sh asan" % APP)
    chunks = []
    left, k = events, 0
    while left > 0:
        n = min(CHUNK, left)
        chunks.append((seed, k, n, out))
        left -= n
        k += 1
    jobs = max(1, min(jobs, len(chunks)))
    print("stress: %d events, seed %d, %d chunks on %d workers, app %s" % (events, seed, len(chunks), jobs,
                                                                          shown(APP)), flush=True)
    began = time.monotonic()
    total = {"events": 0, "starts": 0, "seen": {}, "entered": {}, "ends": 0, "problems": [], "dumps": 0,
             "slow": [], "peak_mb": 0}
    lock = multiprocessing.Lock()
    pool = multiprocessing.Pool(jobs, initializer=init_worker, initargs=(lock,))
    done = 0
    try:
        for res in pool.imap_unordered(run_chunk, chunks):
            done += 1
            for key in ("events", "starts", "ends", "dumps"):
                total[key] += res[key]
            for key in ("seen", "entered"):
                for c, n in res[key].items():
                    total[key][c] = total[key].get(c, 0) + n
            total["problems"] += res["problems"]
            total["peak_mb"] = max(total["peak_mb"], res["peak_mb"])
            total["slow"] = sorted(total["slow"] + res["slow"], key=lambda t: -t[0])[:SLOWEST]
            if done % max(1, len(chunks) // 20) == 0 or done == len(chunks):
                say("stress: %d/%d chunks, %d events, %.0fs\n" % (done, len(chunks), total["events"],
                                                                 time.monotonic() - began))
        pool.close()
    except KeyboardInterrupt:
        pool.terminate()
        print("\nstress: interrupted")
    pool.join()
    secs = time.monotonic() - began
    probs = total["problems"]
    count = {k: sum(1 for p in probs if p[0] == k) for k in ("crash", "report", "hang")}
    print()
    print("events run:    %d in %.1fs (%.0f events/s), %d trees asked for" % (
        total["events"], secs, total["events"] / secs if secs else 0, total["dumps"]))
    print("app starts:    %d (the largest resident memory seen: %.0f MB)" % (total["starts"], total["peak_mb"]))
    seen = total["seen"]
    print("screens:       " + ", ".join("%s %d" % (s, seen.get(s, 0)) for s in SCREENS))
    print("kinds:         " + ", ".join("%s %d" % (k, total["entered"].get(k, 0)) for k in KINDS))
    print("exercise ends: %d" % total["ends"])
    for secs_, cmds in total["slow"]:
        print("slow step:     %.2fs for %s" % (secs_, " | ".join(cmds)))
    missing = [s for s in SCREENS + KINDS if not seen.get(s)]
    if missing:
        print("not reached:   " + ", ".join(missing))
    print("crashes: %d, reports: %d, hangs: %d" % (count["crash"], count["report"], count["hang"]))
    for kind, line, path in probs:
        print("  %s: %s\n    %s" % (kind, line, path))
    failed = bool(probs) or (missing and total["events"] >= FULL_RUN)
    if missing and total["events"] >= FULL_RUN:
        print("stress: a run of %d events or more must reach every screen and kind" % FULL_RUN)
    return 1 if failed else 0


# ---------------------------------------------------------------------------------------------
# Replaying and reducing a saved script


def play_file(seed, lines, timeout=3 * HANG_S):
    """Plays script lines from a file: (kind, line, signature, stderr) or None without a problem."""
    with tempfile.NamedTemporaryFile("wb", suffix=".txt", delete=False) as f:
        f.write(b"".join(l + b"\n" for l in lines))
        name = f.name
    try:
        p = subprocess.Popen(app_command(seed, name), stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                             stdin=subprocess.DEVNULL, cwd=ROOT, start_new_session=True)
        hang = None
        try:
            _, err = p.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            p.kill()
            _, err = p.communicate()
            hang = "the script did not end within %gs" % timeout
        c = classify(p.returncode, err, hang)
        if not c:
            return None
        if c[0] == "report":
            sig = signature(err)
        else:
            sig = "%s: %s" % (c[0], "no end" if hang else status_text(p.returncode))
        return c[0], c[1], sig, err
    finally:
        os.unlink(name)


def read_script(path):
    seed = 1
    lines = []
    with open(path, "rb") as f:
        for raw in f.read().split(b"\n"):
            m = re.match(rb"# replay: .*--seed (\d+)", raw)
            if m:
                seed = int(m.group(1))
            if raw.strip() and not raw.lstrip().startswith(b"#"):
                lines.append(raw)
    return seed, lines


def replay(path):
    seed, lines = read_script(path)
    r = play_file(seed, lines)
    if not r:
        print("%s: %d commands, no problem" % (path, len(lines)))
        return 0
    print("%s: %d commands: %s: %s\n%s" % (path, len(lines), r[0], r[1], excerpt(r[3])))
    return 1


def reduce_script(path, out):
    seed, lines = read_script(path)
    first = play_file(seed, lines)
    if not first:
        print("%s: shows no problem when played from the file" % path)
        return 1
    want = first[2]
    print("%s: %d commands, %s" % (path, len(lines), want), flush=True)
    timeout = 3 * HANG_S
    runs = [0]
    pool = multiprocessing.pool.ThreadPool(os.cpu_count() or 4)

    def shows(cand):
        runs[0] += 1
        r = play_file(seed, cand, timeout)
        return r is not None and r[2] == want

    batch = os.cpu_count() or 4

    def first_true(cands):
        # Tried a batch at a time, so that no trial outlives the answer.
        for i in range(0, len(cands), batch):
            for cand, ok in zip(cands[i:i + batch], pool.map(shows, cands[i:i + batch])):
                if ok:
                    return cand
        return None

    # Whole commands taken out: halves, then quarters..., each part alone or all but it.
    cur = lines
    n = 2
    while len(cur) >= 2:
        size = len(cur) // n
        parts = [cur[i * size:(i + 1) * size] if i < n - 1 else cur[i * size:] for i in range(n)]
        comps = [sum(parts[:i] + parts[i + 1:], []) for i in range(n)]
        hit = first_true(parts + comps)
        if hit is not None:
            cur = hit
            n = 2 if hit in parts else max(n - 1, 2)
            print("  %d commands" % len(cur), flush=True)
        elif n < len(cur):
            n = min(len(cur), 2 * n)
        else:
            break
    # Each command made simpler: texts shortened, waits and drags shortened.
    changed = True
    while changed:
        changed = False
        for i, line in enumerate(cur):
            for simpler in simplify(line):
                cand = cur[:i] + [simpler] + cur[i + 1:]
                if shows(cand):
                    cur = cand
                    changed = True
                    break
    pool.close()
    base = os.path.basename(path)
    os.makedirs(out, exist_ok=True)
    dest = os.path.join(out, "reduced-" + base)
    with open(dest, "wb") as f:
        f.write(b"# reduced from %s: %s\n" % (base.encode(), want.encode()))
        f.write(b"# replay: build/asan/grammatica --headless --size %dx%d --seed %d --script FILE\n"
                % (SIZE[0], SIZE[1], seed))
        for l in cur:
            f.write(l + b"\n")
    print("%s: %d commands after %d trials:\n%s" % (dest, len(cur), runs[0],
                                                     b"\n".join(cur).decode("utf-8", "replace")))
    return 0


def simplify(line):
    """Simpler forms of one command, simplest first."""
    verb, _, rest = line.partition(b" ")
    out = []
    if verb in (b"type", b"paste") and len(rest) > 1:
        out += [verb + b" " + rest[:len(rest) // 2], verb + b" " + rest[len(rest) // 2:]]
    if verb == b"wait":
        v = float(rest)
        out += [b"wait %s" % fmt(x).encode() for x in (0, 16, 100, 1000) if x < v]
    if verb == b"drag":
        w = rest.split()
        if float(w[4]) > 0:
            out.append(b"drag " + b" ".join(w[:4]) + b" 0")
    if verb == b"resize":
        w = rest.split()
        rounded = b"resize %d %d" % (round(float(w[0])), round(float(w[1])))
        if rounded != line:
            out.append(rounded)
    return out


def main(argv):
    os.environ.setdefault("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=1")
    os.environ.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
    os.environ.setdefault("LSAN_OPTIONS", "suppressions=%s" % os.path.join(ROOT, "tests", "lsan.supp"))
    args = list(argv)
    jobs = os.cpu_count() or 4
    out = os.path.join(ROOT, "build", "stress")

    def take(flag):
        if flag in args:
            i = args.index(flag)
            if i + 1 >= len(args):
                sys.exit(__doc__)
            v = args[i + 1]
            del args[i:i + 2]
            return v
        return None

    j = take("--jobs")
    if j is not None:
        jobs = int(j)
    a = take("--app")
    if a is not None:
        global APP
        APP = os.path.abspath(a)
    o = take("--out")
    if o is not None:
        out = os.path.abspath(o)
    r = take("--replay")
    if r is not None:
        return replay(r)
    r = take("--reduce")
    if r is not None:
        return reduce_script(r, out)
    if any(a.startswith("-") for a in args) or len(args) > 2:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        events = int(args[0]) if args else 20000
        seed = int(args[1]) if len(args) > 1 else 1
    except ValueError:
        print(__doc__, file=sys.stderr)
        return 2
    return run(events, seed, jobs, out)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
