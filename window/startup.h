// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// Shows the window centred on the screen it opens on.
void showCentred(QWidget& window);
