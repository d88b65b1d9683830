// Feeds arbitrary bytes to the font data as the contents of a descriptor file. The file
// lies in a private folder beside a small glyph image "glyphs.png", so the image commands
// find a real picture; errors go to a host that only looks at each box's text. An image
// font is then prepared on what was read, at a point size, scale and tags taken from the
// input, measures every character and draws a string (there is no window: the drawing
// runs up to the surfaces).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/system/ZSystem.h"
#include "framework/fonts/FontData.h"
#include "framework/fonts/ImageFont.h"
#include "framework/fonts/MessageBoxHost.h"
#include "framework/graphics/Graphics.h"
#include "support/EncodedFiles.h"
#include "support/TempFolder.h"

namespace {

class SilentHost : public Ruba::MessageBoxHost {
public:
    void ShowMessageBox(const std::u16string& text, const std::u16string& caption) override {
        characters += text.size() + caption.size();
    }
    size_t characters = 0;
};

struct FontDataSetup {
    testsupport::TempFolder folder;
    std::string descriptor;
    FontDataSetup() {
        gRendererType = ZSystem::kRendererD3D9;
        const std::string page = testsupport::makePng(
            16, 8, [](size_t i) { return 0xFF000000u | static_cast<uint32_t>(i) * 0x010203u; });
        if (!page.empty())
            testsupport::writeBytes(folder.file("glyphs.png"), page);
        descriptor = folder.file("font.txt");
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FontDataSetup setup;
    static SilentHost host;
    auto* font = new Ruba::FontData();
    font->AddRef();
    (void)font->LoadBytes(&host, setup.descriptor, data, size);
    // Walk what was built, as the image font would.
    size_t sum = 0;
    for (const auto& layer : font->GetLayers()) {
        for (int block = 0; block < 256; ++block) {
            const Ruba::FontLayer::Block* chars = layer->GetBlock(block);
            if (!chars)
                continue;
            for (const Ruba::CharData& c : *chars)
                sum += static_cast<size_t>(c.width + c.GetKerning(u'A'));
        }
    }

    // The last bytes choose how the image font is prepared.
    const uint8_t knobs = size > 0 ? data[size - 1] : 0;
    {
        Ruba::ImageFont imageFont(font);
        imageFont.SetPointSize(knobs % 32 - 4);
        static const double kScales[] = {1.0, 0.5, 2.0, 1.5};
        imageFont.SetScale(kScales[(knobs >> 5) & 3]);
        if (knobs & 0x80)
            imageFont.AddTag("bold");
        std::u16string text;
        for (char16_t c = 0; c < 300; ++c)
            text.push_back(c);
        sum += static_cast<size_t>(imageFont.StringWidth(text));
        static Ruba::Graphics graphics;
        std::vector<IntRect> rects;
        int width = 0;
        imageFont.DrawString(graphics, 3, 40, text, Color(255, 255, 255), graphics.GetClipRect(), &rects,
                             &width, 2.0f);
        std::unique_ptr<Ruba::Font> copy(imageFont.Duplicate());
        copy->DrawString(graphics, 1.5f, 2.5f, u"Hello", Color(1, 2, 3), graphics.GetClipRect());
        sum += rects.size() + static_cast<size_t>(width) + static_cast<size_t>(copy->GetAscent());
    }
    volatile size_t sink = sum;
    (void)sink;
    font->Release();
    return 0;
}
