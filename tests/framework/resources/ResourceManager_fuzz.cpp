// Feeds arbitrary bytes to the resource manager as a resources file, then loads every group
// it declared (all at once, released, and again one per call), looks every record up and
// releases everything. The files the input can name by relative paths are made here and put
// in an archive that the resource layer searches: small pictures, a mask and a grid mask, a
// sound, a music stream and a bitmap font with its glyph page. Nothing may crash, hang or
// leak, whatever the input asks.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/image/ZImage.h"
#include "engine/resource/ZResource.h"
#include "engine/sound/ZSound.h"
#include "engine/system/ZSystem.h"
#include "framework/fonts/SharedFontCache.h"
#include "framework/image/ImageCache.h"
#include "framework/image/SharedImageCacheHook.h"
#include "framework/resources/ResourceManager.h"
#include "framework/sound/MusicManager.h"
#include "framework/sound/SoundManager.h"
#include "platform/sound/SoundDevice.h"
#include "platform/system/Clock.h"
#include "support/EncodedFiles.h"
#include "support/SoundFiles.h"
#include "support/TempFolder.h"

namespace {

std::string Png(int width, int height, uint32_t seed) {
    return testsupport::makePng(width, height, [seed](size_t i) {
        return 0xFF000000u | (static_cast<uint32_t>(i) * 0x030507u + seed);
    });
}

std::string Wave() {
    return testsupport::pcmWave(100, 8000, [](uint32_t i) { return i * 300; });
}

std::string Ogg() {
    std::vector<int16_t> tone(2000);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<int16_t>(3000.0f * std::sin(static_cast<float>(i) * 0.05f));
    const std::vector<uint8_t> bytes = testsupport::encodeOggVorbis(1, 8000, tone, 0.0f);
    return std::string(bytes.begin(), bytes.end());
}

struct Setup {
    testsupport::TempFolder folder;
    ImageCache images;
    SharedFontCache fonts;
    std::unique_ptr<Ruba::SoundManager> sounds;
    std::unique_ptr<Ruba::MusicManager> music;

    Setup() {
        gRendererType = ZSystem::kRendererD3D9;
        Platform::SoundDevice::setForceHeadless(true);
        Platform::setVirtualClock(true);
        const auto bytes = [](const std::string& text) {
            return std::vector<uint8_t>(text.begin(), text.end());
        };
        const std::vector<uint8_t> archive = testsupport::tarArchive({
            {"tree.png", bytes(Png(8, 4, 1))},
            {"mask.png", bytes(Png(8, 4, 2))},
            {"cell.png", bytes(Png(4, 4, 3))}, // one cell of tree.png as 1 row of 2
            {"click.wav", bytes(Wave())},
            {"tune.ogg", bytes(Ogg())},
            {"fonts/page.png", bytes(Png(16, 8, 4))},
            {"fonts/tiny.xml", bytes("<QuarnFont ascent=\"6\" height=\"8\"><ImagePlanes><Plane id=\"0\" "
                                     "path=\"page.png\"/></ImagePlanes><FontTable><Char code=\"A\" sx1=\"0\" "
                                     "sy1=\"0\" sx2=\"4\" sy2=\"8\" advance=\"5\" graphic_id=\"0\"/>"
                                     "</FontTable></QuarnFont>")},
        });
        const std::string path = folder.file("fixtures.tar");
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(archive.data()),
                   static_cast<std::streamsize>(archive.size()));
        ZResource::addArchive(path.c_str(), 0, nullptr);
        SetSharedImageCache(&images);
        sounds = std::make_unique<Ruba::SoundManager>();
        music = std::make_unique<Ruba::MusicManager>();
    }
};

// Every lookup of every kind for an id; the ones that do not fit throw.
size_t LookUp(Ruba::ResourceManager& manager, const std::u16string& id) {
    size_t found = 0;
    try {
        found += manager.GetImageThrow(id).Get() != nullptr;
    } catch (const Ruba::ResourceManagerException&) {
    }
    try {
        found += static_cast<size_t>(manager.GetSoundThrow(id) + 1);
    } catch (const Ruba::ResourceManagerException&) {
    }
    try {
        found += static_cast<size_t>(manager.GetMusicThrow(id) + 1);
    } catch (const Ruba::ResourceManagerException&) {
    }
    try {
        found += manager.GetFontThrow(id).Get() != nullptr;
    } catch (const Ruba::ResourceManagerException&) {
    }
    try {
        found += manager.GetMovieThrow(id) != nullptr;
    } catch (const Ruba::ResourceManagerException&) {
    }
    return found;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    size_t sum = 0;
    {
        Ruba::ResourceManager manager;
        manager.SetServices({&setup.images, &setup.fonts, setup.sounds.get(), setup.music.get()});
        // The two switches come from the input too, so both ways of every path are reached.
        const uint8_t flags = size > 0 ? data[size - 1] : 0;
        manager.SetAllowRedefinition((flags & 1) != 0);
        manager.SetAllowProgramResources((flags & 2) != 0);
        sum += manager.ParseResourcesBytes(data, size);
        for (const std::u16string& group : manager.GetGroupNames()) {
            sum += manager.LoadResources(group);
            for (const Ruba::BaseRes* record : manager.GetGroupResources(group))
                sum += LookUp(manager, record->id);
            manager.DeleteResources(group);
            manager.StartLoadResources(group);
            for (int i = 0; i < 64 && manager.LoadNextResource(); ++i)
                ++sum;
            sum += manager.GetErrorText().size();
        }
        manager.DeleteResources(u"");
    }
    setup.images.Purge(false);
    setup.fonts.PurgeFonts(false);
    volatile size_t sink = sum;
    (void)sink;
    return 0;
}
