// For the faces only: a picture of the program's resources as the image list keeps it.
#pragma once

#include <string>
#include <vector>

#include "graphics.h"

// A picture is kept as the list of its opaque pixels: drawing it is then a few
// dozen direct pixel writes.
struct OpaquePixel {
  int x, y;
  TColor colour;
};

// The opaque pixels of the resource's picture within width x height; each face
// reads its resources its own way. None where the resource cannot be read.
std::vector<OpaquePixel> ReadPicture(const std::string& resource, int width, int height);
