#!/usr/bin/python3
"""Draws the planet clock's 62 pictures and both programs' icons as SVG.

Run from anywhere: /usr/bin/python3 tools/artwork/generate.py [--out DIR]
It reads the picture names, sets and sizes from clock/core/picturecatalogue.h and
the organ clock's order from clock/core/organclock.h, and writes
clock/assets/pictures/*.svg, clock/assets/icons/velmora.svg,
clock/assets/velmora_assets.qrc, plotter/assets/icons/zorvane.svg and
plotter/assets/zorvane_assets.qrc below DIR (the repository by default).
Commit its output with it: a test regenerates everything and compares.

The pictures are rendered by Qt Svg, which knows SVG Tiny 1.2 only: no
clipping, masks, filters or text on paths. Everything here is built from
plain shapes, gradients and opacity. Text is written as the outlines of its
glyphs, taken from the font files that the project's set-up installs
(Liberation Sans, Gillius ADF): drawing a picture then needs no font at all,
so the clock's first frame does not wait for the font database, and the
pictures look the same wherever they are shown. The words stay in each
label's <title>. Reading the fonts needs Debian's python3-fonttools, so run
the script with the system's interpreter (/usr/bin/python3).
"""

import argparse
import functools
import math
import random
import re
import subprocess
from pathlib import Path
from typing import Callable, NamedTuple, Optional

try:
    from fontTools.pens.svgPathPen import SVGPathPen
    from fontTools.pens.transformPen import TransformPen
    from fontTools.ttLib import TTFont
except ImportError:
    raise SystemExit("generate.py needs Debian's python3-fonttools (scripts/setup installs it); "
                     "run it with /usr/bin/python3")

ROOT = Path(__file__).resolve().parents[2]
CORE = ROOT / "clock" / "core"

SANS = "Liberation Sans"
TITLE = "Gillius ADF"

# One palette for the whole set.
GOLD = "#d9b45f"
GOLD_LIGHT = "#f5e0a0"
GOLD_DARK = "#8a6a2a"
SILVER = "#c9d2de"
SILVER_DARK = "#6c7888"
NIGHT_TOP = "#14264a"
NIGHT_BOTTOM = "#04070f"
INK = "#0b0f1a"

STROKE = 1.6  # the set's line weight at 1x, in pixels


# --------------------------------------------------------------------------
# Small SVG helpers


def n(v):
    """A number as short as it can be written without losing the pixel."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pts(points):
    return " ".join(f"{n(x)},{n(y)}" for x, y in points)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append(f'{k}="{n(v) if isinstance(v, float) else v}"')
    return " ".join(out)


def el(tag, **kw):
    return f"<{tag} {attrs(**kw)}/>"


class Face:
    """The font file that fontconfig, and so Qt, chooses for a family and weight."""

    def __init__(self, family, weight):
        style = "Bold" if weight == "bold" else "Regular"
        pattern = f"{family}:style={style}:width=100"
        try:
            path = subprocess.run(["fc-match", "-f", "%{file}", pattern], capture_output=True, text=True,
                                  check=True).stdout
        except (OSError, subprocess.CalledProcessError) as e:
            raise SystemExit(f"cannot ask fontconfig for {pattern}: {e}")
        font = TTFont(path) if path else None
        # fontconfig answers with its closest font when the wanted one is missing: a different
        # family or style would draw every label in the wrong letters, so it is refused here.
        found = (font["name"].getBestFamilyName(), font["name"].getBestSubFamilyName()) if font else None
        if found != (family, style):
            raise SystemExit(f"fontconfig finds {found} in {path or 'no file'} for {pattern}; "
                             f"install the fonts with scripts/setup")
        self.font = font
        self.glyphs = font.getGlyphSet()
        self.cmap = font.getBestCmap()
        self.advance = font["hmtx"].metrics
        self.em = font["head"].unitsPerEm
        self.kerning = kern_lookups(font)

    def glyph_names(self, s):
        missing = [c for c in s if ord(c) not in self.cmap]
        if missing:
            raise SystemExit(f"{self.font['name'].getBestFullName()} has no glyph for {missing}")
        return [self.cmap[ord(c)] for c in s]

    def outline(self, s, x, y, size, anchor):
        """s set at size pixels on the baseline y, aligned at x as text-anchor does: the path
        data in the font's own units, exact as the font has it, and the transform that places it."""
        names = self.glyph_names(s)
        pens = [0]  # each glyph's origin along the baseline, in font units
        for left, right in zip(names, names[1:]):
            pens.append(pens[-1] + self.advance[left][0] + pair_adjustment(self.kerning, left, right))
        width = pens[-1] + self.advance[names[-1]][0]
        k = size / self.em
        x0 = x - {"start": 0, "middle": width * k / 2, "end": width * k}[anchor]
        pen = SVGPathPen(self.glyphs, ntos=n)
        for name, at in zip(names, pens):
            self.glyphs[name].draw(TransformPen(pen, (1, 0, 0, -1, at, 0)))
        return pen.getCommands(), f"translate({n(x0)},{n(y)}) scale({k:.6g})"


def kern_lookups(font):
    """The GPOS 'kern' lookups of the font's Latin script, as the text shaper applies them to German words.

    Only what the pictures' labels meet is read: pair positioning lookups that change the first
    glyph's advance and nothing else; anything more stops the script rather than being left out."""
    name = font["name"].getBestFullName()
    table = font["GPOS"].table if "GPOS" in font else None
    scripts = {record.ScriptTag: record.Script for record in table.ScriptList.ScriptRecord} if table else {}
    if "latn" not in scripts or scripts["latn"].DefaultLangSys is None:
        raise SystemExit(f"{name} has no positioning for the Latin script")
    features = [table.FeatureList.FeatureRecord[i] for i in scripts["latn"].DefaultLangSys.FeatureIndex]
    lookups = []
    for index in sorted({i for f in features if f.FeatureTag == "kern" for i in f.Feature.LookupListIndex}):
        lookup = table.LookupList.Lookup[index]
        subtables = [sub.ExtSubTable if lookup.LookupType == 9 else sub for sub in lookup.SubTable]
        for sub in subtables:
            if sub.LookupType != 2 or sub.Format not in (1, 2) or sub.ValueFormat1 & ~4 or sub.ValueFormat2:
                raise SystemExit(f"{name}: kern lookup {index} does more than change advances of glyph pairs")
        lookups.append(subtables)
    return lookups


def pair_adjustment(lookups, left, right):
    """The change to left's advance before right: in each lookup the first subtable that
    holds the pair decides, and the lookups add up."""
    total = 0
    for subtables in lookups:
        for sub in subtables:
            if left not in sub.Coverage.glyphs:
                continue
            if sub.Format == 1:
                pair_set = sub.PairSet[sub.Coverage.glyphs.index(left)]
                record = next((r for r in pair_set.PairValueRecord if r.SecondGlyph == right), None)
            else:
                row = sub.Class1Record[sub.ClassDef1.classDefs.get(left, 0)]
                record = row.Class2Record[sub.ClassDef2.classDefs.get(right, 0)]
            if record is not None:
                total += getattr(record.Value1, "XAdvance", 0) if record.Value1 else 0
                break
    return total


@functools.cache
def face(family, weight):
    return Face(family, weight)


def text(x, y, s, size, fill, family=SANS, weight=None, anchor="middle", transform=None, opacity=None):
    """A label as the outlines of its glyphs, its words kept in its title."""
    d, place = face(family, weight or "normal").outline(s, float(x), float(y), float(size), anchor)
    title = s.replace("&", "&amp;").replace("<", "&lt;")
    transform = f"{transform} {place}" if transform else place
    return f'<path {attrs(d=d, fill=fill, transform=transform, fill_opacity=opacity)}><title>{title}</title></path>'


class Svg:
    def __init__(self, width, height, view=None):
        self.width, self.height = width, height
        self.view = view or (0, 0, width, height)
        self.defs = []
        self.body = []
        self.ids = 0

    def add(self, *items):
        self.body.extend(items)

    def gradient(self, tag, stem, geometry, stops):
        """Defines a gradient and returns the paint that refers to it."""
        self.ids += 1
        gid = f"{stem}{self.ids}"
        s = "".join(
            f'<stop offset="{n(o)}" stop-color="{c}"' + (f' stop-opacity="{n(a)}"' if a is not None else "") + "/>"
            for o, c, a in (st if len(st) == 3 else (*st, None) for st in stops))
        self.defs.append((gid, f'<{tag} id="{gid}" gradientUnits="userSpaceOnUse" {geometry}>{s}</{tag}>'))
        return f"url(#{gid})"

    def radial(self, stops, cx, cy, r, fx=None, fy=None):
        return self.gradient("radialGradient", "r", f'cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}" '
                             f'fx="{n(cx if fx is None else fx)}" fy="{n(cy if fy is None else fy)}"', stops)

    def linear(self, stops, x1, y1, x2, y2):
        return self.gradient("linearGradient", "l", f'x1="{n(x1)}" y1="{n(y1)}" x2="{n(x2)}" y2="{n(y2)}"', stops)

    def render(self):
        vx, vy, vw, vh = self.view
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
                f'width="{self.width}" height="{self.height}" viewBox="{n(vx)} {n(vy)} {n(vw)} {n(vh)}">')
        body = "\n".join(self.body)
        # A gradient is defined only where something is painted with it; one left over is a drawing mistake.
        unused = [gid for gid, _ in self.defs if f"url(#{gid})" not in body]
        if unused:
            raise SystemExit(f"gradients {', '.join(unused)} are defined but nothing is painted with them")
        defs = "<defs>" + "".join(d for _, d in self.defs) + "</defs>" if self.defs else ""
        return head + "\n" + defs + "\n" + body + "\n</svg>\n"


