// sampledata --out FOLDER [--copy FOLDER]... [--sources FOLDER]
//
// Writes the game's sample data into FOLDER (the folder the game's executable runs from):
// board files, texts and tuning from the sources folder (default: the one in the source
// tree), pictures, image fonts, sounds and music made by code, and the catalogues. Each
// --copy folder gets the same files. Files an earlier run wrote and this one does not are
// removed; nothing else in the folders is touched.
#include <cstdio>
#include <cstring>
#include <string>

#include "sampledata/SampleData.h"

int main(int argc, char** argv) {
    sampledata::SampleDataOptions options;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--out") == 0 && hasValue) {
            options.output = argv[++i];
        } else if (std::strcmp(argv[i], "--copy") == 0 && hasValue) {
            options.copies.push_back(argv[++i]);
        } else if (std::strcmp(argv[i], "--sources") == 0 && hasValue) {
            options.sources = argv[++i];
        } else {
            std::fprintf(stderr, "usage: sampledata --out FOLDER [--copy FOLDER]... [--sources FOLDER]\n");
            return 2;
        }
    }
    if (options.output.empty()) {
        std::fprintf(stderr, "usage: sampledata --out FOLDER [--copy FOLDER]... [--sources FOLDER]\n");
        return 2;
    }
    const sampledata::SampleDataResult result = sampledata::WriteSampleData(options);
    for (const std::string& error : result.errors)
        std::fprintf(stderr, "sampledata: %s\n", error.c_str());
    if (!result.ok)
        return 1;
    std::printf("sampledata: %zu files in %s\n", result.files.size(), options.output.c_str());
    return 0;
}
