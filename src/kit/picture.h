// For the layer only: a picture of the program's resources as the image list keeps it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "graphics.h"

// A picture is kept as the list of its opaque pixels: drawing it is then a few
// dozen direct pixel writes.
struct OpaquePixel {
  int x, y;
  TColor colour;
};

// The opaque pixels of an XPM picture of the program's resources within width x
// height; none where the resource cannot be read.
std::vector<OpaquePixel> ReadPicture(const std::string& resource, int width, int height);
// The same, from an XPM file's bytes.
std::vector<OpaquePixel> ReadXpm(std::string_view bytes, int width, int height);
