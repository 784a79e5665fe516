// The 42 tile faces, 40 x 50 each.
#pragma once

#include "ArtKit.h"
#include "Tileset.h"

namespace art {

// The glyph of face 1..42 cut out against the plain face it is drawn on.
Masked faceGlyph(int face, const QImage& plainFace, const Inks& inks);

}  // namespace art
