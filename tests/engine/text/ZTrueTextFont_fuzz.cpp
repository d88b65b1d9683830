// Opens fonts made from arbitrary bytes and builds their glyph pages: either a small font whose glyph
// sizes come from the input (steering the packing), a small font with input bytes mixed into it (near
// valid files for the font reader), or the raw input. Checks that every glyph lies inside its page.
#include "MemoryFontStream.h"
#include "TinyFont.h"
#include "engine/text/ZTextFace.h"
#include "engine/text/ZTrueTextCharacterSet.h"
#include "engine/text/ZTrueTextFont.h"
#include "engine/text/ZTrueTextPages.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

void checkFont(bool condition) {
    if (!condition) {
        std::abort();
    }
}

int read16(const uint8_t* p) {
    return p[0] << 8 | p[1];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2 || size > 1 << 16) {
        return 0;
    }
    const int mode = data[0] % 3;
    const int height = 1 + data[1] % 48;
    data += 2;
    size -= 2;

    std::vector<TinyFont::Glyph> glyphs;
    std::u32string characters;
    std::vector<uint8_t> bytes;
    if (mode == 2) {
        bytes.assign(data, data + size);
    } else {
        // Five bytes a glyph: character, width and height in font units.
        const size_t count = mode == 0 ? size / 5 : 4;
        for (size_t i = 0; i < count && i < 300; ++i) {
            const uint8_t* p = mode == 0 ? data + i * 5 : nullptr;
            const uint32_t c = 0x20 + (p != nullptr ? p[0] : static_cast<uint8_t>(i * 7));
            const int width = p != nullptr ? read16(p + 1) % 20000 : 500;
            const int tall = p != nullptr ? read16(p + 3) % 20000 : 700;
            if (characters.find(static_cast<char32_t>(c)) != std::u32string::npos) {
                continue;
            }
            characters.push_back(static_cast<char32_t>(c));
            glyphs.push_back({c, width, tall, width + 20});
        }
        bytes = TinyFont::make(glyphs);
        if (mode == 1) {
            // Input bytes overwrite the font from an offset the input chooses.
            const size_t at = size >= 2 ? static_cast<size_t>(read16(data)) % bytes.size() : 0;
            for (size_t i = 2; i < size && at + i - 2 < bytes.size(); ++i) {
                bytes[at + i - 2] = data[i];
            }
        }
    }

    ZTrueTextCharacterSet set;
    const void* strings[] = {characters.c_str()};
    set.set(1, strings, ZTextFace::kEncodingUtf32);
    ZTrueTextFont font;
    if (!font.open(std::make_unique<MemoryFontStream>(std::move(bytes)), "fuzz")) {
        return 0;
    }
    font.setPixelHeight(height);
    ZTrueTextPages pages;
    pages.build(font, set);
    const float side = static_cast<float>(pages.pageSide());
    for (const ZTrueTextGlyph& g : pages.glyphs()) {
        checkFont(g.page >= 0 && g.page < pages.pageCount());
        checkFont(g.x >= 0.0f && g.y >= 0.0f && g.x2 <= side && g.y2 <= side);
    }
    for (int p = 0; p < pages.pageCount(); ++p) {
        checkFont(pages.pagePixels(p).size() == static_cast<size_t>(pages.pageSide()) * pages.pageSide());
    }
    checkFont(pages.pageSide() <= 1024);
    pages.stringWidth(characters.c_str(), 1.0f, 1.0f, ZTextFace::kEncodingUtf32);
    return 0;
}
