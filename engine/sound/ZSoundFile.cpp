/*
 * Clears both outputs before asking the resource layer for the file, so a failed load leaves no
 * bytes and size 0.
 */
#include "engine/sound/ZSoundFile.h"

#include "engine/resource/ZResource.h"

bool ZSoundFile::load(const char* name, std::unique_ptr<uint8_t[]>& bytes, int& size) {
    bytes.reset();
    size = 0;
    if (!name || !*name)
        return false;
    int32_t length = 0;
    if (!ZResource::loadFile(name, bytes, length) || !bytes || length < 0) {
        bytes.reset();
        return false;
    }
    size = length;
    return true;
}
