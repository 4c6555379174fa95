#!/usr/bin/env python3
"""Renders the 100 x 100 Earth picture and writes it as EARTH_PICTURE_WORDS.

The globe is an orthographic view of a day-side world map (an equirectangular P6 PPM, such as
the NASA Visible Earth map that Debian ships in xplanet-images) from above the tropical Atlantic,
with procedural cloud bands laid over it and every pixel reduced to the 16-colour palette.
See README.md beside this file for how to run it.
"""

import argparse
import sys

import globe_render
import sprite_words


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("map", help="equirectangular world map as a binary PPM (P6), or - for stdin")
    parser.add_argument("--output", default="-", help="C++ source to write (default: stdout)")
    parser.add_argument("--preview", help="also write the picture as a PPM, scaled up")
    parser.add_argument("--scale", type=int, default=4, help="preview scale (default 4)")
    parser.add_argument("--palette-header", default="src/display/surface.h",
                        help="header holding PALETTE, for the preview colours")
    args = parser.parse_args()

    world = globe_render.WorldMap.from_ppm(sys.stdin.buffer if args.map == "-" else args.map)
    picture = globe_render.render(world)
    words = sprite_words.encode(picture)
    source = sprite_words.cpp_source(words, globe_render.describe_shares(picture))
    if args.output == "-":
        sys.stdout.write(source)
    else:
        with open(args.output, "w", encoding="ascii", newline="\n") as out:
            out.write(source)
    if args.preview:
        palette = sprite_words.read_palette(args.palette_header)
        with open(args.preview, "wb") as out:
            out.write(sprite_words.preview_ppm(picture, palette, args.scale))
    sys.stderr.write(globe_render.describe_shares(picture) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
