#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the heap check (tst_accessibleheap.cpp) with the toolkit's accessibility on, as under a
# screen reader: a private X server, a private D-Bus session with the AT-SPI bus on it, and
# the bridge told to stay on. Everything it starts it stops again, by process id.
# Usage: accessibleheap.sh TEST_BINARY
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
check=accessibleheap
# shellcheck source=SCRIPTDIR/../support/private-session.sh
source "$here/../support/private-session.sh"

start_x_server
start_accessibility_bus
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$1"
