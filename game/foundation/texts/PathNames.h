#pragma once
// Names of game files and images: normalised paths, path comparison and the seasonal suffix.
#include <string>

// The season of the current level ("winter" or empty); set by level loading, cleared by the
// town map.
extern std::string gCurrentSeason;
// While set, image, emitter and object names are tried with the season suffix first.
extern bool gTrySeasonImages;

// The lower-case copy with every '/' turned into '\'.
std::string NormalizePath(const std::string& path);
// Equal ignoring letter case and the direction of slashes; paths of different lengths are
// never equal.
bool IsSamePath(const std::string& a, const std::string& b);
// "_" and the current season, or empty without one.
std::string GetSeasonSuffix();
// A name from a data file that is about to become part of a file or image path: not empty,
// no '/' or '\\', no "..", no control characters, so it stays inside the folder it is put in.
bool IsPlainFileName(const std::string& name);
// The name (of an image, object or animation) holds the part, compared exactly: how a name's
// marks ("_sort", "_over_object", ...) are found.
bool NameContains(const std::string& name, const char* part);
