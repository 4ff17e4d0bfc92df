#!/usr/bin/env python3
"""Draws Parlox's icon and its busy cursor as XPM rows and writes them as C++ tables.

The icon is a speech bubble with sound waves coming out of it; the cursor is a thought bubble.
Run it from the repository's top folder to redraw resources/images.cpp."""

import math

SIZE = 32


def icon():
    rows = [[" "] * SIZE for _ in range(SIZE)]
    cx, cy, rx, ry = 14.5, 13.0, 13.0, 10.5
    for y in range(SIZE):
        for x in range(SIZE):
            d = ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2
            if d <= 1.0:
                rows[y][x] = "." if d > 0.78 else "b"
    # The bubble's tail, down to the left.
    for y in range(22, 30):
        for x in range(4, 13):
            if x - 4 >= (y - 22) * 0.9 and x <= 12 - (y - 22) * 0.6:
                rows[y][x] = "b"
    # Three sound waves, arcs opening to the right.
    for radius in (3.0, 6.0, 9.0):
        for step in range(-40, 41):
            angle = math.radians(step)
            x = round(8 + radius * math.cos(angle))
            y = round(13 + radius * math.sin(angle))
            if 0 <= x < SIZE and 0 <= y < SIZE and rows[y][x] != " ":
                rows[y][x] = "w"
    rows[13][8] = rows[13][9] = rows[12][8] = rows[14][8] = "w"
    colours = ['" \tc None"', '".\tc #1F4E8C"', '"b\tc #3C7DD9"', '"w\tc #FFFFFF"']
    return colours, rows


def cursor():
    rows = [[" "] * SIZE for _ in range(SIZE)]
    def ring(cx, cy, r):
        for y in range(SIZE):
            for x in range(SIZE):
                d = math.hypot(x - cx, y - cy)
                if d <= r + 0.5:
                    rows[y][x] = "k" if d > r - 1.0 else "w"
    ring(2, 2, 1.5)
    ring(6, 5, 2.2)
    ring(17, 12, 9.0)
    for x in (13, 17, 21):
        rows[12][x] = "k"
    colours = ['" \tc None"', '"k\tc #000000"', '"w\tc #FFFFFF"']
    return colours, rows


def table(name, colours, rows):
    header = f'"{SIZE} {SIZE} {len(colours)} 1"'
    lines = [header] + colours + ['"' + "".join(row) + '"' for row in rows]
    body = ",\n".join("    " + line for line in lines)
    return f"const char* const {name}[] = {{\n{body},\n}};\n"


def main():
    icon_colours, icon_rows = icon()
    cursor_colours, cursor_rows = cursor()
    text = (
        "// Drawn by resources/art/draw_images.py; run it again to change the pictures.\n\n"
        '#include "resources/parlox.h"\n\n'
        "namespace {\n\n"
        + table("iconRows", icon_colours, icon_rows)
        + "\n"
        + table("thinkRows", cursor_colours, cursor_rows)
        + "\n}\n\n"
        'const platform::ImageResource parloxIcon{"PARLOX", iconRows, {}};\n'
        'const platform::ImageResource thinkCursor{"THINK", thinkRows, {}, 11, 9};\n'
    )
    with open("resources/images.cpp", "w") as out:
        out.write(text)


if __name__ == "__main__":
    main()
