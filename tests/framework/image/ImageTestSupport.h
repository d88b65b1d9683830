#pragma once
// Pictures made inside the tests with the engine's own encoders, written to a private folder,
// and a software Direct3D 9 device for the surfaces the images create.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/image/ZImage.h"
#include "engine/system/ZSystem.h"
#include "support/TempFolder.h"
#include "support/ZD3D9TestHost.h"

namespace imagetest {

// Engine-image layout: red in the low byte.
constexpr uint32_t rgba(unsigned r, unsigned g, unsigned b, unsigned a = 255) {
    return r | g << 8 | b << 16 | a << 24;
}

inline std::string encode(int type, int width, int height, const std::vector<uint32_t>& pixels,
                          bool alpha = true) {
    ZImage image;
    auto copy = std::make_unique<uint32_t[]>(pixels.size());
    std::copy(pixels.begin(), pixels.end(), copy.get());
    image.setPixels(width, height, alpha, std::move(copy));
    std::unique_ptr<unsigned char[]> bytes;
    int32_t size = 0;
    EXPECT_TRUE(image.encode(type, bytes, size, 100));
    return std::string(reinterpret_cast<const char*>(bytes.get()), static_cast<size_t>(size));
}

// A picture of one colour.
inline std::string solid(int type, int width, int height, uint32_t pixel) {
    return encode(type, width, height, std::vector<uint32_t>(static_cast<size_t>(width * height), pixel));
}

// Every test gets a Direct3D 9 device for its surfaces and a private folder for its files.
class ImageTest : public ::testing::Test {
protected:
    ImageTest() : savedRenderer_(gRendererType) { gRendererType = ZSystem::kRendererD3D9; }
    ~ImageTest() override { gRendererType = savedRenderer_; }

    std::u16string wide(const std::string& name) const {
        const std::string full = folder.file(name);
        return std::u16string(full.begin(), full.end());
    }
    std::string path(const std::string& name) const { return folder.file(name); }
    void write(const std::string& name, const std::string& bytes) const { folder.write(name, bytes); }

    int savedRenderer_;
    ZD3D9TestHost host{64, 64};
    testsupport::TempFolder folder;
};

} // namespace imagetest
