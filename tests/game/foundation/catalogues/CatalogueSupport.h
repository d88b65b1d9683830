#pragma once
// Catalogue tests run in a private program folder (the current folder while the test runs),
// with a software Direct3D 9 device for the images they load.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/image/ZImage.h"
#include "engine/system/ZSystem.h"
#include "game/foundation/catalogues/CatalogueTables.h"
#include "game/foundation/queries/PathNames.h"
#include "game/foundation/tuning/GameSettings.h"
#include "support/TempFolder.h"
#include "support/ZD3D9TestHost.h"

namespace cataloguetest {

inline std::string Png(int width, int height) {
    ZImage image;
    auto pixels = std::make_unique<uint32_t[]>(static_cast<size_t>(width * height));
    for (int i = 0; i < width * height; ++i)
        pixels[static_cast<size_t>(i)] = 0xFF00FF00u;
    image.setPixels(width, height, true, std::move(pixels));
    std::unique_ptr<unsigned char[]> bytes;
    int32_t size = 0;
    EXPECT_TRUE(image.encode(ZImage::kPng, bytes, size, 100));
    return std::string(reinterpret_cast<const char*>(bytes.get()), static_cast<size_t>(size));
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class CatalogueTest : public ::testing::Test {
protected:
    CatalogueTest() : savedRenderer_(gRendererType), savedFolder_(std::filesystem::current_path()) {
        gRendererType = ZSystem::kRendererD3D9;
        std::filesystem::current_path(folder.path());
        ClearCatalogueTables();
        ResetGameSettings();
    }
    ~CatalogueTest() override {
        std::filesystem::current_path(savedFolder_);
        gRendererType = savedRenderer_;
        ClearCatalogueTables();
        ResetGameSettings();
        gCurrentSeason.clear();
        gTrySeasonImages = false;
    }
    // Files are written relative to the program folder.
    void Write(const std::string& name, const std::string& bytes) const { folder.write(name, bytes); }
    void Image(const std::string& name, int width = 4, int height = 2) const {
        Write(name, Png(width, height));
    }

    testsupport::TempFolder folder;
    ZD3D9TestHost host{64, 64};

private:
    int savedRenderer_;
    std::filesystem::path savedFolder_;
};

} // namespace cataloguetest