def polar(cx, cy, r, deg):
    """A point at deg degrees clockwise from the top."""
    a = math.radians(deg)
    return cx + r * math.sin(a), cy - r * math.cos(a)


def ring_sector(cx, cy, r0, r1, a0, a1):
    p0, p1 = polar(cx, cy, r1, a0), polar(cx, cy, r1, a1)
    q1, q0 = polar(cx, cy, r0, a1), polar(cx, cy, r0, a0)
    large = 1 if a1 - a0 > 180 else 0
    return (f"M{n(p0[0])},{n(p0[1])} A{n(r1)},{n(r1)} 0 {large} 1 {n(p1[0])},{n(p1[1])} "
            f"L{n(q1[0])},{n(q1[1])} A{n(r0)},{n(r0)} 0 {large} 0 {n(q0[0])},{n(q0[1])} Z")


def disc_band(cx, cy, r, y1, y2):
    """The part of a disc between two horizontal lines (no clipping in SVG Tiny)."""
    y1, y2 = max(y1, cy - r + 0.01), min(y2, cy + r - 0.01)
    if y2 <= y1:
        return ""
    h1, h2 = math.sqrt(r * r - (y1 - cy) ** 2), math.sqrt(r * r - (y2 - cy) ** 2)
    return (f"M{n(cx - h1)},{n(y1)} L{n(cx + h1)},{n(y1)} A{n(r)},{n(r)} 0 0 1 {n(cx + h2)},{n(y2)} "
            f"L{n(cx - h2)},{n(y2)} A{n(r)},{n(r)} 0 0 1 {n(cx - h1)},{n(y1)} Z")


def smooth_closed(points):
    """A closed outline through the midpoints of a polygon, rounded at its corners."""
    m = [((points[i][0] + points[(i + 1) % len(points)][0]) / 2,
          (points[i][1] + points[(i + 1) % len(points)][1]) / 2) for i in range(len(points))]
    d = f"M{n(m[-1][0])},{n(m[-1][1])}"
    for i, p in enumerate(points):
        d += f" Q{n(p[0])},{n(p[1])} {n(m[i][0])},{n(m[i][1])}"
    return d + " Z"


def smooth_open(points):
    if len(points) < 3:
        return "M" + " L".join(f"{n(x)},{n(y)}" for x, y in points)
    d = f"M{n(points[0][0])},{n(points[0][1])}"
    for i in range(1, len(points) - 1):
        mx, my = (points[i][0] + points[i + 1][0]) / 2, (points[i][1] + points[i + 1][1]) / 2
        if i == len(points) - 2:
            mx, my = points[-1]
        d += f" Q{n(points[i][0])},{n(points[i][1])} {n(mx)},{n(my)}"
    return d


def star_dust(svg, rng, x0, y0, w, h, count, colour="#ffffff", rmax=0.7, keep_out=None):
    out = []
    for _ in range(count):
        x, y = x0 + rng.random() * w, y0 + rng.random() * h
        if keep_out and keep_out(x, y):
            continue
        r = 0.25 + rng.random() ** 3 * rmax
        out.append(el("circle", cx=x, cy=y, r=r, fill=colour, fill_opacity=0.35 + rng.random() * 0.5))
    svg.add(*out)


# --------------------------------------------------------------------------
# Glyphs, drawn as strokes in a 100 x 100 box

def glyph(paths, x, y, size, colour, width, opacity=None):
    """Draws a glyph whose 100-unit box has its top-left at (x, y) and is size pixels wide."""
    k = size / 100.0
    sw = width / k
    body = "".join(f'<path d="{d}"/>' for d in paths)
    return (f'<g transform="translate({n(x)},{n(y)}) scale({n(k)})" fill="none" stroke="{colour}" '
            f'stroke-width="{n(sw)}" stroke-linecap="round" stroke-linejoin="round"'
            + (f' stroke-opacity="{n(opacity)}"' if opacity is not None else "") + f">{body}</g>")


# --------------------------------------------------------------------------
# Planets


def sphere_shade(svg, cx, cy, r):
    """Light from the upper left, limb darkening towards the lower right."""
    g = svg.radial([(0, "#ffffff", 0.28), (0.45, "#ffffff", 0.0), (0.8, "#000000", 0.25), (1, "#000000", 0.65)],
                   cx - 0.35 * r, cy - 0.4 * r, 1.45 * r, cx - 0.45 * r, cy - 0.5 * r)
    svg.add(el("circle", cx=cx, cy=cy, r=r, fill=g))


def craters(svg, cx, cy, r, rng, count, dark, light, within=None):
    out = []
    for _ in range(count):
        for _attempt in range(20):
            a, d = rng.random() * 2 * math.pi, math.sqrt(rng.random()) * 0.86 * r
            x, y = cx + d * math.cos(a), cy + d * math.sin(a)
            cr = r * (0.04 + rng.random() ** 2 * 0.12)
            if math.hypot(x - cx, y - cy) + cr < 0.95 * r and (within is None or within(x, y, cr)):
                break
        else:
            continue
        # foreshortened towards the limb
        f = 1 - (d / r) ** 2 * 0.45
        rot = math.degrees(a)
        out.append(f'<g transform="translate({n(x)},{n(y)}) rotate({n(rot)})">'
                   + el("ellipse", cx=0.0, cy=0.0, rx=cr * f, ry=cr, fill=dark, fill_opacity=0.55)
                   + el("ellipse", cx=cr * 0.15 * f, cy=0.0, rx=cr * f * 0.8, ry=cr * 0.8, fill="none", stroke=light,
                        stroke_width=max(0.5, cr * 0.18), stroke_opacity=0.5)
                   + "</g>")
    svg.add(*out)


def draw_sun(svg, cx, cy, r, rays=True, ray_count=16):
    halo = svg.radial([(0, "#ffd25a", 0.55), (0.55, "#ff9d2a", 0.18), (1, "#ff7a00", 0.0)], cx, cy, r * 1.75)
    svg.add(el("circle", cx=cx, cy=cy, r=r * 1.75, fill=halo))
    if rays:
        ray_fill = svg.radial([(0, "#fff2b0"), (0.6, "#ffc23a"), (1, "#ff8a10", 0.0)], cx, cy, r * 1.7)
        spikes = []
        for i in range(ray_count * 2):
            a = i * 180 / ray_count
            long_ray = i % 2 == 0
            tip = polar(cx, cy, r * (1.65 if long_ray else 1.38), a)
            b0 = polar(cx, cy, r * 0.92, a - 180 / ray_count * 0.55)
            b1 = polar(cx, cy, r * 0.92, a + 180 / ray_count * 0.55)
            spikes.append(el("polygon", points=pts([b0, tip, b1]), fill=ray_fill))
        svg.add(*spikes)
    disc = svg.radial([(0, "#fffbe0"), (0.35, "#ffe27a"), (0.8, "#ffb22e"), (1, "#f08414")],
                      cx - 0.2 * r, cy - 0.25 * r, r * 1.15)
    svg.add(el("circle", cx=cx, cy=cy, r=r, fill=disc))
    # granulation: a few soft flecks
    rng = random.Random(int(cx * 7 + cy * 13 + r))
    for _ in range(14):
        a, d = rng.random() * 2 * math.pi, math.sqrt(rng.random()) * 0.75 * r
        svg.add(el("circle", cx=cx + d * math.cos(a), cy=cy + d * math.sin(a), r=r * (0.05 + 0.07 * rng.random()),
                   fill="#ff9a1a", fill_opacity=0.18))
    rim = svg.radial([(0.7, "#ff8000", 0.0), (1, "#c04000", 0.45)], cx, cy, r)
    svg.add(el("circle", cx=cx, cy=cy, r=r, fill=rim))


def draw_moon(svg, cx, cy, r, phase=None, seed=3):
    """phase None: full Moon; otherwise the lit fraction of the terminator, -1..1 (waxing gibbous > 0)."""
    rng = random.Random(seed)
    base = svg.radial([(0, "#f4f1e8"), (0.7, "#d8d3c4"), (1, "#a9a393")], cx - 0.3 * r, cy - 0.3 * r, 1.3 * r)
    if phase is not None:
        svg.add(el("circle", cx=cx, cy=cy, r=r, fill="#2a2e38"))
        svg.add(el("circle", cx=cx, cy=cy, r=r, fill="none", stroke="#4a5060", stroke_width=0.8))
        # lit right half plus a half-ellipse across the terminator
        k = abs(phase) * r
        sweep = 0 if phase > 0 else 1
        d = (f"M{n(cx)},{n(cy - r)} A{n(r)},{n(r)} 0 0 1 {n(cx)},{n(cy + r)} "
             f"A{n(k)},{n(r)} 0 0 {sweep} {n(cx)},{n(cy - r)} Z")
        svg.add(el("path", d=d, fill=base))
        side = 1 if phase > 0 else -1
        lit = lambda x, y, cr: (x - cx) > side * k * math.sqrt(max(0.0, 1 - ((y - cy) / r) ** 2)) + cr + 1
    else:
        svg.add(el("circle", cx=cx, cy=cy, r=r, fill=base))
        lit = None
    # maria
    maria = [(-0.25, -0.3, 0.28, 0.2, 20), (0.15, -0.15, 0.22, 0.16, -15), (0.05, 0.25, 0.3, 0.17, 30),
             (-0.35, 0.15, 0.18, 0.26, 0), (0.38, -0.38, 0.14, 0.1, 40)]
    for mx, my, rx, ry, rot in maria:
        x, y = cx + mx * r, cy + my * r
        if lit is None or lit(x, y, max(rx, ry) * r * 0.6):
            svg.add(el("ellipse", cx=0.0, cy=0.0, rx=rx * r, ry=ry * r, fill="#8e8a80", fill_opacity=0.45,
                       transform=f"translate({n(x)},{n(y)}) rotate({rot})"))
    craters(svg, cx, cy, r, rng, 16, "#7d786d", "#ffffff", within=lit)
    if phase is None:
        sphere_shade(svg, cx, cy, r)
    else:
        shade = svg.radial([(0.75, "#000000", 0.0), (1, "#000000", 0.4)], cx, cy, r)
        svg.add(el("circle", cx=cx, cy=cy, r=r, fill=shade))


