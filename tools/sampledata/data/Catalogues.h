#pragma once
// The five catalogue files the game reads at start-up (images/atlases_info.xml,
// sound_groups.xml, images_groups.xml, town_resources.xml, all_animations.xml), built by the
// game's own folder scans over the finished data, so they are exactly what the game would
// write at its first start.
#include "sampledata/data/OutputFolder.h"

namespace sampledata {

extern const char* const kCatalogueFiles[5];

void WriteCatalogues(OutputFolder& out);

} // namespace sampledata
