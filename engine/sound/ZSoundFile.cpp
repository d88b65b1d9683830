#include "engine/sound/ZSoundFile.h"

#include "platform/system/FileSystem.h"

#include <climits>
#include <fstream>

bool ZSoundFile::load(const char* name, std::unique_ptr<uint8_t[]>& bytes, int& size) {
    bytes.reset();
    size = 0;
    if (!name || !*name)
        return false;
    std::ifstream file(Platform::resolvePath(name), std::ios::binary | std::ios::ate);
    if (!file)
        return false;
    std::streamoff length = file.tellg();
    if (length < 0 || length > INT_MAX)
        return false;
    file.seekg(0);
    std::unique_ptr<uint8_t[]> data(new (std::nothrow) uint8_t[length > 0 ? static_cast<size_t>(length) : 1]);
    if (!data)
        return false;
    if (length > 0 && !file.read(reinterpret_cast<char*>(data.get()), length))
        return false;
    bytes = std::move(data);
    size = static_cast<int>(length);
    return true;
}
