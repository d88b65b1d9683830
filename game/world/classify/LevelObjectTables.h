#pragma once
// Which scene objects of a level are buildings, persons or animals. A level's scene file
// places plain objects; the level set-up offers each object's image path (as written in the
// file) to these tables and makes the matching world object in its place. Kinds and building
// types are the folder names used by the settings, layouts and frame folders.
//
// Rows are compared in order and the first equal path wins; paths compare without regard to
// letter case or slash direction. A classifier that finds no row returns false and leaves its
// outputs as they were.
#include <string>

bool ClassifyAnimalImage(const std::string& imagePath, std::string& kind);
bool ClassifyPersonImage(const std::string& imagePath, std::string& kind);
// state: "not_build" (a building place), "stay" (built) or "broken".
bool ClassifyBuildingImage(const std::string& imagePath, std::string& type, std::string& state);
// The base type of a building type's variants (mirrored, turned, per-level copies); any other
// name is returned as it is.
std::string GetBuildingBaseName(const std::string& type);