def draw_mars(svg, cx, cy, r, seed=5):
    base = svg.radial([(0, "#f59a62"), (0.6, "#d2542a"), (1, "#8e2a10")], cx - 0.3 * r, cy - 0.3 * r, 1.3 * r)
    svg.add(el("circle", cx=cx, cy=cy, r=r, fill=base))
    marks = [[(-0.7, 0.05), (-0.3, -0.05), (0.0, 0.12), (0.35, 0.05), (0.62, 0.2), (0.3, 0.32), (-0.1, 0.28), (-0.55, 0.3)],
             [(-0.2, -0.45), (0.15, -0.4), (0.3, -0.25), (0.05, -0.22), (-0.25, -0.3)],
             [(-0.1, 0.5), (0.25, 0.55), (0.15, 0.68), (-0.15, 0.65)]]
    for m in marks:
        svg.add(el("path", d=smooth_closed([(cx + x * r, cy + y * r) for x, y in m]), fill="#6a1e0c", fill_opacity=0.5))
    svg.add(el("path", d=disc_band(cx, cy, r, cy - r, cy - 0.78 * r), fill="#fbf3ee", fill_opacity=0.92))
    svg.add(el("path", d=disc_band(cx, cy, r, cy + 0.86 * r, cy + r), fill="#f5e6dc", fill_opacity=0.7))
    craters(svg, cx, cy, r, random.Random(seed), 5, "#7a2a12", "#ffb08a")
    sphere_shade(svg, cx, cy, r)


def draw_mercury(svg, cx, cy, r, seed=7):
    base = svg.radial([(0, "#d6d6d6"), (0.6, "#9a9a9a"), (1, "#565656")], cx - 0.3 * r, cy - 0.3 * r, 1.3 * r)
    svg.add(el("circle", cx=cx, cy=cy, r=r, fill=base))
    craters(svg, cx, cy, r, random.Random(seed), 26, "#5a5a5a", "#f0f0f0")
    sphere_shade(svg, cx, cy, r)


def draw_venus(svg, cx, cy, r):
    # the brightest of the planets: a pale golden glow around the veiled disc
    glow = svg.radial([(0, "#fff4c8", 0.55), (0.6, "#ffe9a0", 0.18), (1, "#ffe080", 0.0)], cx, cy, r * 1.6)
    svg.add(el("circle", cx=cx, cy=cy, r=r * 1.6, fill=glow))
    base = svg.radial([(0, "#fffbe6"), (0.55, "#f0dc9c"), (1, "#b8924a")], cx - 0.3 * r, cy - 0.3 * r, 1.3 * r)
    svg.add(el("circle", cx=cx, cy=cy, r=r, fill=base))
    # soft cloud belts, slightly tilted
    for i, (y0, y1, o) in enumerate([(-0.55, -0.42, 0.22), (-0.18, -0.02, 0.18), (0.22, 0.36, 0.2), (0.55, 0.68, 0.16)]):
        svg.add(el("path", d=disc_band(cx, cy, r, cy + y0 * r, cy + y1 * r), fill="#c9a45a" if i % 2 else "#fff6d6",
                   fill_opacity=o, transform=f"rotate(-14 {n(cx)} {n(cy)})"))
    swirl = f"M{n(cx - 0.6 * r)},{n(cy + 0.1 * r)} C{n(cx - 0.2 * r)},{n(cy - 0.2 * r)} {n(cx + 0.2 * r)},{n(cy + 0.3 * r)} {n(cx + 0.65 * r)},{n(cy)}"
    svg.add(el("path", d=swirl, fill="none", stroke="#b99550", stroke_width=0.09 * r, stroke_opacity=0.22,
               stroke_linecap="round"))
    sphere_shade(svg, cx, cy, r)


def draw_jupiter(svg, cx, cy, r):
    svg.add(el("circle", cx=cx, cy=cy, r=r, fill="#ecd7b2"))
    bands = [(-1.0, -0.78, "#a08a70"), (-0.62, -0.48, "#b87e52"), (-0.34, -0.12, "#9c5a34"), (-0.12, 0.05, "#f4e6cc"),
             (0.05, 0.3, "#94502c"), (0.42, 0.56, "#b47a4c"), (0.7, 0.82, "#a08466"), (0.82, 1.0, "#8e7a64")]
    for y0, y1, c in bands:
        svg.add(el("path", d=disc_band(cx, cy, r, cy + y0 * r, cy + y1 * r), fill=c, fill_opacity=0.9))
    # festoons along the belt edges
    for y, amp in [(-0.34, 0.035), (0.05, 0.03)]:
        xs = [cx - 0.9 * r + i * 0.15 * r for i in range(13)]
        d = f"M{n(xs[0])},{n(cy + y * r)}" + "".join(
            f" Q{n(x + 0.075 * r)},{n(cy + (y + (amp if i % 2 else -amp)) * r)} {n(x + 0.15 * r)},{n(cy + y * r)}"
            for i, x in enumerate(xs[:-1]))
        svg.add(el("path", d=d, fill="none", stroke="#f7ebd4", stroke_width=0.025 * r, stroke_opacity=0.6))
    svg.add(el("ellipse", cx=cx + 0.32 * r, cy=cy + 0.36 * r, rx=0.2 * r, ry=0.11 * r, fill="#c2502c",
               stroke="#f0d2b0", stroke_width=0.025 * r))
    sphere_shade(svg, cx, cy, r)


def draw_saturn(svg, cx, cy, r, tilt=-16):
    rings = [(2.25, 0.085, "#cdb27a", 0.85), (2.05, 0.12, "#e9d6a2", 0.95), (1.8, 0.06, "#5e4c30", 0.6),
             (1.62, 0.14, "#d9c08a", 0.95), (1.4, 0.08, "#a48c60", 0.6)]
    ry_k = 0.34

    def ring_half(front):
        out = []
        for rk, wk, c, o in rings:
            rx, ry = rk * r, rk * r * ry_k
            sweep = 0 if front else 1
            # upper half behind the globe, lower half in front of it
            out.append(el("path", d=f"M{n(cx - rx)},{n(cy)} A{n(rx)},{n(ry)} 0 0 {1 - sweep} {n(cx + rx)},{n(cy)}",
                          fill="none", stroke=c, stroke_width=wk * r, stroke_opacity=o))
        return f'<g transform="rotate({tilt} {n(cx)} {n(cy)})">' + "".join(out) + "</g>"

    svg.add(ring_half(front=False))
    base = svg.radial([(0, "#fbf0cc"), (0.6, "#e4c98a"), (1, "#a88a4e")], cx - 0.3 * r, cy - 0.3 * r, 1.3 * r)
    svg.add(el("circle", cx=cx, cy=cy, r=r, fill=base))
    for y0, y1, c in [(-0.7, -0.5, "#c8a868"), (-0.25, -0.08, "#d6b87a"), (0.15, 0.3, "#b9985c"), (0.5, 0.62, "#c8a868")]:
        svg.add(el("path", d=disc_band(cx, cy, r, cy + y0 * r, cy + y1 * r), fill=c, fill_opacity=0.55,
                   transform=f"rotate({tilt} {n(cx)} {n(cy)})"))
    sphere_shade(svg, cx, cy, r)
    # ring shadow on the globe
    svg.add(f'<g transform="rotate({tilt} {n(cx)} {n(cy)})">'
            + el("path", d=f"M{n(cx - 0.97 * r)},{n(cy - 0.05 * r)} A{n(1.1 * r)},{n(0.36 * r)} 0 0 0 {n(cx + 0.97 * r)},{n(cy - 0.05 * r)}",
                 fill="none", stroke="#000000", stroke_width=0.07 * r, stroke_opacity=0.35) + "</g>")
    svg.add(ring_half(front=True))


def draw_crescent_moon(svg, cx, cy, r):
    draw_moon(svg, cx, cy, r, phase=0.3)


class PlanetArt(NamedTuple):
    draw: Callable
    glyph: list           # strokes in a 100 x 100 box
    weekday: str          # on the day ruler's ribbon
    day_radius: float     # in the day ruler's medallion
    hour_radius: float    # in the hour ruler's dial
    draw_hour: Optional[Callable] = None  # when the hour ruler shows the planet otherwise


