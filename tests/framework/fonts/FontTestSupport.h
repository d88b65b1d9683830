#pragma once
// Font data loaded from descriptor files written by the test into a private folder, with
// glyph images made by the engine's PNG encoder, and the message boxes the loading showed,
// taken apart into message, line and command.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/image/ZImage.h"
#include "engine/system/ZSystem.h"
#include "framework/fonts/FontData.h"
#include "framework/fonts/WarningBoxHost.h"
#include "platform/system/MessageBox.h"
#include "support/EncodedFiles.h"
#include "support/TempFolder.h"
#include "support/ZD3D9TestHost.h"

namespace fonttest {

// A PNG of the given size, every pixel opaque and different enough to tell apart.
inline std::string Png(int width, int height) {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(0xFF000000u | static_cast<uint32_t>(x * 8) | static_cast<uint32_t>(y * 8) << 8);
    std::string png = testsupport::encodePng(width, height, pixels);
    EXPECT_FALSE(png.empty());
    return png;
}

// One box as the loading showed it: the text after the file's line, split at " on Line ".
struct Box {
    std::string message;
    int line = 0; // 0 when the box quotes no command
    std::string command;
    std::string text; // the whole text
};

// Holds one reference for the test's lifetime.
struct FontRef {
    Ruba::FontData* data = nullptr;
    explicit FontRef(Ruba::FontData* d) : data(d) { data->AddRef(); }
    ~FontRef() { data->Release(); }
    FontRef(const FontRef&) = delete;
    FontRef& operator=(const FontRef&) = delete;
    Ruba::FontData* operator->() const { return data; }
    Ruba::FontData& operator*() const { return *data; }
};

class FontDataTest : public ::testing::Test {
protected:
    FontDataTest() : savedRenderer_(gRendererType) {
        gRendererType = ZSystem::kRendererD3D9;
        Platform::setMessageBoxAutoAnswer(true);
        Platform::clearRecordedMessageBoxes();
    }
    ~FontDataTest() override {
        Platform::clearRecordedMessageBoxes();
        Platform::setMessageBoxAutoAnswer(false);
        gRendererType = savedRenderer_;
    }

    std::string DescriptorPath() const { return folder.file("fonts/test.txt"); }
    std::string Prefix() const { return "Font Descriptor Error in " + DescriptorPath() + "\r\n"; }

    // Writes the descriptor as fonts/test.txt and loads it into a new font data.
    std::unique_ptr<FontRef> Load(const std::string& descriptor, bool withApplication = true) {
        folder.write("fonts/test.txt", descriptor);
        auto font = std::make_unique<FontRef>(new Ruba::FontData());
        EXPECT_TRUE((*font)->Load(withApplication ? &application : nullptr, DescriptorPath()));
        return font;
    }

    std::vector<Box> Boxes() const {
        std::vector<Box> boxes;
        for (const auto& record : Platform::recordedMessageBoxes()) {
            EXPECT_EQ(record.caption, "Message");
            Box box;
            box.text = record.text;
            std::string rest = record.text;
            if (rest.compare(0, Prefix().size(), Prefix()) == 0)
                rest = rest.substr(Prefix().size());
            const size_t on = rest.find(" on Line ");
            box.message = rest.substr(0, on);
            if (on != std::string::npos) {
                const std::string tail = rest.substr(on + 9);
                box.line = std::stoi(tail);
                const size_t start = tail.find(":\r\n\r\n");
                box.command = start == std::string::npos ? "?" : tail.substr(start + 5);
            }
            boxes.push_back(box);
        }
        return boxes;
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (const Box& box : Boxes())
            out.push_back(box.message);
        return out;
    }

    int savedRenderer_;
    ZD3D9TestHost host{32, 32};
    testsupport::TempFolder folder;
    Ruba::WarningBoxHost application;
};

} // namespace fonttest
