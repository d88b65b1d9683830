// Arbitrary bytes as a video file: opened from memory and from the file stream, decoded pass
// by pass and shown against a clock that moves on, without a device behind the surface.
#include "engine/video/ZVideo.h"
#include "platform/system/Clock.h"
#include "platform/system/FileSystem.h"

#include <cstdio>
#include <string>

namespace {

std::string gPath;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ZVideo::setThreadedDecoding(false);
    Platform::setVirtualClock(true);
    gPath = Platform::tempFolder() + "/video-fuzz.ogv"; // the folder is this process's own
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::FILE* file = std::fopen(gPath.c_str(), "wb");
    if (!file)
        return 0;
    if (size > 0)
        std::fwrite(data, 1, size, file);
    std::fclose(file);
    for (bool memory : {true, false}) {
        ZVideo video;
        if (!video.open(gPath.c_str(), memory, nullptr, nullptr, !memory, memory))
            continue;
        // Headers of any size are checked; only small pictures are decoded, to keep each run short.
        if (video.getFrameWidth() * video.getFrameHeight() > 256.0f * 256.0f)
            continue;
        // Bounded work whatever the data: a looping video never ends by itself.
        for (int step = 0; step < 40 && !video.isFinished(); ++step) {
            for (int pass = 0; pass < 4; ++pass)
                video.decodePass();
            video.showDueFrame();
            if (step == 20)
                video.rewind();
            Platform::advanceVirtualClockMs(40);
        }
    }
    return 0;
}