# Keyed by the hour ruler pictures' names; the day rulers' carry the prefix "h".
PLANET_ART = {
    "Sonne": PlanetArt(
        draw=draw_sun, weekday="SONNTAG", day_radius=36.0, hour_radius=30.0,
        glyph=["M50,50 m-30,0 a30,30 0 1,0 60,0 a30,30 0 1,0 -60,0", "M50,50 m-4,0 a4,4 0 1,0 8,0 a4,4 0 1,0 -8,0"]),
    "Mond": PlanetArt(  # the hour's Moon as a young crescent, the day's full
        draw=draw_moon, weekday="MONTAG", day_radius=52.0, hour_radius=40.0, draw_hour=draw_crescent_moon,
        glyph=["M62,14 A38,38 0 1,0 62,86 A30,36 0 1,1 62,14 Z"]),
    "Mars": PlanetArt(
        draw=draw_mars, weekday="DIENSTAG", day_radius=52.0, hour_radius=40.0,
        glyph=["M42,62 m-26,0 a26,26 0 1,0 52,0 a26,26 0 1,0 -52,0", "M61,43 L86,16", "M62,16 L86,16 L86,40"]),
    "Merkur": PlanetArt(
        draw=draw_mercury, weekday="MITTWOCH", day_radius=52.0, hour_radius=40.0,
        glyph=["M30,8 A20,18 0 0,0 70,8", "M50,28 m-18,0 a18,18 0 1,0 36,0 a18,18 0 1,0 -36,0", "M50,46 L50,94",
               "M33,76 L67,76"]),
    "Jupiter": PlanetArt(
        draw=draw_jupiter, weekday="DONNERSTAG", day_radius=52.0, hour_radius=40.0,
        glyph=["M18,34 C18,12 54,10 50,36 C47,52 28,66 16,70 L86,70", "M68,42 L68,96"]),
    "Venus": PlanetArt(
        draw=draw_venus, weekday="FREITAG", day_radius=52.0, hour_radius=40.0,
        glyph=["M50,36 m-24,0 a24,24 0 1,0 48,0 a24,24 0 1,0 -48,0", "M50,60 L50,96", "M32,80 L68,80"]),
    "Saturn": PlanetArt(
        draw=draw_saturn, weekday="SAMSTAG", day_radius=30.0, hour_radius=26.0,
        glyph=["M28,8 L28,78", "M14,20 L44,20", "M28,50 C36,36 64,34 64,54 C64,70 44,74 48,88 C50,94 58,96 64,90"]),
}


def day_ruler(planet, w, h):
    """The day ruler: the planet in a gold-framed daylight medallion over its weekday's ribbon."""
    svg = Svg(w, h)
    cx = w / 2
    sky = svg.radial([(0, "#3c6aa8"), (0.55, "#1d3a6c"), (1, "#0a1430")], cx, h * 0.35, w * 0.75)
    svg.add(el("rect", x=1.0, y=1.0, width=w - 2.0, height=h - 2.0, rx=14.0, fill=sky, stroke=GOLD, stroke_width=2.0))
    svg.add(el("rect", x=5.5, y=5.5, width=w - 11.0, height=h - 11.0, rx=10.0, fill="none", stroke=GOLD_LIGHT,
               stroke_width=0.8, stroke_opacity=0.6))
    # sun-ray fan of the day behind the planet
    mid_y = h * 0.43
    fan = []
    for i in range(24):
        a0, a1 = i * 15, i * 15 + 5
        fan.append(el("path", d=ring_sector(cx, mid_y, 68.0, 90.0, a0, a1), fill=GOLD_LIGHT, fill_opacity=0.16))
    svg.add(*fan)
    svg.add(el("circle", cx=cx, cy=mid_y, r=66.0, fill="none", stroke=GOLD, stroke_width=1.2, stroke_opacity=0.7))
    art = PLANET_ART[planet]
    art.draw(svg, cx, mid_y, art.day_radius)
    # ribbon with glyph and weekday
    y0, y1 = h - 44.0, h - 14.0
    ribbon = svg.linear([(0, GOLD_LIGHT), (0.5, GOLD), (1, GOLD_DARK)], 0, y0, 0, y1)
    svg.add(el("polygon", points=pts([(10, y0 + 4), (24, y0 + 4), (24, y1 + 4), (10, y1 + 4), (16, (y0 + y1) / 2 + 4)]),
               fill=GOLD_DARK),
            el("polygon", points=pts([(w - 10, y0 + 4), (w - 24, y0 + 4), (w - 24, y1 + 4), (w - 10, y1 + 4),
                                      (w - 16, (y0 + y1) / 2 + 4)]), fill=GOLD_DARK),
            el("rect", x=20.0, y=y0, width=w - 40.0, height=y1 - y0, rx=3.0, fill=ribbon, stroke="#5a4214",
               stroke_width=0.8))
    svg.add(el("circle", cx=38.0, cy=(y0 + y1) / 2, r=13.0, fill=INK, stroke=GOLD_LIGHT, stroke_width=1.2))
    svg.add(glyph(art.glyph, 38 - 9.5, (y0 + y1) / 2 - 9.5, 19, GOLD_LIGHT, 1.8))
    svg.add(text((w + 36) / 2 + 4, (y0 + y1) / 2 + 5, art.weekday, 13.5, INK, family=TITLE, weight="bold"))
    return svg


def hour_ruler(planet, w, h):
    """The hour ruler: the planet inside a silver hour dial on the night sky, glyph above."""
    svg = Svg(w, h)
    cx, cy = w / 2, h / 2
    rng = random.Random(planet)
    ground = svg.radial([(0, "#101a30"), (0.7, "#060a14"), (1, "#000000")], cx, cy, min(w, h) * 0.55)
    svg.add(el("circle", cx=cx, cy=cy, r=min(w, h) / 2 - 1.0, fill=ground))
    star_dust(svg, rng, 0, 0, w, h, 60, keep_out=lambda x, y: math.hypot(x - cx, y - cy) > min(w, h) / 2 - 12)
    dial_r = min(w, h) / 2 - 4.0
    svg.add(el("circle", cx=cx, cy=cy, r=dial_r, fill="none", stroke=SILVER, stroke_width=STROKE))
    svg.add(el("circle", cx=cx, cy=cy, r=dial_r - 12, fill="none", stroke=SILVER_DARK, stroke_width=0.8))
    ticks = []
    for i in range(24):
        major = i % 6 == 0
        p0 = polar(cx, cy, dial_r - (12 if major else 7), i * 15)
        p1 = polar(cx, cy, dial_r - 1.5, i * 15)
        ticks.append(el("line", x1=p0[0], y1=p0[1], x2=p1[0], y2=p1[1], stroke=SILVER if major else SILVER_DARK,
                        stroke_width=2.2 if major else 1.0, stroke_linecap="round"))
    for i in range(96):
        if i % 4:
            p = polar(cx, cy, dial_r - 3, i * 3.75)
            ticks.append(el("circle", cx=p[0], cy=p[1], r=0.45, fill=SILVER_DARK))
    svg.add(*ticks)
    # the hour hand behind the planet, pointing at the glyph
    art = PLANET_ART[planet]
    pcy = cy + 12
    svg.add(el("line", x1=cx, y1=pcy, x2=cx, y2=cy - dial_r + 38, stroke=SILVER, stroke_width=1.4, stroke_opacity=0.8))
    (art.draw_hour or art.draw)(svg, cx, pcy, art.hour_radius)
    svg.add(el("circle", cx=cx, cy=cy - dial_r + 30, r=15.0, fill=INK, stroke=SILVER, stroke_width=1.2))
    svg.add(glyph(art.glyph, cx - 10, cy - dial_r + 20, 20, "#ffffff", 1.9))
    return svg


# --------------------------------------------------------------------------
# Organ clock

# A standing figure seen from the front, arms a little away from the body;
# coordinates from the centre of the wheel, the figure's left on the right.
FIGURE_HALF = [(6, -68), (14, -64), (26, -59), (33, -44), (38, -22), (44, -2), (48, 16), (52, 26), (52, 36), (48, 38),
               (44, 30), (40, 17), (34, -2), (29, -19), (23, -36), (19, -18), (18, 0), (22, 16), (22, 34), (20, 60),
               (17, 80), (15, 95), (22, 101), (22, 105), (5, 105), (5, 95), (6, 80), (6, 60), (3, 34), (0, 30)]
HEAD = (0, -84, 13, 15)

class OrganArt(NamedTuple):
    colour: str            # of its sector, its meridian and its energy picture
    ink: str               # of its name on the ring
    hollow: bool           # a hollow (yang) organ, not a solid (yin) one
    meridian: list         # on one side of the figure (mirrored on the other)
    second_line: Optional[str] = None  # below its name


