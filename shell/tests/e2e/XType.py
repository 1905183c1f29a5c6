#!/usr/bin/env python3
"""Types a text into the focused control of a window on the roads' display.

xdotool types a character the keyboard map lacks by remapping a spare key
for it and mapping it back after, and a program that reads the new map late
(under load) takes the key for whatever is mapped there by then: "其他收收款"
for "其他应收款". So the text's characters outside the map are first given
spare keys of their own (as many at a time as there are spare keys), the
program is let take that map (XSettle), and only then are they typed:
xdotool finds them in the map and remaps nothing.

XType.py SETTLE WINDOW TEXT
"""
import re
import subprocess
import sys

KEYS_LINE = re.compile(r"^keycode\s+(\d+)\s*=\s*(.*)$")
OURS = re.compile(r"^(U[0-9A-F]{4,6}) NoSymbol \1$")


def keymap():
    """The spare keys (no symbol, or one this tool gave) and what ours hold."""
    out = subprocess.run(["xmodmap", "-pke"], check=True, capture_output=True, text=True).stdout
    spare, held = [], {}
    for line in out.splitlines():
        m = KEYS_LINE.match(line)
        if not m:
            continue
        code, syms = int(m.group(1)), m.group(2).strip()
        ours = OURS.match(syms)
        if not syms:
            spare.append(code)
        elif ours:
            spare.append(code)
            held[ours.group(1)] = code
    return spare, held


def chunks(text, room):
    """The text cut where its next character would need more spare keys than there are."""
    part, syms = "", set()
    for c in text:
        sym = "U%04X" % ord(c) if ord(c) > 127 else None
        if sym and sym not in syms and len(syms) == room:
            yield part, syms
            part, syms = "", set()
        part += c
        if sym:
            syms.add(sym)
    if part:
        yield part, syms


def main():
    settle, window, text = sys.argv[1], sys.argv[2], sys.argv[3]
    spare, held = keymap()
    if not spare:
        sys.exit("no spare key in the keyboard map")
    for part, syms in chunks(text, len(spare)):
        spare, held = keymap()
        need = [s for s in sorted(syms) if s not in held]
        if need:
            free = [c for c in spare if c not in {held[s] for s in syms if s in held}]
            for sym, code in zip(need, free):
                subprocess.run(["xmodmap", "-e", "keycode %d = %s" % (code, sym)], check=True)
            subprocess.run([settle, window], check=True)
        subprocess.run(["xdotool", "type", "--delay", "40", part], check=True)
        subprocess.run([settle, window], check=True)


if __name__ == "__main__":
    main()
