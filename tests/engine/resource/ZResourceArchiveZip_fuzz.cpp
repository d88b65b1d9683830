/*
 * Feeds arbitrary bytes to the zip reader through a file path and, when the archive opens,
 * exercises a lookup for every entry name its index lists.
 */
#include "ArchiveFuzzInput.h"

#include "engine/resource/ZResourceArchiveZip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::MemoryFile file(data, size);
    ZResourceArchiveZip archive;
    if (archive.open(file.path().c_str(), 0, nullptr) != 0)
        return 0;
    std::vector<std::string> names;
    for (const auto& entry : archive.entries())
        names.push_back(entry.name);
    for (const std::string& name : names)
        fuzzing::exercise(archive, name);
    return 0;
}
