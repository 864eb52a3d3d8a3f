#!/usr/bin/python3
# Checks the page's text height against the bundled face itself: the font
# units that WebSystem.cpp holds are the file's own (head, hhea and OS/2 read
# with fontTools), every engine reads those same ones, and the height they give
# the form font is the one the form was designed at, so that the page never
# scales. Exits 1 with what differs.
#   check-metrics.py [FONT [WEBSYSTEM_CPP [FORM_DESCRIPTION_H]]]
import re
import sys
from pathlib import Path

from fontTools.ttLib import TTFont

root = Path(__file__).resolve().parents[2]
font_path = (Path(sys.argv[1]) if len(sys.argv) > 1
             else root / "window" / "web" / "fonts" / "Cantarell-Bold.woff2")
source_path = Path(sys.argv[2]) if len(sys.argv) > 2 else root / "window" / "web" / "WebSystem.cpp"
form_path = (Path(sys.argv[3]) if len(sys.argv) > 3
             else root / "window" / "app" / "Form1Description.h")

font = TTFont(font_path)
head, hhea, os2 = font["head"], font["hhea"], font["OS/2"]
faults = []


def expect(what, found, wanted):
    if found != wanted:
        faults.append(f"{what}: {found}, the font has {wanted}")


def constant(name):
    match = re.search(r"constexpr int " + name + r" = (-?\d+);", source_path.read_text())
    if not match:
        sys.exit(f"check-metrics: no {name} in {source_path}")
    return int(match.group(1))


ascent, descent, units = (constant("BundledAscent"), constant("BundledDescent"),
                          constant("BundledUnitsPerEm"))
expect("BundledUnitsPerEm", units, head.unitsPerEm)
expect("BundledAscent", ascent, hhea.ascent)
expect("BundledDescent", descent, -hhea.descent)
# Browsers take OS/2's typographic metrics instead where the face asks
# (USE_TYPO_METRICS), and on Windows its win metrics: neither may differ.
if os2.fsSelection & (1 << 7):
    faults.append("the face asks for its typographic metrics (USE_TYPO_METRICS)")
expect("OS/2 usWinAscent against hhea", os2.usWinAscent, hhea.ascent)
expect("OS/2 usWinDescent against hhea", os2.usWinDescent, -hhea.descent)


def rounded(value_units, pixels):
    # To nearest, halves up, as exact rationals: Qt's rounding of each metric.
    return (2 * value_units * pixels + head.unitsPerEm) // (2 * head.unitsPerEm)


form = form_path.read_text()
form_pixels = int(re.search(r"\.Font = \{\"\w+\", -(\d+),", form).group(1))
designed = int(re.search(r"\.TextHeight = (\d+),", form).group(1))
height = rounded(hhea.ascent, form_pixels) + rounded(-hhea.descent, form_pixels)
expect(f"the designed text height at {form_pixels} px", designed, height)

for fault in faults:
    print("check-metrics:", fault, file=sys.stderr)
if faults:
    sys.exit(1)
print(f"{font_path.name}: ascent {hhea.ascent}, descent {-hhea.descent} of {head.unitsPerEm}; "
      f"{form_pixels} px: {height} px high, as designed")
