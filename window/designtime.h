// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>
#include <QSize>

// Where the controls stand when the window is created, in pixels of the client area.
namespace design {

inline constexpr QSize clientSize{660, 548};

inline constexpr int cellSize = 17; // every square label
inline constexpr int rowPitch = 24; // rows, columns and palette entries alike

inline constexpr int boardLeft = 184; // column of position 1
inline constexpr int boardTop = 152;  // row 1
inline constexpr int selectorTop = 128;
inline constexpr int rowNumberLeft = 160;
inline constexpr int placeCountLeft = 312;
inline constexpr int colorCountLeft = 408;
inline constexpr int answerTop = 520;
inline constexpr int paletteLeft = 560;

inline constexpr int hintLeft = 536;
inline constexpr int hintTop = 352;
inline constexpr int hintPitch = 16; // one pixel less than their height: they overlap
inline constexpr QSize hintSize{65, 17};

inline constexpr QRect title{56, 8, 545, 73};
inline constexpr QRect credits{56, 80, 545, 25};
inline constexpr QRect placeHeader{280, 128, 81, 17};
inline constexpr QRect colorHeader{376, 128, 81, 17};
inline constexpr QRect enterRow{56, 152, 89, 17};
inline constexpr QRect winMessage{432, 152, 105, 17};
inline constexpr QRect lossMessage{288, 520, 89, 17};

inline constexpr unsigned creditsColor = 0x00C000; // 0x00BBGGRR: green 192

constexpr QRect square(int left, int top)
{
    return {left, top, cellSize, cellSize};
}

} // namespace design
