#pragma once
// The image groups images_groups.xml (gImageGroups) and the preload lists town_resources.xml
// (gTownPreloadSet) and all_animations.xml (gAnimationFileSet), with the scans that rebuild
// them.
#include <set>
#include <string>

bool ReadImagesGroups();
bool WriteImagesGroups();
// Adds the images found under the folder to the group (made when new).
void AddImageGroup(const std::string& folder, const std::string& group);

// A list file: one root attribute per name. False when the file cannot be read / written.
bool ReadResourceList(const std::string& fileName, std::set<std::string>& names);
bool WriteResourceList(const std::string& fileName, const std::set<std::string>& names);

// Adds folder/name (without extension) of every .png and .jpg below the folder. While the set
// holds the same names as the level board's preload set, a sub-folder named "town" (which holds
// the town's images) ends the walk of the folder it is in.
void ScanTownImages(const std::string& folder, std::set<std::string>& names);
// Adds folder/name.anm of every .anm or .bnm below the folder (a binary cache and its text
// source give one name).
void ScanAnimationFiles(const std::string& folder, std::set<std::string>& names);
