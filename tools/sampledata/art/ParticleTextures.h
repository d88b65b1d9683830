#pragma once
// Textures of the particle effects (images/particles/).
#include "sampledata/data/OutputFolder.h"

namespace sampledata {

void DrawParticleTextures(OutputFolder& out);

} // namespace sampledata
