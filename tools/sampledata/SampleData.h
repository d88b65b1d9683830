#pragma once
// Writes the game's sample data folder: the hand-written sources, then the pictures, image
// fonts, sounds and music made by code, then the catalogues the game would otherwise build
// at its first start. The same sources give the same bytes on every run.
#include <set>
#include <string>
#include <vector>

namespace sampledata {

struct SampleDataOptions {
    std::string sources = RAVEN_SAMPLEDATA_SOURCES;
    std::string output;
    std::vector<std::string> copies; // further folders that get the same files
};

struct SampleDataResult {
    bool ok = false;
    std::vector<std::string> errors;
    std::set<std::string> files; // written, relative to the output folder
};

SampleDataResult WriteSampleData(const SampleDataOptions& options);

} // namespace sampledata