# Keyed by the organ wheels' names; the organ clock's table gives their order on the ring.
ORGAN_ART = {
    "Lunge": OrganArt(colour="#dfe4ea", ink=INK, hollow=False,
        meridian=[(15, -54), (27, -46), (33, -28), (37, -12), (42, 6), (46, 18), (50, 32)]),
    "Dickdarm": OrganArt(colour="#a9b4c4", ink=INK, hollow=True,
        meridian=[(48, 33), (44, 18), (39, -2), (35, -22), (27, -55), (12, -64), (6, -74), (3, -79)]),
    "Magen": OrganArt(colour="#f0cc5a", ink=INK, hollow=True,
        meridian=[(5, -82), (8, -74), (12, -62), (12, -40), (10, -14), (10, 8), (13, 26), (14, 50), (13, 72), (13, 90),
                  (15, 103)]),
    "Milz": OrganArt(colour="#c99438", ink=INK, hollow=False,
        meridian=[(9, 103), (8, 94), (9, 76), (8, 60), (8, 42), (12, 22), (16, 2), (18, -22), (21, -38)]),
    "Herz": OrganArt(colour="#d23a32", ink="#ffffff", hollow=False,
        meridian=[(23, -38), (29, -25), (33, -14), (37, 0), (42, 16), (46, 35)]),
    "Dünndarm": OrganArt(colour="#f27c92", ink=INK, hollow=True,
        meridian=[(47, 36), (45, 20), (40, 2), (36, -18), (30, -40), (24, -56), (12, -64), (9, -74), (12, -80)]),
    "Blase": OrganArt(colour="#4a82c8", ink="#ffffff", hollow=True,
        meridian=[(3, -84), (4, -96), (8, -90), (9, -66), (11, -40), (12, -14), (14, 14), (17, 40), (16, 62), (15, 82),
                  (17, 97), (21, 103)]),
    "Niere": OrganArt(colour="#28508e", ink="#ffffff", hollow=False,
        meridian=[(11, 104), (7, 96), (7, 80), (7, 62), (5, 42), (4, 24), (4, 0), (5, -24), (6, -44), (7, -58)]),
    "Pericard": OrganArt(colour="#9c3a8c", ink="#ffffff", hollow=False,
        meridian=[(17, -44), (27, -38), (33, -20), (37, -4), (42, 12), (47, 24), (49, 37)]),
    "Wärmer": OrganArt(colour="#f59a2a", ink=INK, hollow=True, second_line="(3E)",
        meridian=[(48, 37), (46, 22), (41, 4), (37, -14), (31, -36), (25, -55), (11, -65), (12, -76), (11, -86),
                  (6, -90)]),
    "Gallenblase": OrganArt(colour="#7cbc4e", ink=INK, hollow=True,
        meridian=[(8, -86), (11, -92), (11, -80), (12, -70), (18, -62), (20, -44), (20, -20), (20, 0), (22, 20),
                  (21, 42), (19, 62), (17, 82), (16, 96), (20, 104)]),
    "Leber": OrganArt(colour="#2f7d3a", ink="#ffffff", hollow=False,
        meridian=[(6, 104), (6, 96), (7, 78), (7, 60), (6, 40), (8, 24), (12, 6), (14, -12), (13, -28)]),
}


def figure(svg, cx, cy, k, art):
    """A human figure with the organ's meridian on both sides."""
    full = FIGURE_HALF + [(-x, y) for x, y in reversed(FIGURE_HALF)]
    body = svg.linear([(0, "#3c4862"), (1, "#232a3a")], -100.0, -100.0, -100.0, 105.0)
    tr = f"translate({n(cx)},{n(cy)}) scale({n(k)})"
    svg.add(f'<g transform="{tr}">'
            + el("path", d=smooth_closed(full), fill=body, stroke="#9aaac6", stroke_width=1.1)
            + el("ellipse", cx=0.0, cy=float(HEAD[1]), rx=float(HEAD[2]), ry=float(HEAD[3]), fill=body,
                 stroke="#9aaac6", stroke_width=1.1)
            + "</g>")
    out = []
    for side in (1, -1):
        p = [(cx + side * x * k, cy + y * k) for x, y in art.meridian]
        d = smooth_open(p)
        out.append(el("path", d=d, fill="none", stroke="#05070d", stroke_width=5.0, stroke_opacity=0.8,
                      stroke_linecap="round", stroke_linejoin="round"))
        out.append(el("path", d=d, fill="none", stroke=art.colour, stroke_width=9.0, stroke_opacity=0.2,
                      stroke_linecap="round", stroke_linejoin="round"))
        out.append(el("path", d=d, fill="none", stroke=art.colour, stroke_width=3.2, stroke_linecap="round",
                      stroke_linejoin="round"))
        out.append(el("path", d=d, fill="none", stroke="#ffffff", stroke_width=0.6, stroke_opacity=0.6,
                      stroke_linecap="round", stroke_linejoin="round"))
        for (x, y) in (p[0], p[-1]):
            out.append(el("circle", cx=x, cy=y, r=2.4, fill=art.colour, stroke="#ffffff", stroke_width=0.8))
    svg.add(*out)


def organ_wheel(wheel, ring, w, h):
    """The ring of organs in the organ clock's order, turned so that this wheel's organ stands at the top;
    for the neutral wheel (no organ in the ring's names), turned half a sector on, no organ at the top."""
    neutral = wheel not in ring
    index = -0.5 if neutral else ring.index(wheel)
    svg = Svg(w, h)
    cx, cy = w / 2, h / 2
    R = min(w, h) / 2
    r_out, r_in = R - 6, R - 66
    svg.add(el("circle", cx=cx, cy=cy, r=R - 1.0, fill="#05070d", stroke=GOLD_DARK, stroke_width=1.0))
    sectors, labels = [], []
    for i, name in enumerate(ring):
        art = ORGAN_ART[name]
        mid = (i - index) * 30.0
        own = not neutral and i == index
        sectors.append(el("path", d=ring_sector(cx, cy, r_in, r_out + (4 if own else 0), mid - 15, mid + 15),
                          fill=art.colour, stroke="#05070d", stroke_width=1.6))
        # the organ's name across its sector, turned so that it never stands on its head
        size = 13.0 if len(name) < 10 else 12.0
        lr = (r_in + r_out) / 2 + (4 if art.second_line else 0)
        p = polar(cx, cy, lr, mid)
        upright = 90 < (mid % 360) < 270
        rot = mid + 180 if upright else mid
        labels.append(text(0, size * 0.36, name, size, art.ink, weight="bold",
                           transform=f"translate({n(p[0])},{n(p[1])}) rotate({n(rot)})"))
        if art.second_line:
            p2 = polar(cx, cy, lr + (14 if upright else -14), mid)  # below the name either way up
            labels.append(text(0, 10 * 0.36, art.second_line, 10.0, art.ink, weight="bold",
                               transform=f"translate({n(p2[0])},{n(p2[1])}) rotate({n(rot)})"))
    svg.add(*sectors)
    # soft light over the ring
    gloss = svg.radial([(0.0, "#ffffff", 0.0), (0.72, "#ffffff", 0.0), (0.86, "#ffffff", 0.16), (1, "#000000", 0.25)],
                       cx, cy, r_out)
    svg.add(el("circle", cx=cx, cy=cy, r=r_out, fill=gloss))
    svg.add(*labels)
    if not neutral:
        top = ring_sector(cx, cy, r_in, r_out + 4, -15, 15)
        svg.add(el("path", d=top, fill="none", stroke=GOLD_LIGHT, stroke_width=2.0))
    svg.add(el("circle", cx=cx, cy=cy, r=r_out, fill="none", stroke=GOLD, stroke_width=1.2))
    # pointer at the top
    svg.add(el("polygon", points=pts([(cx - 7, 1.5), (cx + 7, 1.5), (cx, 9.5)]), fill=GOLD_LIGHT))
    inner = svg.radial([(0, "#1b2640"), (0.85, "#0b1120"), (1, "#05070d")], cx, cy - 20, r_in)
    svg.add(el("circle", cx=cx, cy=cy, r=r_in - 1.5, fill=inner, stroke=GOLD, stroke_width=1.2))
    if not neutral:
        figure(svg, cx, cy + 4, (r_in - 14) / 110.0, ORGAN_ART[wheel])
    return svg


def energy_picture(energy, wheel, w, h):
    """solare Stundenenergie: a sun radiating waves in the colour of the wheel's organ."""
    art = ORGAN_ART[wheel]
    colour = art.colour
    svg = Svg(w, h)
    sun_x, sun_y = h * 0.48, h * 0.5
    ground = svg.radial([(0, colour, 0.45), (0.5, colour, 0.12), (1, "#000000", 0.0)], sun_x, sun_y, w * 0.9)
    svg.add(el("rect", x=0.5, y=0.5, width=w - 1.0, height=h - 1.0, rx=8.0, fill="#05070d"))
    svg.add(el("rect", x=0.5, y=0.5, width=w - 1.0, height=h - 1.0, rx=8.0, fill=ground, stroke=colour,
               stroke_width=1.2, stroke_opacity=0.8))
    rs = h * 0.2
    # the hollow organs radiate one wave more than the solid ones
    for i, k in enumerate((1.9, 2.6, 3.3, 4.0) if art.hollow else (2.1, 2.9, 3.7)):
        svg.add(el("path", d=f"M{n(sun_x + rs * k * math.cos(math.radians(-48)))},{n(sun_y + rs * k * math.sin(math.radians(-48)))} "
                               f"A{n(rs * k)},{n(rs * k)} 0 0 1 {n(sun_x + rs * k * math.cos(math.radians(48)))},{n(sun_y + rs * k * math.sin(math.radians(48)))}",
                   fill="none", stroke=colour, stroke_width=2.4 - i * 0.4, stroke_opacity=0.9 - i * 0.18,
                   stroke_linecap="round"))
    rays = []
    for i in range(16):
        a = i * 22.5
        t = polar(sun_x, sun_y, rs * (1.75 if i % 2 == 0 else 1.45), a)
        b0, b1 = polar(sun_x, sun_y, rs * 0.9, a - 8), polar(sun_x, sun_y, rs * 0.9, a + 8)
        rays.append(el("polygon", points=pts([b0, t, b1]), fill=colour))
    svg.add(*rays)
    disc = svg.radial([(0, "#ffffff"), (0.45, "#fff6dc"), (1, colour)], sun_x - rs * 0.3, sun_y - rs * 0.3, rs * 1.2)
    svg.add(el("circle", cx=sun_x, cy=sun_y, r=rs, fill=disc, stroke="#ffffff", stroke_width=0.6, stroke_opacity=0.7))
    # the picture's own spelling ("zPerikard" for the wheel "Pericard") without its prefix
    name = energy.removeprefix("z") + (" " + art.second_line if art.second_line else "")
    svg.add(text(w - 8, h - 8, name, 11.0, "#ffffff", family=TITLE, weight="bold", anchor="end"))
    return svg


