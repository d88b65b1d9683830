#pragma once
// Reads a whole sound or music file by name for the sound layer. Kept behind this one
// function so that the lookup through the archive layer can replace the plain file read.
#include <cstdint>
#include <memory>

class ZSoundFile {
public:
    // True with the file's bytes and size; false when the file cannot be read.
    static bool load(const char* name, std::unique_ptr<uint8_t[]>& bytes, int& size);
};
