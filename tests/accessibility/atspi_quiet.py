# SPDX-License-Identifier: MIT
"""Reads and presses everything, as a screen reader and its user would, at three moments: after
F1, after a loss and after a win. Each time it walks the whole tree through libatspi's cache
(names, roles, states, attributes, extents, actions), presses every selector, palette entry and
Enter row, and walks again. The game is played over AT-SPI too: a row repeated fifteen times
loses, and a guess consistent with every count so far wins. What the game prints meanwhile is
judged by atspi_check.sh; this reader fails when it cannot play.
"""

import itertools
import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

sys.dont_write_bytecode = True  # the reader below and the kit's module come from the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import atspi_check as reader  # noqa: E402  pylint: disable=wrong-import-position
import checks  # noqa: E402  pylint: disable=wrong-import-position
from atspi_check import check, poll  # noqa: E402  pylint: disable=wrong-import-position

COLOURS = ["white", "red", "blue", "yellow", "green", "magenta", "cyan", "grey"]
ROWS = 15
PRESSED_ROLES = (pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_LABEL)


def score(row, secret):
    """The game's rule: a secret peg is not used up by a COLOR OK."""
    exact = [a == b for a, b in zip(row, secret)]
    held = {s for s, e in zip(secret, exact) if not e}
    return sum(exact), sum(1 for r, e in zip(row, exact) if not e and r in held)


def read_node(node):
    """What a screen reader asks of an object it meets."""
    node.name, node.getRole(), node.getState(), node.getAttributes(), node.description
    node.getIndexInParent()
    node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    try:
        action = node.queryAction()
    except NotImplementedError:
        return
    [action.getName(i) for i in range(action.nActions)]


met = {}  # every object read so far, by its path


def read_everything(app):
    """Reads every object of the tree, and again every object met before, as a screen reader
    that kept them does (Orca's flat review keeps what it found): a label that was shown since
    is gone, and asking about it is answered with an error."""
    now = {}
    for node in reader.walk(app):
        read_node(node)
        now[node.path] = node
    for path, node in list(met.items()):
        if path in now:
            continue
        try:
            read_node(node)
        except (GLib.Error, NotImplementedError):
            pass
    met.update(now)
    return len(now)


def pressable(app):
    """The selectors, the palette and Enter row: every object of the board with a press."""
    found = []
    for node in reader.walk(app):
        if node.getRole() not in PRESSED_ROLES:
            continue
        try:
            action = node.queryAction()
        except NotImplementedError:
            continue
        if any(action.getName(i) == "Press" for i in range(action.nActions)):
            found.append(node)
    return found


moments = []


def read_and_press_everything(app, moment):
    moments.append(moment)
    check(read_everything(app) > 60, f"{moment}: the tree is there to walk")
    nodes = pressable(app)
    check(len(nodes) >= 4, f"{moment}: at least the four selectors offer a press")
    for node in nodes:
        reader.press(node)
        reader.spin(0.02)
    reader.spin(0.5)
    read_everything(app)


def named(app, name):
    """An object of that name as the cache has it now (a shown label is a new object)."""
    matches = reader.by_name(app).get(name, [])
    return matches[0] if matches else None


def counts(app, row):
    """PLACE OK and COLOR OK of an entered row, or None while they are not shown."""
    found = {}
    for node in reader.walk(app):
        scored = re.fullmatch(rf"Row {row}, (place|color) OK: (\d)", node.name or "")
        if scored:
            found[scored.group(1)] = int(scored.group(2))
    return (found["place"], found["color"]) if len(found) == 2 else None


def enter(app, row_number, row):
    """Paints the current row position by position through the press action, enters it, and
    gives its counts."""
    nodes = reader.by_name(app)
    for position, color in enumerate(row, start=1):
        selector, entry = nodes.get(f"Position {position}"), nodes.get(color)
        if not check(selector and entry,
                     f"row {row_number}: Position {position} and {color} are there"):
            return None
        reader.press(selector[0])
        reader.press(entry[0])
    cells = {f"Row {row_number}, position {p}: {color}" for p, color in enumerate(row, 1)}
    if not check(poll(lambda: cells <= reader.by_name(app).keys(), f"the cells {cells}"),
                 f"row {row_number} painted"):
        return None
    reader.press(named(app, "Enter row"))
    scored = []
    if not check(poll(lambda: scored.append(counts(app, row_number)) or scored[-1],
                      f"the counts of row {row_number}"), f"row {row_number} is scored"):
        return None
    return scored[-1]


def f1(window):
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True, timeout=20)
    checks.press_keys("F1")


def main():
    pyatspi.Registry.registerEventListener(
        reader.record, "object:property-change:accessible-name", "object:state-changed",
        "object:children-changed", "window:activate")
    with open(reader.READY_FILE, "w", encoding="ascii") as ready:
        ready.write("listening\n")
    app = None

    def registered():
        nonlocal app
        app = reader.find_app()
        return app is not None and app.childCount > 0 and len(reader.by_name(app)) > 60

    if not check(poll(registered, "the application"), "the game is on the accessibility bus"):
        return
    window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name",
                             "^ZORVANQUIL$"], capture_output=True, text=True, timeout=20,
                            check=True).stdout.split()[0]
    read_everything(app)

    def start(moment):
        f1(window)
        return check(poll(lambda: named(app, "Row 1, current") is not None
                          and named(app, "red") is not None
                          and named(app, "red").getState().contains(pyatspi.STATE_SHOWING),
                          f"the palette after F1 ({moment})"), f"F1 starts a game ({moment})")

    if not start("first game"):
        return
    read_and_press_everything(app, "after F1")

    # A fresh game, then one row fifteen times: lost unless it is the secret itself.
    if not start("the game to lose"):
        return
    lost = False
    for row_number in range(1, ROWS + 1):
        result = enter(app, row_number, ["red", "red", "blue", "blue"])
        if result is None:
            return
        if result[0] == 4:
            break
        lost = row_number == ROWS
    if lost:
        check(poll(lambda: named(app, "YOU FAILED!!!") is not None, "the loss"),
              "fifteen rows that do not win lose")
        read_and_press_everything(app, "after a loss")

    # A game won by reading the counts.
    if not start("the game to win"):
        return
    candidates = list(itertools.product(COLOURS, repeat=4))
    for row_number in range(1, ROWS + 1):
        guess = list(candidates[0])
        result = enter(app, row_number, guess)
        if result is None:
            return
        if result[0] == 4:
            check(poll(lambda: named(app, "YOU DID IT!!!") is not None, "the win"),
                  "four in place wins")
            read_and_press_everything(app, "after a win")
            return
        candidates = [c for c in candidates if score(guess, c) == result]
        if not check(candidates, f"some secret fits the counts after row {row_number}"):
            return
    check(False, "the game was not won within fifteen rows")


if __name__ == "__main__":
    started = time.monotonic()
    main()
    print(f"AT-SPI walk: read and pressed everything {', '.join(moments)}; "
          f"{len(reader.failures)} failed, {time.monotonic() - started:.1f} s",
          flush=True)
    sys.exit(1 if reader.failures else 0)
