// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// Shows the window with its frame centred on the screen it opens on, and inside that screen.
void showCentred(QWidget& window);
