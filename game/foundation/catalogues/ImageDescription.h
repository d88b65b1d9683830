#pragma once
// The optional description file beside an image ("name.xml" next to "name.png"): its root
// attributes "cols" and "rows" set the image's frame grid and "frame_delay" its seconds per
// frame, each only when present. A side below one is ignored, and a grid of more cells than
// kMaxFrameGridCells is refused whole (the image keeps its own grid), with a trace line.
#include <string>

#include "game/foundation/xml/CXmlNode.h"

namespace Ruba {
class RubaImage;
}

// Reads the file; a missing or unusable file changes nothing.
void ApplyImageDescription(const std::string& path, Ruba::RubaImage& image);
// The same for a tree already read; file names it in trace lines.
void ApplyImageDescription(const CXmlNode& root, Ruba::RubaImage& image, const std::string& file);
