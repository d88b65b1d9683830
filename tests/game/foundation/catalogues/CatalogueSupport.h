/*
 * Gives each catalogue test fresh tables and settings and puts back the process-wide state it
 * changes. The constructor saves the renderer type and current folder before replacing them; the
 * destructor restores both and clears the tables again, so tests can run in any order.
 */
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
#include "game/foundation/texts/PathNames.h"
#include "game/foundation/tuning/GameSettings.h"
#include "support/EncodedFiles.h"
#include "support/TempFolder.h"
#include "support/ZD3D9TestHost.h"

namespace cataloguetest {

inline std::string Png(int width, int height) {
    // All pixels have the same value, so tests tell images apart by their size.
    std::string png = testsupport::makePng(width, height, [](size_t) { return 0xFF00FF00u; });
    EXPECT_FALSE(png.empty());
    return png;
}

// Binary mode keeps line ends as stored, for exact comparisons. A file that cannot be opened gives
// an empty string.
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
    // The body runs before the members are destroyed, so the process has left the temporary folder
    // by the time that member goes.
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
