// Feeds arbitrary bytes to the framework font as a bitmap-font XML descriptor. The file lies
// in a private folder beside a small glyph page "page.png", loaded through a shared-image
// cache, so page entries can find a real picture; the font then hands its glyphs to its face,
// measures every character and is copied.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "engine/system/ZSystem.h"
#include "engine/text/ZText.h"
#include "engine/text/ZTextFace.h"
#include "framework/fonts/RubaFont.h"
#include "framework/image/ImageCache.h"
#include "framework/image/SharedImageCacheHook.h"
#include "support/EncodedFiles.h"
#include "support/TempFolder.h"

namespace {

struct DescriptorSetup {
    testsupport::TempFolder folder;
    ImageCache cache;
    std::u16string descriptor;
    DescriptorSetup() {
        gRendererType = ZSystem::kRendererD3D9;
        // As the application's start-up sets it: the faces read each glyph's page, extra
        // advance and y offset.
        ZText::setDefaultEncoding(ZTextFace::kEncodingUtf16);
        const std::string page = testsupport::makePng(
            16, 8, [](size_t i) { return 0xFF000000u | static_cast<uint32_t>(i) * 0x010203u; });
        if (!page.empty())
            testsupport::writeBytes(folder.file("page.png"), page);
        const std::string path = folder.file("font.xml");
        descriptor.assign(path.begin(), path.end());
        SetSharedImageCache(&cache);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static DescriptorSetup setup;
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
        // Each measure on its own: a file's measures may be held at the ends of the int range.
        for (const int measure : {font.StringWidth(text), font.CharWidth(u'A'), font.GetAscent(),
                                  font.GetHeight(), font.GetLineGap()})
            sum += static_cast<size_t>(measure);
        std::unique_ptr<Ruba::RubaFont> copy(font.Duplicate());
        sum += static_cast<size_t>(copy->StringWidth(u"AB"));
    }
    setup.cache.Purge(false);
    volatile size_t sink = sum;
    (void)sink;
    return 0;
}
