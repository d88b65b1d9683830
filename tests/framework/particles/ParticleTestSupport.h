#pragma once
// The particle wrapper on our library in a 200x150 game window: a private folder that stands
// for the program folder (effect files in particles/, textures in images/particles/, and the
// current folder while the test runs), a platform whose clock the test sets, the render device
// drawing into one drawing context, and message boxes recorded instead of shown.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/image/ZImage.h"
#include "framework/graphics/GraphicsWindowTest.h"
#include "framework/particles/MP_Device_WRAP.h"
#include "framework/particles/MP_Manager.h"
#include "framework/particles/MP_Platform_WINDOWS.h"
#include "framework/particles/ParticleGlobals.h"
#include "platform/particles/Magic.h"
#include "platform/system/FileSystem.h"
#include "platform/system/MessageBox.h"
#include "support/TempFolder.h"

namespace particletest {

// A picture file (engine-image pixels: red in the low byte) in the given format.
inline std::string picture(int width, int height, const std::vector<uint32_t>& pixels,
                           int type = ZImage::kPng) {
    ZImage image;
    auto copy = std::make_unique<uint32_t[]>(pixels.size());
    std::copy(pixels.begin(), pixels.end(), copy.get());
    image.setPixels(width, height, true, std::move(copy));
    std::unique_ptr<unsigned char[]> bytes;
    int32_t size = 0;
    EXPECT_TRUE(image.encode(type, bytes, size, 100));
    return std::string(reinterpret_cast<const char*>(bytes.get()), static_cast<size_t>(size));
}

inline std::string solidPicture(int width, int height, uint32_t enginePixel) {
    return picture(width, height, std::vector<uint32_t>(static_cast<size_t>(width * height), enginePixel));
}

inline std::string base64(const std::string& bytes) {
    static const char* const kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const uint32_t v = static_cast<uint8_t>(bytes[i]) << 16 | static_cast<uint8_t>(bytes[i + 1]) << 8 |
                           static_cast<uint8_t>(bytes[i + 2]);
        for (int s = 18; s >= 0; s -= 6)
            out += kDigits[(v >> s) & 63];
    }
    if (i < bytes.size()) {
        uint32_t v = static_cast<uint8_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            v |= static_cast<uint8_t>(bytes[i + 1]) << 8;
        out += kDigits[(v >> 18) & 63];
        out += kDigits[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? kDigits[(v >> 6) & 63] : '=';
        out += '=';
    }
    std::string lines;
    for (size_t at = 0; at < out.size(); at += 76)
        lines += out.substr(at, 76) + "\n";
    return lines;
}

// The desktop platform with the test's folder as the program folder and a clock set by hand.
class TestPlatform : public MP_Platform_WINDOWS {
public:
    explicit TestPlatform(const std::string& programFolder) : MP_Platform_WINDOWS(programFolder) {}
    unsigned GetTickMs() override { return tick; }
    unsigned tick = 0;
};

class ParticleWrapperTest : public graphicstest::GraphicsWindowTest {
protected:
    void SetUp() override {
        GraphicsWindowTest::SetUp();
        Magic_DestroyAll();
        Platform::setMessageBoxAutoAnswer(true);
        Platform::clearRecordedMessageBoxes();
        savedFolder_ = Platform::currentFolder();
        ASSERT_TRUE(Platform::setCurrentFolder(folder.path()));
        gParticleTempPrefix = u"mp";
        gParticleCopyCounter = 0;
        gParticleTriangleCount = 0;
        gParticlesDrawn = 0;
        device = std::make_unique<MP_Device_WRAP>(graphicstest::kWidth, graphicstest::kHeight, nullptr);
        graphics = std::make_unique<Ruba::Graphics>();
        device->SetGraphics(graphics.get());
    }
    void TearDown() override {
        delete gParticleManager;
        graphics.reset();
        device.reset();
        Platform::setCurrentFolder(savedFolder_);
        Platform::clearRecordedMessageBoxes();
        Platform::setMessageBoxAutoAnswer(false);
        Magic_DestroyAll();
        GraphicsWindowTest::TearDown();
    }

    void writeEffect(const std::string& name, const std::string& text) {
        folder.write("particles/" + name, text);
    }
    void writeTexture(const std::string& name, const std::string& bytes) {
        folder.write("images/particles/" + name, bytes);
    }

    // The manager set up as the game does, on the test platform.
    MP_Manager* startManager(bool keepCopies = true, int loopMode = 0, int positionMode = 2) {
        MP_Manager* manager = MP_Manager::GetInstance();
        platform = new TestPlatform(folder.path());
        manager->Initialize(platform, 1, loopMode, positionMode, 1024, 1024, 1, 1.0f, 0.1f, keepCopies);
        return manager;
    }
    // Loads every effect file, builds the atlases, closes the files and stops every emitter.
    MP_Manager* loadAll(bool keepCopies = true, int loopMode = 0) {
        MP_Manager* manager = startManager(keepCopies, loopMode);
        manager->LoadAllPtcFiles();
        manager->BuildAtlases();
        manager->CloseFiles();
        manager->StopAllEmitters();
        return manager;
    }

    testsupport::TempFolder folder;
    TestPlatform* platform = nullptr; // owned by the manager
    std::unique_ptr<MP_Device_WRAP> device;
    std::unique_ptr<Ruba::Graphics> graphics;

private:
    std::string savedFolder_;
};

} // namespace particletest
