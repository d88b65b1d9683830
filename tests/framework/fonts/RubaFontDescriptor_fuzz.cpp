// Feeds arbitrary bytes to the framework font as a bitmap-font XML descriptor. The file lies
// in a private folder beside a small glyph page "page.png", loaded through a shared-image
// cache, so page entries can find a real picture; the font then hands its glyphs to its face,
// measures every character and is copied.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "engine/image/ZImage.h"
#include "engine/system/ZSystem.h"
#include "framework/fonts/RubaFont.h"
#include "framework/image/ImageCache.h"
#include "framework/image/SharedImageCacheHook.h"
#include "support/TempFolder.h"

namespace {

struct Setup {
    testsupport::TempFolder folder;
    ImageCache cache;
    std::u16string descriptor;
    Setup() {
        gRendererType = ZSystem::kRendererD3D9;
        auto pixels = std::make_unique<uint32_t[]>(16 * 8);
        for (uint32_t i = 0; i < 16 * 8; ++i)
            pixels[i] = 0xFF000000u | i * 0x010203u;
        ZImage image;
        image.setPixels(16, 8, true, std::move(pixels));
        std::unique_ptr<unsigned char[]> bytes;
        int32_t size = 0;
        if (image.encode(ZImage::kPng, bytes, size, 100))
            std::ofstream(folder.file("page.png"), std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.get()), size);
        const std::string path = folder.file("font.xml");
        descriptor.assign(path.begin(), path.end());
        SetSharedImageCache(&cache);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    {
        std::string path(setup.descriptor.begin(), setup.descriptor.end());
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    size_t sum = 0;
    {
        Ruba::RubaFont font(setup.descriptor);
        font.SetPageValue(static_cast<int>(size % 5));
        std::u16string text;
        for (char16_t c = 1; c < 300; ++c)
            text.push_back(c);
        sum += static_cast<size_t>(font.StringWidth(text) + font.CharWidth(u'A') + font.GetAscent() +
                                   font.GetHeight() + font.GetLineGap());
        std::unique_ptr<Ruba::RubaFont> copy(font.Duplicate());
        sum += static_cast<size_t>(copy->StringWidth(u"AB"));
    }
    setup.cache.Purge(false);
    volatile size_t sink = sum;
    (void)sink;
    return 0;
}
