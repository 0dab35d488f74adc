// SPDX-License-Identifier: MIT
#pragma once

// Makes assistive technology read the board's labels and the announcer through their own
// accessible interfaces. Qt keeps one list of factories for the whole process, so they are
// installed once, however many windows are made.
void installAccessibleFactories();