# --------------------------------------------------------------------------
# Signs

class SignArt(NamedTuple):
    glyph: list            # strokes in a 100 x 100 box
    stars: list            # of the constellation: x, y in 0..1, magnitude class 1 (brightest) to 4
    star_lines: list       # the constellation's figure, as pairs of star indices
    fills: list            # the tropical picture's illustration in a 100 x 100 box: filled shapes ...
    lines: list            # ... and lines
    mane: bool = False     # a mane behind the illustration


# Keyed by the sidereal signs' names; the tropical signs' carry the prefix "s".
SIGN_ART = {
    "Widder": SignArt(
        glyph=["M50,92 L50,42 C50,16 22,10 16,30 C12,44 24,52 32,46", "M50,42 C50,16 78,10 84,30 C88,44 76,52 68,46"],
        stars=[(0.86, 0.18, 3), (0.68, 0.3, 1), (0.44, 0.46, 2), (0.38, 0.58, 3), (0.2, 0.7, 4), (0.6, 0.7, 4)],
        star_lines=[(0, 1), (1, 2), (2, 3)],
        fills=["M50,28 C38,28 35,44 39,60 C42,74 46,88 50,90 C54,88 58,74 61,60 C65,44 62,28 50,28 Z"],
        lines=["M42,33 C30,16 8,24 10,44 C12,62 34,62 34,48 C34,38 22,38 22,47",
               "M58,33 C70,16 92,24 90,44 C88,62 66,62 66,48 C66,38 78,38 78,47", "M44,52 L46,54", "M56,52 L54,54",
               "M46,82 C48,84 52,84 54,82"]),
    "Stier": SignArt(
        glyph=["M50,68 m-22,0 a22,22 0 1,0 44,0 a22,22 0 1,0 -44,0", "M12,14 C18,40 82,40 88,14"],
        stars=[(0.36, 0.56, 3), (0.45, 0.46, 3), (0.56, 0.38, 3), (0.86, 0.12, 2), (0.47, 0.62, 1), (0.84, 0.5, 3),
               (0.26, 0.8, 4), (0.12, 0.24, 4), (0.15, 0.2, 4), (0.1, 0.2, 4), (0.13, 0.27, 4), (0.17, 0.25, 4)],
        star_lines=[(0, 1), (1, 2), (2, 3), (0, 4), (4, 5), (0, 6)],
        fills=["M30,38 C30,28 70,28 70,38 L66,68 C64,86 36,86 34,68 Z"],
        lines=["M32,36 C18,34 10,24 12,8", "M68,36 C82,34 90,24 88,8", "M31,44 L16,48 L30,54", "M69,44 L84,48 L70,54",
               "M42,52 L44,54", "M58,52 L56,54", "M50,80 m-7,0 a7,5 0 1,0 14,0 a7,5 0 1,0 -14,0"]),
    "Zwillinge": SignArt(
        glyph=["M18,14 Q50,30 82,14", "M18,86 Q50,70 82,86", "M36,22 L36,78", "M64,22 L64,78"],
        stars=[(0.2, 0.12, 1), (0.44, 0.1, 1), (0.28, 0.4, 3), (0.52, 0.38, 3), (0.34, 0.66, 3), (0.62, 0.6, 2),
               (0.42, 0.9, 3), (0.76, 0.82, 3), (0.14, 0.6, 4)],
        star_lines=[(0, 2), (2, 4), (4, 6), (1, 3), (3, 5), (5, 7), (2, 3), (4, 8)],
        fills=["M33,14 m-9,0 a9,9 0 1,0 18,0 a9,9 0 1,0 -18,0", "M67,14 m-9,0 a9,9 0 1,0 18,0 a9,9 0 1,0 -18,0",
               "M24,28 L42,28 L44,62 L22,62 Z", "M58,28 L76,28 L78,62 L56,62 Z"],
        lines=["M27,62 L26,94", "M39,62 L40,94", "M61,62 L60,94", "M73,62 L74,94", "M42,36 L58,36", "M24,32 L14,56",
               "M76,32 L86,56"]),
    "Krebs": SignArt(
        glyph=["M30,40 m-12,0 a12,12 0 1,0 24,0 a12,12 0 1,0 -24,0", "M30,28 C52,16 78,22 90,36",
               "M70,60 m-12,0 a12,12 0 1,0 24,0 a12,12 0 1,0 -24,0", "M70,72 C48,84 22,78 10,64"],
        stars=[(0.44, 0.1, 3), (0.5, 0.38, 3), (0.53, 0.54, 3), (0.36, 0.88, 2), (0.82, 0.76, 3)],
        star_lines=[(0, 1), (1, 2), (2, 3), (2, 4)],
        fills=["M50,60 m-24,0 a24,15 0 1,0 48,0 a24,15 0 1,0 -48,0"],
        lines=["M30,54 C20,46 16,34 20,26", "M20,26 C12,20 14,8 24,10", "M20,26 C26,20 30,14 24,10",
               "M70,54 C80,46 84,34 80,26", "M80,26 C88,20 86,8 76,10", "M80,26 C74,20 70,14 76,10",
               "M30,66 L14,74 L10,84", "M34,71 L22,82 L20,92", "M42,74 L36,88", "M70,66 L86,74 L90,84",
               "M66,71 L78,82 L80,92", "M58,74 L64,88", "M44,46 L42,36", "M56,46 L58,36"]),
    "Löwe": SignArt(
        glyph=["M32,64 m-14,0 a14,14 0 1,0 28,0 a14,14 0 1,0 -28,0",
               "M46,62 C40,36 46,14 64,14 C84,14 82,38 72,52 C62,66 64,86 76,88 C84,89 88,82 88,78"],
        stars=[(0.3, 0.72, 1), (0.28, 0.52, 3), (0.34, 0.36, 2), (0.28, 0.2, 3), (0.16, 0.14, 3), (0.1, 0.26, 3),
               (0.68, 0.34, 2), (0.92, 0.5, 2), (0.66, 0.56, 3)],
        star_lines=[(0, 1), (1, 2), (2, 3), (3, 4), (4, 5), (2, 6), (6, 7), (7, 8), (8, 0), (6, 8)],
        fills=["M50,52 m-20,0 a20,22 0 1,0 40,0 a20,22 0 1,0 -40,0"],
        lines=["M42,48 L45,50", "M58,48 L55,50", "M46,62 L50,66 L54,62", "M50,66 L50,70", "M44,74 C48,77 52,77 56,74"],
        mane=True),
    "Jungfrau": SignArt(
        glyph=["M12,28 C18,22 24,26 24,34 L24,80", "M24,38 C26,24 42,24 42,38 L42,80",
               "M42,38 C44,24 60,24 60,38 L60,74 C60,90 80,90 84,70 C86,56 72,52 66,62 C60,74 66,88 76,94"],
        stars=[(0.4, 0.86, 1), (0.46, 0.46, 2), (0.56, 0.34, 3), (0.66, 0.14, 2), (0.3, 0.4, 3), (0.1, 0.3, 3),
               (0.48, 0.64, 3), (0.62, 0.58, 3), (0.8, 0.74, 4)],
        star_lines=[(5, 4), (4, 1), (1, 2), (2, 3), (1, 6), (6, 0), (2, 7), (7, 8)],
        fills=["M50,20 m-9,0 a9,10 0 1,0 18,0 a9,10 0 1,0 -18,0", "M43,32 L57,32 L70,94 L30,94 Z"],
        lines=["M41,16 C34,28 34,40 38,48", "M59,16 C66,28 66,40 62,48", "M56,40 L74,30", "M74,30 L84,8",
               "M80,16 L86,13", "M79,21 L86,19", "M81,11 L85,7", "M77,24 L72,20", "M78,18 L73,14"]),
    "Waage": SignArt(
        glyph=["M12,84 L88,84", "M12,66 L34,66 C24,50 32,28 50,28 C68,28 76,50 66,66 L88,66"],
        stars=[(0.24, 0.56, 2), (0.46, 0.2, 2), (0.76, 0.36, 3), (0.2, 0.86, 3), (0.72, 0.8, 4)],
        star_lines=[(0, 1), (1, 2), (2, 0), (0, 3), (2, 4)],
        fills=[],
        lines=["M50,18 L50,90", "M36,90 L64,90", "M16,30 L84,30", "M50,18 m-4,0 a4,4 0 1,0 8,0 a4,4 0 1,0 -8,0",
               "M16,30 L6,58", "M16,30 L26,58", "M4,58 C8,70 24,70 28,58 Z", "M84,30 L74,58", "M84,30 L94,58",
               "M72,58 C76,70 92,70 96,58 Z"]),
    "Skorpion": SignArt(
        glyph=["M12,28 C18,22 24,26 24,34 L24,76", "M24,38 C26,24 42,24 42,38 L42,76",
               "M42,38 C44,24 60,24 60,38 L60,72 C60,84 70,86 84,78", "M74,72 L86,77 L81,89"],
        stars=[(0.14, 0.08, 3), (0.12, 0.2, 2), (0.1, 0.34, 3), (0.22, 0.3, 3), (0.3, 0.36, 1), (0.37, 0.44, 3),
               (0.43, 0.58, 3), (0.47, 0.72, 3), (0.52, 0.85, 3), (0.62, 0.92, 3), (0.76, 0.88, 2), (0.86, 0.74, 3),
               (0.8, 0.62, 3), (0.7, 0.64, 2)],
        star_lines=[(0, 1), (1, 2), (1, 3), (3, 4), (4, 5), (5, 6), (6, 7), (7, 8), (8, 9), (9, 10), (10, 11), (11, 12),
                    (12, 13)],
        fills=["M34,70 m-14,0 a14,9 0 1,0 28,0 a14,9 0 1,0 -28,0"],
        lines=["M46,66 C58,62 66,66 72,58", "M72,58 C80,48 84,36 78,24", "M78,24 C74,16 64,18 66,28", "M66,28 L60,24",
               "M66,28 L62,34", "M22,66 C12,60 10,50 16,44", "M16,44 L10,40", "M16,44 L20,38", "M24,76 L16,90",
               "M32,79 L28,92", "M40,79 L42,92", "M20,72 L8,80"]),
    "Schütze": SignArt(
        glyph=["M16,86 L84,16", "M56,16 L84,16 L84,44", "M32,50 L52,70"],
        stars=[(0.12, 0.56, 3), (0.34, 0.5, 2), (0.3, 0.76, 2), (0.56, 0.78, 2), (0.72, 0.64, 3), (0.66, 0.44, 2),
               (0.5, 0.46, 3), (0.4, 0.26, 3)],
        star_lines=[(0, 1), (1, 2), (2, 0), (1, 7), (7, 6), (6, 1), (6, 5), (5, 4), (4, 3), (3, 2), (3, 6)],
        fills=[],
        lines=["M34,14 Q88,12 86,66", "M34,14 L48,52 L86,66", "M20,80 L90,10", "M90,10 L77,12", "M90,10 L88,23",
               "M24,76 L14,76", "M24,76 L24,86", "M30,70 L20,70", "M30,70 L30,80"]),
    "Steinbock": SignArt(
        glyph=["M10,26 C18,24 22,34 26,68 L40,30 C44,18 58,20 58,36 L58,66 C58,86 86,86 86,70 C86,56 70,54 64,64 C58,74 54,86 40,90"],
        stars=[(0.08, 0.12, 3), (0.14, 0.24, 3), (0.34, 0.72, 3), (0.38, 0.86, 3), (0.62, 0.7, 3), (0.9, 0.22, 2),
               (0.8, 0.26, 3), (0.5, 0.32, 4)],
        star_lines=[(0, 1), (1, 2), (2, 3), (3, 4), (4, 5), (5, 6), (6, 7), (7, 1)],
        fills=["M50,36 C42,36 38,48 42,64 C44,76 47,84 50,86 C53,84 56,76 58,64 C62,48 58,36 50,36 Z"],
        lines=["M46,38 C40,20 30,10 14,10", "M54,38 C60,20 70,10 86,10", "M40,26 L44,23", "M34,19 L38,15",
               "M60,26 L56,23", "M66,19 L62,15", "M42,46 C32,40 24,44 20,48 C28,51 36,51 42,49",
               "M58,46 C68,40 76,44 80,48 C72,51 64,51 58,49", "M45,56 L47,57", "M55,56 L53,57",
               "M47,84 L50,97 L53,84"]),
    "Wassermann": SignArt(
        glyph=["M10,46 L24,34 L38,46 L52,34 L66,46 L80,34 L90,42", "M10,70 L24,58 L38,70 L52,58 L66,70 L80,58 L90,66"],
        stars=[(0.06, 0.56, 3), (0.34, 0.44, 2), (0.54, 0.3, 2), (0.64, 0.36, 3), (0.72, 0.28, 3), (0.76, 0.18, 3),
               (0.6, 0.46, 4), (0.64, 0.6, 3), (0.56, 0.72, 4), (0.48, 0.8, 4), (0.54, 0.94, 4), (0.8, 0.86, 2)],
        star_lines=[(0, 1), (1, 2), (2, 3), (3, 4), (4, 5), (2, 6), (6, 7), (7, 8), (8, 9), (9, 10), (7, 11)],
        fills=["M30,14 L52,14 C52,22 60,26 60,38 C60,52 48,56 40,56 C30,56 22,52 22,38 C22,26 30,22 30,14 Z"],
        lines=["M58,30 C70,28 76,36 78,46", "M60,38 C72,42 74,58 70,70", "M78,46 C82,56 76,66 80,76",
               "M60,80 L68,74 L76,80 L84,74 L92,80", "M56,92 L64,86 L72,92 L80,86 L88,92"]),
    "Fische": SignArt(
        glyph=["M24,10 C46,34 46,66 24,90", "M76,10 C54,34 54,66 76,90", "M26,50 L74,50"],
        stars=[(0.4, 0.86, 2), (0.34, 0.62, 3), (0.3, 0.4, 3), (0.28, 0.18, 3), (0.22, 0.1, 4), (0.34, 0.08, 4),
               (0.56, 0.78, 4), (0.7, 0.7, 3), (0.8, 0.62, 4), (0.86, 0.5, 3), (0.94, 0.54, 4), (0.93, 0.66, 3),
               (0.84, 0.7, 4)],
        star_lines=[(0, 1), (1, 2), (2, 3), (3, 4), (4, 5), (5, 3), (0, 6), (6, 7), (7, 8), (8, 9), (9, 10), (10, 11),
                    (11, 12), (12, 8)],
        fills=["M30,30 C42,18 62,22 70,30 C62,38 42,42 30,30 Z", "M70,70 C58,58 38,62 30,70 C38,78 58,82 70,70 Z"],
        lines=["M30,30 L18,20 L18,40 Z", "M70,70 L82,60 L82,80 Z", "M70,30 C86,40 86,60 70,70", "M62,29 L63,30",
               "M38,69 L37,70"]),
}

