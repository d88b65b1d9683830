#pragma once
// The resource manager over real caches and managers: a software Direct3D 9 device for the
// image surfaces, a headless sound layer on the virtual clock, and pictures, sounds and music
// made by the test in a private folder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/image/ZImage.h"
#include "engine/sound/ZSound.h"
#include "engine/system/ZSystem.h"
#include "framework/fonts/SharedFontCache.h"
#include "framework/image/ImageCache.h"
#include "framework/resources/ResourceManager.h"
#include "framework/resources/ResourceText.h"
#include "framework/sound/GlobalVolumes.h"
#include "framework/sound/MusicManager.h"
#include "framework/sound/SoundHost.h"
#include "framework/sound/SoundManager.h"
#include "framework/util/StringUtils.h"
#include "platform/sound/SoundDevice.h"
#include "platform/system/Clock.h"
#include "support/EncodedFiles.h"
#include "support/SoundFiles.h"
#include "support/TempFolder.h"
#include "support/ZD3D9TestHost.h"

namespace restest {

// Engine-image layout: red in the low byte.
constexpr uint32_t rgba(unsigned r, unsigned g, unsigned b, unsigned a = 255) {
    return r | g << 8 | b << 16 | a << 24;
}

inline std::string Png(int width, int height, const std::vector<uint32_t>& pixels) {
    std::string png = testsupport::encodePng(width, height, pixels);
    EXPECT_FALSE(png.empty());
    return png;
}

inline std::string SolidPng(int width, int height, uint32_t pixel) {
    return Png(width, height, std::vector<uint32_t>(static_cast<size_t>(width * height), pixel));
}

// A short 16-bit mono PCM WAVE.
inline std::string Wave() {
    return testsupport::pcmWave(
        400, 11025, [](uint32_t i) { return static_cast<uint16_t>(static_cast<int16_t>((i * 97) % 3000)); });
}

inline std::string Ogg() {
    std::vector<int16_t> tone(4000);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<int16_t>(3000.0f * std::sin(static_cast<float>(i) * 0.05f));
    const std::vector<uint8_t> bytes = testsupport::encodeOggVorbis(1, 11025, tone, 0.0f);
    return std::string(bytes.begin(), bytes.end());
}

// A resources file of one section on one line, so that every error reports line 1.
inline std::string Manifest(const std::string& section, const std::string& body) {
    return "<ResourceManifest><Resources id=\"" + section + "\">" + body + "</Resources></ResourceManifest>";
}

class ResourceManagerTest : public ::testing::Test {
protected:
    ResourceManagerTest() : savedRenderer_(gRendererType) {
        gRendererType = ZSystem::kRendererD3D9;
        Platform::SoundDevice::setForceHeadless(true);
        Platform::setVirtualClock(true);
        gMusicVolume = 70;
        gSfxVolume = 70;
        sounds = std::make_unique<Ruba::SoundManager>();
        music = std::make_unique<Ruba::MusicManager>();
        manager = std::make_unique<Ruba::ResourceManager>();
        manager->SetServices({&images, &fonts, sounds.get(), music.get()});
    }
    ~ResourceManagerTest() override {
        manager.reset();
        music.reset();
        sounds.reset();
        Ruba::SoundHost::Install(nullptr);
        ZSound::shutdown();
        Platform::setVirtualClock(false);
        gRendererType = savedRenderer_;
    }

    // Reads a one-section resources file (group "Test" unless named) from memory.
    bool Parse(const std::string& body, const std::string& section = "Test") {
        const std::string text = Manifest(section, body);
        return manager->ParseResourcesBytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    }
    // Writes a file below the private folder; returns its full path.
    std::string Write(const std::string& name, const std::string& bytes) { return folder.write(name, bytes); }
    std::string Path(const std::string& name) const { return folder.file(name); }
    std::u16string WidePath(const std::string& name) const { return ToWide(folder.file(name)); }
    // SetDefaults pointing into the private folder.
    std::string Defaults(const std::string& prefix = "") const {
        return "<SetDefaults path=\"" + folder.path() + "\" idprefix=\"" + prefix + "\"/>";
    }
    std::string Error() const { return ResourceTextUtf8(manager->GetErrorText()); }
    static std::string ResourceTextUtf8(const std::u16string& text) { return Ruba::ResourceTextUtf8(text); }

    int savedRenderer_;
    ZD3D9TestHost host{64, 64};
    testsupport::TempFolder folder;
    ImageCache images;
    SharedFontCache fonts;
    std::unique_ptr<Ruba::SoundManager> sounds;
    std::unique_ptr<Ruba::MusicManager> music;
    std::unique_ptr<Ruba::ResourceManager> manager;
};

} // namespace restest
