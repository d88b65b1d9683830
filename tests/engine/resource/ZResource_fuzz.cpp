// Opens arbitrary bytes the way the game opens its archive, through ZResource::addArchive,
// and reads a name from it as a whole file and as a stream. The input is the name to look up,
// a line feed, and then the archive's bytes (zip or tar; anything else must be refused).
#include "support/MemoryFile.h"

#include "engine/resource/ZResource.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

void readName(const std::string& name) {
    ZResourceInfo info;
    ZResource::stat(name.c_str(), info);
    std::unique_ptr<unsigned char[]> buffer;
    int32_t size = 0;
    if (ZResource::loadFile(name.c_str(), buffer, size) && size > 0)
        (void)buffer[static_cast<size_t>(size) - 1];
    std::unique_ptr<ZResourceFile> stream;
    if (ZResource::openFile(stream, name.c_str()) != 0)
        return;
    unsigned char chunk[600];
    stream->seek(0, -3);
    stream->read(chunk, sizeof(chunk));
    stream->seek(2, -10);
    stream->read(chunk, 20);
    stream->seek(1, 1000);
    stream->read(chunk, 1);
    int32_t position = 0;
    stream->tell(position);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const void* newline = std::memchr(data, '\n', std::min<size_t>(size, 260));
    const size_t nameLength = newline ? static_cast<size_t>(static_cast<const uint8_t*>(newline) - data) : 0;
    const size_t skip = newline ? nameLength + 1 : 0;
    const std::string name(reinterpret_cast<const char*>(data), nameLength);

    fuzzing::MemoryFile file(data + skip, size - skip);
    if (ZResource::addArchive(file.path().c_str(), ZResource::kQuiet, nullptr) == 0) {
        readName(name);
        // The folder the name is in, as a folder entry.
        const size_t slash = name.rfind('/');
        if (slash != std::string::npos)
            readName(name.substr(0, slash + 1));
    }
    // No plain-folder archive exists here, so cleaning up leaves nothing behind.
    ZResource::cleanup();
    return 0;
}
