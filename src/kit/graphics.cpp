// What every face's fonts and pictures do alike.
#include "graphics.h"

#include <cmath>

// Points at the 96 pixels per inch the layout is made for.
void TFont::SetSize(int points) { Height = static_cast<int>(std::lround(points * 96.0 / 72.0)); }
int TFont::Size() const { return static_cast<int>(std::lround(Height * 72.0 / 96.0)); }
