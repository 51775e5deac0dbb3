// What every face's image does alike.
#include "extctrls.h"

TCanvas* TImage::Canvas() { return Bitmap()->Canvas(); }
