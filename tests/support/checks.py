# SPDX-License-Identifier: MIT
"""What every Python check shares, as checks.sh beside it does for the shell checks: how a check
ends when a tool is missing, one bounded wait, and the kit's key sender.

A check imports it through a path relative to itself:

    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
    import checks
"""

import os
import shutil
import subprocess
import sys
import time


def missing_tool(what, package):
    """Ends the check for a tool that is not there, in one line naming it and its Debian
    package. In CI (CI set to anything) the test command has installed every tool, so a missing
    one is a fault of the setup and fails; elsewhere the check is skipped (77, which CTest
    reports as a skip)."""
    name = os.path.basename(sys.argv[0])
    if os.environ.get("CI"):
        print(f"{name}: {what} is missing (Debian package {package}); failed, as CI installs "
              "every tool", file=sys.stderr, flush=True)
        sys.exit(1)
    print(f"{name}: {what} is missing (Debian package {package}); skipped", file=sys.stderr,
          flush=True)
    sys.exit(77)


def need_tool(package, *tools):
    """The commands of one Debian package (names looked up in PATH, or full paths); the first
    missing one ends the check as missing_tool says."""
    for tool in tools:
        if shutil.which(tool) is None:
            missing_tool(tool, package)


def poll(probe, timeout, interval=0.05, pause=time.sleep):
    """Calls probe until it returns something true, and returns that; None once timeout seconds
    have passed. pause(interval) runs between the calls (a check with a main loop spins it
    there)."""
    deadline = time.monotonic() + timeout
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > deadline:
            return None
        pause(interval)


def press_keys(*chords, delay=None):
    """Presses the chords (X keysym names joined by "+", such as F1 or Insert+KP_Home) on the X
    server of DISPLAY by keycode, with no modifier but those named, through the kit's key sender
    (zorvanquil_press_keys), whose path CTest gives in ZQ_PRESS_KEYS. xdotool's key adds the
    modifiers it reads from the keymap, and newer keymaps make it hold Alt for F1.
    delay: milliseconds between chords."""
    sender = os.environ.get("ZQ_PRESS_KEYS")
    if not sender:
        sys.exit(f"{os.path.basename(sys.argv[0])}: ZQ_PRESS_KEYS does not name the key sender "
                 "(zorvanquil_press_keys); CTest sets it")
    options = [] if delay is None else ["--delay", str(delay)]
    subprocess.run([sender, *options, *chords], check=True, timeout=20)
