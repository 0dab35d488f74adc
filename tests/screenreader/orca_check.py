# SPDX-License-Identifier: MIT
"""Plays the game with Orca and judges it by what Orca speaks.

Orca is started first, then the game. The player's part is played with Orca's own commands
(desktop layout): flat review to reach a control and Orca's left click on it (KP_Divide), and
F1 to start. What Orca speaks is read from its debug log, the "SPEECH OUTPUT" lines. Every
wait is a bounded poll of that log; a failed check prints what Orca said meanwhile.
Usage: orca_check.py GAME_BINARY WORK_DIR
"""

import os
import re
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # the kit's module is imported from the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import checks  # noqa: E402  pylint: disable=wrong-import-position

GAME = sys.argv[1]
WORK = sys.argv[2]
HERE = os.path.dirname(os.path.abspath(__file__))
LOG = os.path.join(WORK, "orca.debug")
WAIT = 10.0  # seconds for Orca to say what a step should make it say
# The text, then an optional voice and the voice's settings ({...} or [...]).
LINES = 30  # more than the window has
LAST_LINE = 2.0  # seconds of silence that tell the last line of the window
QUIET = 0.2  # seconds of silence before the next key
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: voice=\w+)? ?[\[{]")

failures = []
processes = []
began = time.monotonic()


def joined_notifications(lines):
    joined = []
    for line in lines:
        if joined and joined[-1] == "notification":
            joined[-1] += " " + line
        else:
            joined.append(line)
    return joined


class Speech:
    """What Orca has spoken, read from its debug log as it grows."""

    def __init__(self):
        self.lines = []
        self.offset = 0
        self.mark = 0

    def _read(self):
        try:
            with open(LOG, encoding="utf-8", errors="replace") as log:
                log.seek(self.offset)
                chunk = log.read()
        except FileNotFoundError:
            return
        # Only whole lines: the rest is read again next time.
        end = chunk.rfind("\n") + 1
        self.offset += len(chunk[:end].encode("utf-8", errors="replace"))
        for line in chunk[:end].splitlines():
            found = SPOKEN.search(line)
            if found:
                self.lines.append(found.group(1))

    def since_mark(self):
        """What Orca said since the mark, an utterance a line. Orca 43 speaks a notification's
        role and its message as one utterance, later versions as two: a lone "notification"
        is joined to what follows it, so that every step is judged by its words alone."""
        self._read()
        return joined_notifications(self.lines[self.mark:])

    def set_mark(self):
        self._read()
        self.mark = len(self.lines)

    def quiet(self, seconds):
        """Waits until Orca has said nothing new for that long (at most WAIT)."""
        end = time.monotonic() + WAIT
        heard, since = len(self.since_mark()), time.monotonic()
        while time.monotonic() < end and time.monotonic() - since < seconds:
            time.sleep(0.02)
            if len(self.since_mark()) != heard:
                heard, since = len(self.since_mark()), time.monotonic()

    def wait(self, condition, timeout=WAIT):
        """Polls until condition(spoken since the mark) holds; the lines, or None."""
        def heard():
            spoken = self.since_mark()
            return (spoken,) if condition(spoken) else None

        found = checks.poll(heard, timeout, interval=0.02)
        return found[0] if found else None


speech = Speech()


def say_lines(spoken):
    return "\n".join("    " + repr(s) for s in spoken) or "    (nothing)"


def check(ok, message, spoken=None):
    print(f"{time.monotonic() - began:6.1f} s  {'ok' if ok else 'FAIL'}  {message}", flush=True)
    if not ok:
        failures.append(message)
        print("  Orca said:\n" + say_lines(spoken if spoken is not None else speech.since_mark()),
              flush=True)
    return ok


def key(*keys):
    """Types keys as a player does: the kit's key sender presses them on the X server, where
    Orca sees them."""
    checks.press_keys(*keys, delay=30)


def command(keys, condition, timeout=WAIT):
    """Gives Orca a command and waits until it has said what condition looks for. Orca is
    let finish what it is saying first: Debian 13's Orca speaks later than 43, and a line it
    says after the next key would be taken for that key's answer."""
    speech.quiet(QUIET)
    speech.set_mark()
    key(*keys.split())
    return speech.wait(condition, timeout)


def speaks(pattern):
    rx = re.compile(pattern)
    return lambda spoken: any(rx.search(s) for s in spoken)


def any_speech(spoken):
    return bool(spoken)


reviewing = False


def fresh_review():
    """Orca keeps what it found on entering flat review until it is left: leave it, so that
    the next review command reads the window as it is now, as a player does after a change."""
    global reviewing
    if reviewing:
        check(command("KP_Subtract", speaks(r"^Leaving flat review")), "Orca leaves flat review")
    reviewing = True


def to_line(holds):
    """Flat review from the top line down until Orca reads a line that holds() accepts; the
    line, or None when the window has no such line (Orca says nothing past the last one)."""
    fresh_review()
    spoken = command("Insert+KP_Home", any_speech)
    for _ in range(LINES):
        if not spoken:
            return None
        if holds(spoken[-1]):
            return spoken[-1]
        spoken = command("KP_Page_Up", any_speech, LAST_LINE)
    return None


def line_of(name):
    """The flat review line that holds name, as Orca reads it, or None."""
    return to_line(lambda line: name in line)


# Flat review, as a player reaches a control: line by line until the control is on it, then
# word by word until the last words Orca spoke are the control's name. A control at the end
# of its line (the palette) is reached with Orca's end of line instead, since a cell of the
# same line may end in the same word.
def review_to(name, at_end=False, words=40):
    target = name.split()
    if to_line(lambda line: line.endswith(" " + name) if at_end else name in line) is None:
        return False
    if at_end:
        # Orca's end of line is its last character; the word is read from there. Debian 13's
        # Orca now and then takes Insert as a key of its own and says "insert": press again.
        for _ in range(3):
            spoken = command("Insert+KP_End", any_speech)
            if spoken and spoken[-1].lower() != "insert":
                break
        spoken = command("KP_Begin", lambda said: any(s.split()[-len(target):] == target
                                                       for s in said))
        return bool(spoken)
    spoken = command("KP_Begin", any_speech)
    heard = []
    for _ in range(words):
        if not spoken:
            return False
        heard.extend(spoken[-1].split())
        if heard[-len(target):] == target:
            return True
        spoken = command("KP_Right", any_speech)
    return False


def click(name, condition, at_end=False):
    """Reaches the control in flat review and clicks it with Orca; what Orca said after."""
    if not check(review_to(name, at_end), f"flat review reaches {name!r}"):
        return None
    return command("KP_Divide", condition)


def start(args, log_name):
    with open(os.path.join(WORK, log_name), "w", encoding="utf-8") as log:
        processes.append(subprocess.Popen(args, stdout=log, stderr=subprocess.STDOUT))


class PressActions:
    """The controls' press action over AT-SPI: the quick way through the rows of a long game."""

    def __init__(self):
        import pyatspi  # Debian's, beside Orca

        self.nodes = {}
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == os.path.basename(GAME):
                self._collect(app)

    def _collect(self, node):
        for child in node:
            if child is not None:
                self.nodes.setdefault(child.name, child)
                self._collect(child)

    def press(self, name, expect):
        """Presses the control and waits, as a player does, for Orca to speak the change:
        a flood of changes makes Orca drop those of objects without focus."""
        action = self.nodes[name].queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        speech.set_mark()
        action.doAction(names.index("Press"))
        return speech.wait(speaks(expect))

    def paint_row(self, row, color):
        for p in range(1, 5):
            if not (self.press(f"Position {p}", f"Position {p} chosen") and
                    self.press(color, f"Row {row}, position {p}: {color}")):
                return False
        return True


def main():
    # Orca first, as on a player's desktop; it greets when it is ready.
    start([sys.executable, os.path.join(HERE, "orca_lined.py"), LOG], "orca.log")
    if not check(speech.wait(any_speech, 60), "Orca starts and speaks"):
        return
    speech.set_mark()
    start([GAME], "game.log")
    if not check(speech.wait(speaks(r"ZORVANQUIL frame"), 30), "Orca announces the window"):
        return

    # The board before a game, read line by line: Orca now knows the palette as hidden.
    check(line_of("Row 15") is not None, "before F1, flat review reads the board")
    check(line_of("Enter row") is None, "before F1, 'Enter row' is not in flat review")

    # F1 is announced, and what it shows can be reached.
    check(command("F1", speaks(r"^notification New game")), "F1 is announced as a new game")
    check(review_to("Enter row"), "after F1, flat review reaches 'Enter row'")
    for color in ("white", "red", "grey"):
        check(review_to(color, at_end=True), f"after F1, flat review reaches the palette's {color}")
    check(line_of("CHOOSE!") is not None, "after F1, flat review reaches the hint 'CHOOSE!'")

    # The chosen position and the current row are read with them.
    line = line_of("Position 3") or ""
    check(re.search(r"\bselected Position 1 not selected Position 2\b", line),
          "flat review reads Position 1 as selected, Position 2 as not: " + repr(line))
    line = line_of("Row 1") or ""
    check(line.startswith("Enter row Row 1, current Row 1, position 1: empty"),
          "flat review reads Enter row, then row 1 as current: " + repr(line))

    # Choosing, painting and entering a row, each spoken as it happens.
    check(click("Position 2", speaks(r"^notification Position 2 chosen\.?$")),
          "clicking Position 2 speaks that it is chosen")
    check(click("red", speaks(r"^notification Row 1, position 2: red\.?$"), at_end=True),
          "clicking red speaks the painted cell")
    for p in (1, 3, 4):
        click(f"Position {p}", speaks(rf"^notification Position {p} chosen\.?$"))
        check(click("red", speaks(rf"^notification Row 1, position {p}: red\.?$"), at_end=True),
              f"painting position {p} red is spoken")
    counts = r"Row 1, place OK: (\d)\. Row 1, color OK: (\d)"
    spoken = click("Enter row", speaks(r"^notification " + counts))
    if not check(spoken, "entering the row speaks its counts"):
        return
    message = next(s for s in spoken if re.search(counts, s))
    if "YOU DID IT!!!" in message:  # a secret of four reds: won on the first row
        check(message.endswith("Row 1, place OK: 4. Row 1, color OK: 0. YOU DID IT!!!"),
              "the win is spoken with the counts: " + repr(message))
        return
    check(re.search(r"\. Row 2, current\.?$", message), "the next row is spoken as current: " + repr(message))

    # Rows 2 to 14 through the press action; the last one entered with Orca's click.
    presses = PressActions()
    for row in range(2, 15):
        if not check(presses.paint_row(row, "red") and
                     presses.press("Enter row", f"Row {row}, place OK"),
                     f"row {row} is painted and entered through the press action"):
            return
    if not check(presses.paint_row(15, "red"), "row 15 is painted through the press action"):
        return
    lost = (r"^notification Row 15, place OK: \d\. Row 15, color OK: \d\. YOU FAILED!!! "
            r"Secret, position 1: \w+\. Secret, position 2: \w+\. Secret, position 3: \w+\. "
            r"Secret, position 4: \w+\.?$")
    check(click("Enter row", speaks(lost)), "losing speaks the counts, the message and the secret")
    check(line_of("YOU FAILED!!!") is not None, "after the loss, flat review reaches the message")


if __name__ == "__main__":
    try:
        main()
    finally:
        for proc in reversed(processes):
            proc.terminate()
            try:
                proc.wait(10)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()
    print(f"Orca check: {len(failures)} failed, {time.monotonic() - began:.1f} s", flush=True)
    sys.exit(1 if failures else 0)
