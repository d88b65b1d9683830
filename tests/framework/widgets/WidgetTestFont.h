#pragma once
// A bitmap font made by the test for the widget tests: readable 3x5 capitals, digits and a
// few signs on one glyph page (small letters share the capitals' pictures), written as a PNG
// beside its XML descriptor in a private folder and loaded through a shared image cache. A
// shared font cache that hands out this font for every name stands in for the framework's
// outline font, so that widgets asking for "arial.ttf" get it too.
//
// Metrics: every glyph advances 4 pixels (3 drawn, 1 gap); the font's height value is 7.
#include <memory>
#include <string>
#include <vector>

#include "engine/image/ZImage.h"
#include "engine/text/ZText.h"
#include "engine/text/ZTextFace.h"
#include "framework/fonts/RubaFont.h"
#include "framework/fonts/SharedFontCache.h"
#include "framework/image/ImageCache.h"
#include "framework/image/SharedImageCacheHook.h"
#include "framework/util/StringUtils.h"
#include "support/TempFolder.h"

namespace widgettest {

struct GlyphPicture {
    char code;
    const char* rows[5];
};

// Each row is three pixels, '#' drawn.
inline const std::vector<GlyphPicture>& GlyphPictures() {
    static const std::vector<GlyphPicture> glyphs = {
        {'A', {".#.", "#.#", "###", "#.#", "#.#"}}, {'B', {"##.", "#.#", "##.", "#.#", "##."}},
        {'C', {".##", "#..", "#..", "#..", ".##"}}, {'D', {"##.", "#.#", "#.#", "#.#", "##."}},
        {'E', {"###", "#..", "##.", "#..", "###"}}, {'F', {"###", "#..", "##.", "#..", "#.."}},
        {'G', {".##", "#..", "#.#", "#.#", ".##"}}, {'H', {"#.#", "#.#", "###", "#.#", "#.#"}},
        {'I', {"###", ".#.", ".#.", ".#.", "###"}}, {'J', {"..#", "..#", "..#", "#.#", ".#."}},
        {'K', {"#.#", "#.#", "##.", "#.#", "#.#"}}, {'L', {"#..", "#..", "#..", "#..", "###"}},
        {'M', {"#.#", "###", "###", "#.#", "#.#"}}, {'N', {"##.", "#.#", "#.#", "#.#", "#.#"}},
        {'O', {".#.", "#.#", "#.#", "#.#", ".#."}}, {'P', {"##.", "#.#", "##.", "#..", "#.."}},
        {'Q', {".#.", "#.#", "#.#", "##.", ".##"}}, {'R', {"##.", "#.#", "##.", "#.#", "#.#"}},
        {'S', {".##", "#..", ".#.", "..#", "##."}}, {'T', {"###", ".#.", ".#.", ".#.", ".#."}},
        {'U', {"#.#", "#.#", "#.#", "#.#", "###"}}, {'V', {"#.#", "#.#", "#.#", "#.#", ".#."}},
        {'W', {"#.#", "#.#", "###", "###", "#.#"}}, {'X', {"#.#", "#.#", ".#.", "#.#", "#.#"}},
        {'Y', {"#.#", "#.#", ".#.", ".#.", ".#."}}, {'Z', {"###", "..#", ".#.", "#..", "###"}},
        {'0', {"###", "#.#", "#.#", "#.#", "###"}}, {'1', {".#.", "##.", ".#.", ".#.", "###"}},
        {'2', {"##.", "..#", ".#.", "#..", "###"}}, {'3', {"##.", "..#", ".#.", "..#", "##."}},
        {'4', {"#.#", "#.#", "###", "..#", "..#"}}, {'5', {"###", "#..", "##.", "..#", "##."}},
        {'6', {".##", "#..", "###", "#.#", "###"}}, {'7', {"###", "..#", ".#.", ".#.", ".#."}},
        {'8', {"###", "#.#", "###", "#.#", "###"}}, {'9', {"###", "#.#", "###", "..#", "##."}},
        {'.', {"...", "...", "...", "...", ".#."}}, {'-', {"...", "...", "###", "...", "..."}},
        {'_', {"...", "...", "...", "...", "###"}}, {'?', {"##.", "..#", ".#.", "...", ".#."}},
        {'*', {"...", "#.#", ".#.", "#.#", "..."}}, {' ', {"...", "...", "...", "...", "..."}},
    };
    return glyphs;
}

inline std::string GlyphPagePng() {
    const auto& glyphs = GlyphPictures();
    const int width = 4 * static_cast<int>(glyphs.size());
    constexpr int height = 5;
    auto pixels = std::make_unique<uint32_t[]>(static_cast<size_t>(width * height));
    for (size_t g = 0; g < glyphs.size(); ++g)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < 3; ++x)
                if (glyphs[g].rows[y][x] == '#')
                    pixels[static_cast<size_t>(y * width + static_cast<int>(g) * 4 + x)] = 0xFFFFFFFFu;
    ZImage image;
    image.setPixels(width, height, true, std::move(pixels));
    std::unique_ptr<unsigned char[]> bytes;
    int32_t size = 0;
    image.encode(ZImage::kPng, bytes, size, 100);
    return std::string(reinterpret_cast<const char*>(bytes.get()), static_cast<size_t>(size));
}

