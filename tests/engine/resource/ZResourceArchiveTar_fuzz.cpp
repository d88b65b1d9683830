#include "ArchiveFuzzInput.h"

#include "engine/resource/ZResourceArchiveTar.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::MemoryFile file(data, size);
    ZResourceArchiveTar archive;
    if (archive.open(file.path().c_str(), 0, nullptr) != 0)
        return 0;
    std::vector<std::string> names;
    for (const auto& entry : archive.entries())
        names.push_back(entry.name);
    for (const std::string& name : names)
        fuzzing::exercise(archive, name);
    archive.enumerate(
        "", [](const char*, bool, void*) { return true; }, nullptr);
    return 0;
}