SEASONS = [  # card, its shadow and ink of spring, summer, autumn, winter: three signs each from the spring sign on
    ("#2f6b3a", "#0e2414", "#cfeec0"), ("#9a6a12", "#2e1c04", "#ffe7a6"),
    ("#8a3a1c", "#2a0f06", "#ffcfb0"), ("#2d5a8a", "#0a1a2e", "#d6ecff"),
]


def sidereal_sign(sign, w, h):
    """The constellation as the Sun finds it: stars, stick figure, and the name on a band."""
    svg = Svg(w, h)
    rng = random.Random("stars" + sign)
    sky = svg.linear([(0, NIGHT_TOP), (1, NIGHT_BOTTOM)], 0, 0, 0, h)
    svg.add(el("rect", x=0.5, y=0.5, width=w - 1.0, height=h - 1.0, rx=8.0, fill=sky, stroke=SILVER_DARK,
               stroke_width=1.0))
    band_y = h - 24.0
    star_dust(svg, rng, 4, 4, w - 8, band_y - 6, 70, colour="#cfe0ff", rmax=0.6)
    stars = SIGN_ART[sign].stars
    x0, y0, sw, sh = 12.0, 7.0, w - 24.0, band_y - 12.0
    P = [(x0 + x * sw, y0 + y * sh) for x, y, _ in stars]
    svg.add(*[el("line", x1=P[a][0], y1=P[a][1], x2=P[b][0], y2=P[b][1], stroke="#8fb4ea", stroke_width=1.0,
                 stroke_opacity=0.75, stroke_linecap="round") for a, b in SIGN_ART[sign].star_lines])
    for (x, y), (_, _, mag) in zip(P, stars):
        r = {1: 2.6, 2: 2.1, 3: 1.6, 4: 1.1}[mag]
        if mag <= 2:
            glow = svg.radial([(0, "#ffffff", 0.6), (1, "#9cc0ff", 0.0)], x, y, r * 3.2)
            svg.add(el("circle", cx=x, cy=y, r=r * 3.2, fill=glow))
        svg.add(el("circle", cx=x, cy=y, r=r, fill="#ffffff" if mag < 4 else "#dce8ff"))
    band = svg.linear([(0, GOLD_LIGHT), (0.5, GOLD), (1, GOLD_DARK)], 0, band_y, 0, band_y + 18)
    svg.add(el("polygon", points=pts([(2, band_y), (w - 2, band_y), (w - 8, band_y + 9), (w - 2, band_y + 18),
                                      (2, band_y + 18), (8, band_y + 9)]), fill=band, stroke="#5a4214",
               stroke_width=0.7))
    svg.add(text(w / 2, band_y + 13.5, sign, 13.0, INK, family=TITLE, weight="bold"))
    return svg


def lion_mane(cx, cy, r0, r1, count):
    p = []
    for i in range(count * 2):
        p.append(polar(cx, cy, r1 if i % 2 == 0 else r0, i * 180 / count))
    return "M" + " L".join(f"{n(x)},{n(y)}" for x, y in p) + " Z"


