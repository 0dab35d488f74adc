// SPDX-License-Identifier: MIT
#pragma once

// What a label stands for to a player who hears the board instead of seeing it. Set once
// when the window is laid out; the accessible name, role and state are worked out from it
// and from the label's current properties (accessibility/formlabelaccessible.cpp).
enum class Meaning {
    Text,       // reads its caption: title, credits, headers, hints, messages
    Cell,       // a board cell of row, position
    PlaceCount, // the "PLACE OK" count of row
    ColorCount, // the "COLOR OK" count of row
    Selector,   // the selector of position
    RowNumber,  // the number of row
    Palette,    // a palette entry: its colour
    EnterRow,   // "ENTER ROW"
    Answer,     // the answer row at position
    Message,    // the end of a game: reads its caption, and is announced when it appears
};

struct LabelMeaning {
    Meaning kind = Meaning::Text;
    int row = 0;      // 1 to 15 where the label belongs to a row
    int position = 0; // 1 to 4 where it belongs to a position
};

// What changed on a label, as far as a screen reader is told of it.
enum class LabelChange { Name, Border, Shown };
