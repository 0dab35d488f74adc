// SPDX-License-Identifier: MIT
#pragma once

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed, so that the first files
// and sockets the toolkit opens cannot land on them and receive its warnings or input.
void reopenClosedStandardStreams();
