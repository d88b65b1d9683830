#pragma once
// A small bitmap font made by the test: one 16x8 glyph page of white shapes on transparency,
// written as a PNG beside its XML descriptor in a private folder, loaded through a shared
// image cache installed for the test's lifetime, with text made UTF-16 as the application's
// start-up makes it.
//
// Glyphs (rectangles inclusive, on the page):   advance
//   'A'  2x5 block at (0, 0)                       3
//   'B'  1x5 bar at (3, 0)                         2
//   'x'  3x3 block at (5, 2)                       4
//   '^'  1x1 dot at (9, 0)                         2
//   'C'  3x2 block at (11, 0)                      4
//   ' '  a transparent pixel                       2
#include <memory>
#include <string>
#include <vector>

#include "engine/image/ZImage.h"
#include "engine/text/ZText.h"
#include "engine/text/ZTextFace.h"
#include "framework/fonts/RubaFont.h"
#include "framework/image/ImageCache.h"
#include "framework/image/SharedImageCacheHook.h"
#include "framework/util/StringUtils.h"
#include "support/TempFolder.h"

namespace texttest {

inline std::string pagePng() {
    constexpr int w = 16, h = 8;
    auto pixels = std::make_unique<uint32_t[]>(w * h);
    auto fill = [&](int x1, int y1, int x2, int y2) {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                pixels[static_cast<size_t>(y * w + x)] = 0xFFFFFFFFu;
    };
    fill(0, 0, 1, 4);
    fill(3, 0, 3, 4);
    fill(5, 2, 7, 4);
    fill(9, 0, 9, 0);
    fill(11, 0, 13, 1);
    ZImage image;
    image.setPixels(w, h, true, std::move(pixels));
    std::unique_ptr<unsigned char[]> bytes;
    int32_t size = 0;
    image.encode(ZImage::kPng, bytes, size, 100);
    return std::string(reinterpret_cast<const char*>(bytes.get()), static_cast<size_t>(size));
}

inline const char* kDescriptor = R"(<?xml version="1.0"?>
<QuarnFont name="Tiny" style="Regular" ascent="4" descent="1" height="6" size="6" kerning="0">
  <ImagePlanes>
    <Plane id="0" path="page.png"/>
  </ImagePlanes>
  <FontTable>
    <Char code="A" sx1="0" sy1="0" sx2="1" sy2="4" advance="3" graphic_id="0"/>
    <Char code="B" sx1="3" sy1="0" sx2="3" sy2="4" advance="2" graphic_id="0"/>
    <Char code="x" sx1="5" sy1="2" sx2="7" sy2="4" advance="4" graphic_id="0" y_offset="0"/>
    <Char code="^" sx1="9" sy1="0" sx2="9" sy2="0" advance="2" graphic_id="0"/>
    <Char code="C" sx1="11" sy1="0" sx2="13" sy2="1" advance="4" graphic_id="0"/>
    <Char code=" " sx1="15" sy1="7" sx2="15" sy2="7" advance="2" graphic_id="0"/>
  </FontTable>
</QuarnFont>
)";

class TextFontFixture {
public:
    TextFontFixture() {
        SetSharedImageCache(&cache);
        // Text is UTF-16, as the application's start-up makes it.
        ZText::setDefaultEncoding(ZTextFace::kEncodingUtf16);
        folder.write("fonts/page.png", pagePng());
        folder.write("fonts/tiny.xml", kDescriptor);
    }
    ~TextFontFixture() { SetSharedImageCache(nullptr); }
    TextFontFixture(const TextFontFixture&) = delete;
    TextFontFixture& operator=(const TextFontFixture&) = delete;

    std::u16string descriptorPath() const { return ToWide(folder.file("fonts/tiny.xml")); }
    std::unique_ptr<Ruba::RubaFont> bitmapFont() const {
        return std::make_unique<Ruba::RubaFont>(descriptorPath());
    }

    testsupport::TempFolder folder;
    ImageCache cache;
};

} // namespace texttest
