#pragma once
// What a board switch reads of board files before any board exists: the kind of board a file
// describes, the sounds file it names, and the looped tracks a sounds file lists. Files are
// read relative to the current folder (the program folder).
#include <string>
#include <vector>

#include "game/foundation/xml/XmlTree.h"

// The town map's board file: where a level, a menu or a cut scene goes back to.
constexpr const char* kTownFile = "data/town/town.xml";

// The CBoardKind of the root attribute "level_type", compared exactly; a town board for any
// other value, a missing attribute or a file that does not read.
int ReadBoardKind(const std::string& boardFile);
// The root attribute "sounds"; empty when absent or when the file does not read.
std::string ReadBoardSoundsFile(const std::string& boardFile);
// The "path" of every child of a sounds file whose attribute "looped" is present and not
// "0", in file order and as written; empty for an empty name or a file that does not read.
std::vector<std::string> ReadLoopedSoundPaths(const std::string& soundsFile);

// Whether the board file reads as an XML tree (missing, or there but malformed).
XmlLoadStatus CheckBoardFile(const std::string& boardFile);
// What the player is told when a board file does not read.
std::u16string DescribeBoardFileError(const std::string& boardFile, XmlLoadStatus status);
