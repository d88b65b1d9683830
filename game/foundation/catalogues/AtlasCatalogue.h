#pragma once
// The atlas catalogue images/atlases_info.xml: the frame sequences cut from image atlases,
// kept in gAtlasFrameSequences. Rebuilt from the atlas description files (names containing
// "atlas_" and ".xml") under "images" when the catalogue does not read.
#include <string>

extern const char kAtlasesInfoFile[]; // "images/atlases_info.xml"

// False when the file cannot be read.
bool ReadAtlasesInfo();
// False (traced) when the file cannot be written; the table stays complete in memory.
bool WriteAtlasesInfo();
void ScanAtlases(const std::string& folder);
// Adds the "inf" entries of one description file (an earlier entry of the same name stays).
void ReadAnimationDescriptor(const std::string& path);