def tropical_sign(sign, season, w, h):
    """The sign of the season: its glyph beside an illustration, on the season's colour."""
    art = SIGN_ART[sign]
    top, bottom, ink = SEASONS[season]
    svg = Svg(w, h)
    card = svg.radial([(0, top), (1, bottom)], w * 0.62, h * 0.42, w * 0.8)
    svg.add(el("rect", x=0.5, y=0.5, width=w - 1.0, height=h - 1.0, rx=10.0, fill=card, stroke=ink,
               stroke_width=1.0, stroke_opacity=0.6))
    svg.add(el("rect", x=4.5, y=4.5, width=w - 9.0, height=h - 9.0, rx=7.0, fill="none", stroke=ink,
               stroke_width=0.6, stroke_opacity=0.35))
    # illustration on the right
    k = (h - 34) / 100.0
    ox, oy = w - 100 * k - 6, 6.0
    body = []
    if art.mane:
        body.append(el("path", d=lion_mane(50, 52, 22, 36, 14), fill=ink, fill_opacity=0.35, stroke=ink,
                       stroke_width=1.4 / k, stroke_linejoin="round"))
    body += [el("path", d=d, fill=ink, fill_opacity=0.22, stroke=ink, stroke_width=1.6 / k, stroke_linejoin="round")
             for d in art.fills]
    body += [el("path", d=d, fill="none", stroke=ink, stroke_width=1.6 / k, stroke_linecap="round",
                stroke_linejoin="round") for d in art.lines]
    svg.add(f'<g transform="translate({n(ox)},{n(oy)}) scale({n(k)})">' + "".join(body) + "</g>")
    # glyph medallion on the left
    gx, gy, gr = 25.0, 27.0, 18.0
    svg.add(el("circle", cx=gx, cy=gy, r=gr, fill=bottom, fill_opacity=0.7, stroke=GOLD, stroke_width=1.4))
    svg.add(glyph(art.glyph, gx - 12, gy - 12, 24, GOLD_LIGHT, 2.2))
    svg.add(text(w / 2, h - 6.5, sign, 11.0, ink, family=TITLE, weight="bold"))
    return svg


# --------------------------------------------------------------------------
# Icons


def velmora_icon():
    """A dial with the Sun at its centre: reads as a clock down to 16 pixels."""
    svg = Svg(64, 64)
    face = svg.radial([(0, "#23407a"), (1, "#0a1430")], 28, 24, 34)
    # strokes of 4 units and more stay a pixel wide at 16 x 16
    svg.add(el("circle", cx=32.0, cy=32.0, r=28.5, fill=face, stroke=GOLD, stroke_width=5.5))
    for i in range(12):
        major = i % 3 == 0
        p0, p1 = polar(32, 32, 18 if major else 21.5, i * 30), polar(32, 32, 24, i * 30)
        svg.add(el("line", x1=p0[0], y1=p0[1], x2=p1[0], y2=p1[1], stroke=GOLD_LIGHT,
                   stroke_width=4.0 if major else 1.8, stroke_linecap="round"))
    tip = polar(32, 32, 21, 60)
    svg.add(el("line", x1=32.0, y1=32.0, x2=tip[0], y2=tip[1], stroke="#ffffff", stroke_width=4.0, stroke_linecap="round"))
    tip = polar(32, 32, 14, 300)
    svg.add(el("line", x1=32.0, y1=32.0, x2=tip[0], y2=tip[1], stroke="#ffffff", stroke_width=5.0, stroke_linecap="round"))
    sun = svg.radial([(0, "#fff6c0"), (1, "#ffb02a")], 30, 30, 9)
    svg.add(el("circle", cx=32.0, cy=32.0, r=8.0, fill=sun, stroke="#e08a10", stroke_width=1.2))
    return svg


def zorvane_icon():
    """The five-pointed figure that the Earth-Venus conjunctions trace."""
    svg = Svg(64, 64)
    ground = svg.radial([(0, "#1a1f3c"), (1, "#05060e")], 32, 28, 40)
    svg.add(el("rect", x=1.0, y=1.0, width=62.0, height=62.0, rx=12.0, fill=ground, stroke="#3a4270", stroke_width=2.0))
    svg.add(el("circle", cx=32.0, cy=33.0, r=25.0, fill="none", stroke="#5f8fd8", stroke_width=2.0, stroke_opacity=0.8))
    star = [polar(32, 33, 25, i * 144) for i in range(5)]
    svg.add(el("polygon", points=pts(star), fill="none", stroke=GOLD_LIGHT, stroke_width=3.6, stroke_linejoin="round"))
    svg.add(el("circle", cx=32.0, cy=33.0, r=5.0, fill="#ffc23a"))
    return svg


# --------------------------------------------------------------------------
# Output: the clock's own tables, read from its headers, decide what is drawn


class Picture(NamedTuple):
    name: str
    set: str      # the PictureSet enumerator
    width: int    # pixels
    height: int


def header_rows(text, row_type, fields):
    """The fields of every row of a table of row_type; stops when a row does not read."""
    rows = re.findall(rf"{row_type}\{{{fields}", text)
    if not rows or len(rows) != text.count(row_type + "{"):
        raise SystemExit(f"cannot read every {row_type} row")
    return rows


def read_catalogue():
    """The catalogue's pictures in its order, sized in pixels."""
    text = (CORE / "picturecatalogue.h").read_text("utf-8")
    factor = re.search(r"\bTwipsPerPixel\s*=\s*(\d+)\s*;", text)
    if not factor:
        raise SystemExit("cannot read TwipsPerPixel")
    rows = header_rows(text, "PictureEntry", r'\.name\s*=\s*"([^"]+)",\s*\.set\s*=\s*PictureSet::(\w+),\s*'
                                              r'\.widthTwips\s*=\s*(\d+),\s*\.heightTwips\s*=\s*(\d+)')
    return [Picture(name, kind, int(w) // int(factor[1]), int(h) // int(factor[1])) for name, kind, w, h in rows]


def read_organ_ring():
    """(wheel, energy picture) of each organ in the organ clock's order."""
    text = (CORE / "organclock.h").read_text("utf-8")
    return header_rows(text, "OrganHours", r'[^\n]*?\.wheel\s*=\s*"([^"]+)",\s*\.energy\s*=\s*"([^"]+)"')


def check_art(art, names, what):
    """Artwork for every name the headers give, and for no other."""
    if set(art) != set(names):
        raise SystemExit(f"{what}: no artwork for {sorted(set(names) - set(art))}, "
                         f"artwork for unknown {sorted(set(art) - set(names))}")


def ascii_name(name):
    for a, b in (("ä", "ae"), ("ö", "oe"), ("ü", "ue"), ("Ä", "Ae"), ("Ö", "Oe"), ("Ü", "Ue"), ("ß", "ss")):
        name = name.replace(a, b)
    return name


def picture(entry, catalogue, ring):
    name, kind, w, h = entry
    if kind == "DayRuler":
        return day_ruler(name.removeprefix("h"), w, h)
    if kind == "HourRuler":
        return hour_ruler(name, w, h)
    if kind == "OrganWheel":
        return organ_wheel(name, [wheel for wheel, _ in ring], w, h)
    if kind == "Energy":
        return energy_picture(name, {energy: wheel for wheel, energy in ring}[name], w, h)
    if kind == "SiderealSign":
        return sidereal_sign(name, w, h)
    if kind == "TropicalSign":
        # the catalogue starts with the spring sign; three signs to a season
        season = [p.name for p in catalogue if p.set == kind].index(name) // 3
        return tropical_sign(name.removeprefix("s"), season, w, h)
    raise SystemExit(f"unknown picture set {kind}")


def write(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text, "utf-8")


def qrc(files):
    lines = ['<!DOCTYPE RCC>', '<RCC version="1.0">', '    <qresource prefix="/">']
    lines += [f'        <file alias="{alias}">{disk}</file>' for alias, disk in files]
    lines += ['    </qresource>', '</RCC>', '']
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description="Draws the clock's pictures and both programs' icons as SVG.")
    parser.add_argument("--out", type=Path, default=ROOT, help="where clock/ and plotter/ go (default: the repository)")
    out = parser.parse_args().out
    catalogue, ring = read_catalogue(), read_organ_ring()
    check_art(PLANET_ART, [p.name for p in catalogue if p.set == "HourRuler"], "planets")
    check_art(ORGAN_ART, [wheel for wheel, _ in ring], "organs")
    check_art(SIGN_ART, [p.name for p in catalogue if p.set == "SiderealSign"], "signs")

    clock_assets = out / "clock" / "assets"
    files = []
    written = set()
    for entry in catalogue:
        disk = f"pictures/{ascii_name(entry.name)}.svg"
        if disk in written:
            raise SystemExit(f"two pictures would share {disk}")
        written.add(disk)
        write(clock_assets / disk, picture(entry, catalogue, ring).render())
        files.append((f"pictures/{entry.name}.svg", disk))
    write(clock_assets / "icons" / "velmora.svg", velmora_icon().render())
    files.append(("icons/velmora.svg", "icons/velmora.svg"))
    write(clock_assets / "velmora_assets.qrc", qrc(files))
    for stale in (clock_assets / "pictures").glob("*.svg"):
        if f"pictures/{stale.name}" not in written:
            stale.unlink()

    plotter_assets = out / "plotter" / "assets"
    write(plotter_assets / "icons" / "zorvane.svg", zorvane_icon().render())
    write(plotter_assets / "zorvane_assets.qrc", qrc([("icons/zorvane.svg", "icons/zorvane.svg")]))


if __name__ == "__main__":
    main()
