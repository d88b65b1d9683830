#pragma once
// The sound groups sound_groups.xml (gSoundGroups): numbered series of sound files
// name_0000, name_0001 ... whose members are played at random. Rebuilt from a scan of
// "sounds" when the file does not read.
#include <string>

bool ReadSoundGroups();
bool WriteSoundGroups();
// Passes folder/name (without extension) of every .ogg below the folder to
// CollectSoundFrames.
void ScanSounds(const std::string& folder);
// A name ending in _0000 starts a series: it and base_0001.ogg, base_0002.ogg ... as long as
// they exist; a series of at least two becomes the group of that name.
void CollectSoundFrames(const std::string& name);
// Whether the path exists in an archive or the program folder.
bool ResourceExists(const std::string& path);
