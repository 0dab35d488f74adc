# SPDX-License-Identifier: MIT
"""Runs Orca with its debug log written a line at a time.

Orca writes its debug file through Python's default block buffering, so the last thing it
spoke can stay in the buffer until more comes; the test reads the log as Orca speaks.
Usage: orca_lined.py LOG [orca arguments...]
"""

import builtins
import runpy
import sys

LOG = sys.argv[1]
_open = builtins.open


def _open_lined(file, mode="r", buffering=-1, *args, **kwargs):
    if file == LOG and "w" in mode:
        buffering = 1
    return _open(file, mode, buffering, *args, **kwargs)


builtins.open = _open_lined
sys.argv = ["orca", "--debug", "--debug-file=" + LOG] + sys.argv[2:]
runpy.run_path("/usr/bin/orca", run_name="__main__")
