# SPDX-License-Identifier: MIT
"""Reads the running game over AT-SPI, as a screen reader on a Linux desktop does.

Finds the application on the accessibility bus, walks its tree and checks that the board
cells, the position selectors and the row numbers are there by name, that the selectors
offer a press action, and that pressing them, "Start" and a palette entry plays the game:
the selection moves and the painted cell is renamed. A main loop runs throughout, as in a
screen reader, so what is read comes through libatspi's cache and the change events that
keep it current. Every wait is a bounded poll.
"""

import os
import sys
import time

import pyatspi
from gi.repository import GLib

sys.dont_write_bytecode = True  # the kit's module is imported from the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import checks  # noqa: E402  pylint: disable=wrong-import-position

APP_NAME = sys.argv[1]
READY_FILE = sys.argv[2]  # created once listening, so the game is started after that
TIMEOUT = 20.0

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL: " + message, flush=True)
    return condition


def spin(seconds):
    """Lets the main loop deliver events for a while (the cache is updated there)."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.01)


def poll(condition, what, timeout=TIMEOUT):
    """Spins the main loop until condition() is true; False after the timeout."""
    def holds():
        try:
            return condition()
        except GLib.Error:
            return False  # the application is still registering

    if checks.poll(holds, timeout, pause=spin):
        return True
    print("timed out waiting for " + what, flush=True)
    return False


def find_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == APP_NAME:
            return app
    return None


def walk(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from walk(child)


def by_name(app):
    found = {}
    for node in walk(app):
        found.setdefault(node.name, []).append(node)
    return found


def only(nodes, name):
    matches = nodes.get(name, [])
    check(len(matches) == 1, f"exactly one {name!r} (found {len(matches)})")
    return matches[0] if matches else None


def has_state(node, state):
    return node.getState().contains(state)


def press(node):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if not check("Press" in names, f"{node.name!r} offers a press action (has {names})"):
        return
    action.doAction(names.index("Press"))


events = []


def record(event):
    events.append((event.type, event.source))


def heard(kind, source):
    """Whether an event of that kind came from that object. libatspi hands events over
    from the main loop, so they may come in after the change they announce."""
    return any(t.startswith(kind) and s == source for t, s in events)


def main():
    # A screen reader listens before the applications start; the toolkit reads the list of
    # listeners when it connects and sends only the events someone listens to.
    pyatspi.Registry.registerEventListener(
        record, "object:property-change:accessible-name", "object:state-changed")
    with open(READY_FILE, "w", encoding="ascii") as ready:
        ready.write("listening\n")

    app = None

    def registered():
        nonlocal app
        app = find_app()
        return app is not None and app.childCount > 0 and len(by_name(app)) > 60

    if not check(poll(registered, "the application on the accessibility bus"),
                 f"application {APP_NAME!r} is on the accessibility bus"):
        return

    nodes = by_name(app)
    for r in range(1, 16):
        row = only(nodes, "Row 1, current" if r == 1 else f"Row {r}")
        if row is not None:
            check(row.getRole() == pyatspi.ROLE_LABEL, f"Row {r} is a label")
            check(has_state(row, pyatspi.STATE_ACTIVE) == (r == 1),
                  f"Row {r} is {'' if r == 1 else 'not '}current")
        for p in range(1, 5):
            cell = only(nodes, f"Row {r}, position {p}: empty")
            if cell is not None:
                check(cell.getRole() == pyatspi.ROLE_LABEL, f"cell {r},{p} is a label")
    selectors = [only(nodes, f"Position {p}") for p in range(1, 5)]
    if not all(selectors):
        return
    for p, selector in enumerate(selectors, start=1):
        check(selector.getRole() == pyatspi.ROLE_RADIO_BUTTON, f"Position {p} is a radio button")
        check(has_state(selector, pyatspi.STATE_CHECKED) == (p == 1),
              f"Position {p} is {'' if p == 1 else 'not '}checked")
        check(has_state(selector, pyatspi.STATE_SELECTABLE), f"Position {p} is selectable")
        check(has_state(selector, pyatspi.STATE_SELECTED) == (p == 1),
              f"Position {p} is {'' if p == 1 else 'not '}selected")
        check(has_state(selector, pyatspi.STATE_ENABLED), f"Position {p} is enabled")

    # The selectors answer presses before the first game, as they answer clicks.
    press(selectors[2])
    check(poll(lambda: has_state(selectors[2], pyatspi.STATE_SELECTED)
               and not has_state(selectors[0], pyatspi.STATE_SELECTED),
               "the selection to move to position 3"),
          "pressing Position 3 selects it and deselects Position 1")
    check(poll(lambda: heard("object:state-changed:selected", selectors[2]),
               "the selection event"),
          "a state-changed:selected event for Position 3 reached the listener")

    # Start from the menu, which selects position 1 again, then paint position 3 red.
    start = only(nodes, "Start")
    red = only(nodes, "red")
    cell = only(nodes, "Row 1, position 3: empty")
    if not (start and red and cell):
        return
    check(not has_state(red, pyatspi.STATE_SHOWING), "the palette is hidden before Start")
    press(start)

    # A shown label comes back as a new object, read afresh: found again by its name.
    def red_shown():
        nonlocal red
        red = by_name(app).get("red", [None])[0]
        return red is not None and has_state(red, pyatspi.STATE_SHOWING) \
            and has_state(red, pyatspi.STATE_VISIBLE)

    check(poll(red_shown, "the palette to show"), "Start shows the palette, showing and visible")
    check(poll(lambda: has_state(selectors[0], pyatspi.STATE_SELECTED)
               and not has_state(selectors[2], pyatspi.STATE_SELECTED),
               "the selection to return to position 1"),
          "Start selects Position 1 again")
    press(selectors[2])
    check(poll(lambda: has_state(selectors[2], pyatspi.STATE_SELECTED), "position 3"),
          "pressing Position 3 selects it again")
    press(red)
    check(poll(lambda: cell.name == "Row 1, position 3: red", "the cell's new name"),
          "painting renames the cell: " + repr(cell.name))
    check(poll(lambda: heard("object:property-change:accessible-name", cell),
               "the name-change event"),
          "a name-change event for the painted cell reached the listener")


if __name__ == "__main__":
    started = time.monotonic()
    main()
    if failures:
        for kind, source in events:
            print(f"  event {kind} from {source.path if source else None}", flush=True)
    print(f"AT-SPI check: {len(failures)} failed, {time.monotonic() - started:.1f} s", flush=True)
    sys.exit(1 if failures else 0)
