"""The art folder's README: palette and a table of every file."""

import re

from svgkit import shade

INTRO = """# Bubble Lanterns art

All art of the game, as SVG files that SDL_image renders (its built-in SVG
rasteriser). Only paths, basic shapes, fills, strokes, opacity and
linear/radial gradients are used: no text, filters, masks, clip paths,
patterns, style sheets, embedded images or external references.

The files are made by `tools/artgen/artgen.py` (Python, standard library
only). Do not edit them by hand: change the generator and run

    python3 tools/artgen/artgen.py            # writes assets/art
    python3 tools/artgen/artgen.py --check assets/art

The `art_matches_generator` test runs the check; the `art_renders` test
(`tools/artcheck`) loads every file through SDL_image and checks the palette
below against the rendered bubbles. `artcheck assets/art --sheet sheet.png`
also writes a contact sheet to look at.

## How the pieces fit

- Bubbles and everything drawn on a bubble are 128x128 with the bubble circle
  centred (radius 60 plus a 2 px outline). Overlays (`overlay_*`) and
  accessories (`acc_*`) are drawn over a bubble at the same size and centre.
- Chains, locks and bumpers are drawn at 0 degrees (the chain runs left to
  right, towards the side neighbours); the game turns them by -60 or +60.
- The cannon points straight up; the game turns the whole image about its
  centre.
- Frozen bubbles: draw the colour bubble, then `overlay_frozen.svg`.
  `bubble_ice.svg` is the full ice bubble (kind 12).
- Lanterns: `lantern_<colour>_fill.svg` is drawn first and cut from the bottom
  up by the fill amount (the glass runs from y = 40 to y = 124 of the 96x160
  image), then `lantern_<colour>_frame.svg` over it. `lantern_<colour>_glow.svg`
  (192x192) is drawn behind, centred on the centre of the glass (48, 82), when
  the lantern is full.
- The character files share one size and the same body, so a mood swaps
  without moving. The launcher's cradle centre (the loaded bubble) is at
  (96, 70) of the 192x160 launcher image.
- Map sections (`map_start`, `map_tile_a/b/c`) are one 480x800 screen each.
  The level path meets their top and bottom edges at the centre, straight
  up and down, so they join in any order; `mapart.py` gives its curve,
  which the map's level buttons follow.
- Backgrounds are 480x800, the reference screen. In the three game scene
  backgrounds (`bg_game`, `bg_game_dusk`, `bg_game_dawn`) the board area
  (top 70%) is kept plain so that bubbles read well.
"""

PALETTE_HEAD = """## Palette

Every colour bubble has the plain body colour in the disc of 20% of the bubble
diameter around its centre (pixels 51..77 of 128): sample there. The emblem
is drawn as a white outline (`#FFFFFF`) with a dark edge (the body colour at
half brightness) around that disc, never over it.

<!-- palette -->
| colour | ID | file | body hex | emblem | emblem hex | emblem edge hex |
|---|---|---|---|---|---|---|
"""


def size_of(svg):
    m = re.search(r'<svg[^>]* width="(\d+)" height="(\d+)"', svg)
    return f"{m.group(1)}x{m.group(2)}" if m else "?"


def text(table, palette, files):
    out = [INTRO, "\n", PALETTE_HEAD]
    for name, cid, colour, emblem in palette:
        out.append(f"| {name} | {cid} | bubble_{name}.svg | {colour} | {emblem} | #FFFFFF | "
                   f"{shade(colour, 0.5)} |\n")
    out.append("<!-- /palette -->\n\n")
    out.append("Lantern colours follow the bubble colours: red, blue, green and yellow above.\n\n")
    out.append("## Files\n\n| file | size | what it is for |\n|---|---|---|\n")
    for name, purpose in table:
        out.append(f"| {name} | {size_of(files[name])} | {purpose} |\n")
    out.append("\nAll of it is the project's own work; see `assets/LICENSE-art.md`.\n")
    return "".join(out)