inline std::string Descriptor() {
    std::string out = R"(<?xml version="1.0"?>
<QuarnFont name="Pixel" style="Regular" ascent="5" descent="1" height="7" size="7" kerning="0">
  <ImagePlanes>
    <Plane id="0" path="pixel.png"/>
  </ImagePlanes>
  <FontTable>
)";
    const auto& glyphs = GlyphPictures();
    auto entry = [&](char code, size_t g) {
        const int x = static_cast<int>(g) * 4;
        out += "    <Char code=\"" + std::string(1, code) + "\" sx1=\"" + std::to_string(x) +
               "\" sy1=\"0\" sx2=\"" + std::to_string(x + 2) +
               "\" sy2=\"4\" advance=\"4\" graphic_id=\"0\"/>\n";
    };
    for (size_t g = 0; g < glyphs.size(); ++g) {
        entry(glyphs[g].code, g);
        if (glyphs[g].code >= 'A' && glyphs[g].code <= 'Z')
            entry(static_cast<char>(glyphs[g].code - 'A' + 'a'), g);
    }
    out += "  </FontTable>\n</QuarnFont>\n";
    return out;
}

// A font cache whose every font is the test font.
class TestFontCache : public SharedFontCache {
public:
    explicit TestFontCache(std::u16string descriptor) : mDescriptor(std::move(descriptor)) {}
    Ruba::RubaFont* CreateFont(const std::u16string&) override { return new Ruba::RubaFont(mDescriptor); }

private:
    std::u16string mDescriptor;
};

// The font files and one font made from them. Without an application, the fixture installs
// an image cache and the font cache above for its lifetime and makes text UTF-16 as the
// application's start-up does; with one, the application's caches and start-up serve.
class WidgetFontFixture {
public:
    explicit WidgetFontFixture(bool installCaches = true) : mInstalled(installCaches) {
        if (mInstalled) {
            SetSharedImageCache(&imageCache);
            ZText::setDefaultEncoding(ZTextFace::kEncodingUtf16);
        }
        folder.write("fonts/pixel.png", GlyphPagePng());
        folder.write("fonts/pixel.xml", Descriptor());
        fontCache = std::make_unique<TestFontCache>(DescriptorPath());
        if (mInstalled)
            SetSharedFontCache(fontCache.get());
        font = std::make_unique<Ruba::RubaFont>(DescriptorPath());
    }
    ~WidgetFontFixture() {
        font.reset();
        if (mInstalled) {
            SetSharedFontCache(nullptr);
            SetSharedImageCache(nullptr);
        }
        fontCache.reset();
    }
    WidgetFontFixture(const WidgetFontFixture&) = delete;
    WidgetFontFixture& operator=(const WidgetFontFixture&) = delete;

    std::u16string DescriptorPath() const { return ToWide(folder.file("fonts/pixel.xml")); }

    testsupport::TempFolder folder;
    ImageCache imageCache;
    std::unique_ptr<TestFontCache> fontCache;
    std::unique_ptr<Ruba::RubaFont> font;

private:
    bool mInstalled;
};

} // namespace widgettest
