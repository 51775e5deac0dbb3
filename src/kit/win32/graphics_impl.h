// Windows side of the bitmap: a DIB section selected into its own memory device context.
#pragma once

#include <windows.h>
// The layer has a canvas method and a colour function of these names.
#undef TextOut
#undef RGB

#include <cstdint>
#include <string>

#include "graphics.h"

struct TBitmap::Impl {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
  std::uint32_t* bits = nullptr;  // top-down rows of 0x00RRGGBB, the bitmap's width each
};
