#pragma once
// Reads a whole sound or music file by name for the sound layer, through the archive layer:
// the added archives first, then the program's folder tree.
#include <cstdint>
#include <memory>

class ZSoundFile {
public:
    // True with the file's bytes and size; false when the file cannot be read.
    static bool load(const char* name, std::unique_ptr<uint8_t[]>& bytes, int& size);
};
