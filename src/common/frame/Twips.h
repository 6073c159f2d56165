#pragma once
// Form measures are given in twips; the screen works in pixels at 96 dpi: 15 twips = 1 pixel.

#include <QtGlobal>

inline int twips(double value) { return qRound(value / 15.0); }
