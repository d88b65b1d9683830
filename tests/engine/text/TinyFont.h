#pragma once
// Builds a minimal TrueType font in memory whose glyphs are filled rectangles of chosen sizes, so that
// tests can steer how glyphs pack onto pages without any font file from elsewhere.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

namespace TinyFont {

constexpr int kUnitsPerEm = 1000;
constexpr int kAscender = 800;
constexpr int kDescender = -200;

struct Glyph {
    uint32_t codePoint;
    int width;    // font units
    int height;   // font units, from the baseline up
    int advance;  // font units
    int left = 0; // font units: the rectangle's left edge right of the pen (its left bearing)
};

namespace detail {

inline void u16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}
inline void u32(std::vector<uint8_t>& out, uint32_t v) {
    u16(out, v >> 16);
    u16(out, v & 0xFFFF);
}

inline std::vector<uint8_t> rectangle(int width, int height, int left) {
    std::vector<uint8_t> g;
    if (width <= 0 || height <= 0) {
        return g; // an empty glyph
    }
    u16(g, 1); // one contour
    u16(g, static_cast<uint32_t>(static_cast<uint16_t>(left)));
    u16(g, 0);
    u16(g, static_cast<uint32_t>(static_cast<uint16_t>(left + width)));
    u16(g, static_cast<uint32_t>(height));
    u16(g, 3); // last point of the contour
    u16(g, 0); // no instructions
    for (int i = 0; i < 4; ++i) {
        g.push_back(0x01); // on-curve, 16-bit deltas
    }
    // (l,0) (l,h) (l+w,h) (l+w,0), clockwise.
    for (int dx : {left, 0, width, 0}) {
        u16(g, static_cast<uint32_t>(static_cast<uint16_t>(dx)));
    }
    for (int dy : {0, height, 0, -height}) {
        u16(g, static_cast<uint32_t>(static_cast<uint16_t>(dy)));
    }
    while (g.size() % 4 != 0) {
        g.push_back(0);
    }
    return g;
}

} // namespace detail

// Glyph 0 is an empty missing-glyph shape; the given glyphs follow, mapped by a format 12 character map.
inline std::vector<uint8_t> make(std::vector<Glyph> glyphs) {
    using namespace detail;
    std::sort(glyphs.begin(), glyphs.end(),
              [](const Glyph& a, const Glyph& b) { return a.codePoint < b.codePoint; });
    const uint32_t count = static_cast<uint32_t>(glyphs.size()) + 1;
    int maxWidth = 0, maxHeight = 0, maxAdvance = 0;
    for (const Glyph& g : glyphs) {
        maxWidth = std::max(maxWidth, g.width);
        maxHeight = std::max(maxHeight, g.height);
        maxAdvance = std::max(maxAdvance, g.advance);
    }

    std::vector<uint8_t> glyf, loca, hmtx;
    u32(loca, 0);
    u16(hmtx, static_cast<uint32_t>(kUnitsPerEm / 2));
    u16(hmtx, 0);
    u32(loca, 0); // glyph 0 is empty
    for (const Glyph& g : glyphs) {
        const std::vector<uint8_t> outline = rectangle(g.width, g.height, g.left);
        glyf.insert(glyf.end(), outline.begin(), outline.end());
        u32(loca, static_cast<uint32_t>(glyf.size()));
        u16(hmtx, static_cast<uint32_t>(g.advance));
        // The left side bearing matches the outline's left edge, so the pen stays at the origin.
        u16(hmtx, static_cast<uint32_t>(static_cast<uint16_t>(g.width > 0 && g.height > 0 ? g.left : 0)));
    }

    std::vector<uint8_t> head;
    u32(head, 0x00010000);
    u32(head, 0x00010000);
    u32(head, 0);          // checksum adjustment
    u32(head, 0x5F0F3CF5); // magic
    u16(head, 0x000B);
    u16(head, kUnitsPerEm);
    for (int i = 0; i < 4; ++i) {
        u32(head, 0); // created, modified
    }
    u16(head, 0);
    u16(head, 0);
    u16(head, static_cast<uint32_t>(maxWidth));
    u16(head, static_cast<uint32_t>(maxHeight));
    u16(head, 0); // style
    u16(head, 8); // smallest readable size
    u16(head, 2);
    u16(head, 1); // long offsets in loca
    u16(head, 0);

    std::vector<uint8_t> hhea;
    u32(hhea, 0x00010000);
    u16(hhea, kAscender);
    u16(hhea, static_cast<uint32_t>(static_cast<uint16_t>(kDescender)));
    u16(hhea, 0); // line gap
    u16(hhea, static_cast<uint32_t>(maxAdvance));
    u16(hhea, 0);
    u16(hhea, 0);
    u16(hhea, static_cast<uint32_t>(maxWidth));
    u16(hhea, 1); // caret slope
    u16(hhea, 0);
    u16(hhea, 0);
    for (int i = 0; i < 4; ++i) {
        u16(hhea, 0);
    }
    u16(hhea, 0);
    u16(hhea, count);

    std::vector<uint8_t> maxp;
    u32(maxp, 0x00010000);
    u16(maxp, count);
    u16(maxp, 4); // points
    u16(maxp, 1); // contours
    u16(maxp, 0);
    u16(maxp, 0);
    u16(maxp, 2); // zones
    for (int i = 0; i < 8; ++i) {
        u16(maxp, 0);
    }

    std::vector<uint8_t> cmap;
    u16(cmap, 0);
    u16(cmap, 1);
    u16(cmap, 3);  // Windows
    u16(cmap, 10); // full Unicode
    u32(cmap, 12);
    u16(cmap, 12); // format 12
    u16(cmap, 0);
    u32(cmap, 16 + 12 * static_cast<uint32_t>(glyphs.size()));
    u32(cmap, 0);
    u32(cmap, static_cast<uint32_t>(glyphs.size()));
    for (size_t i = 0; i < glyphs.size(); ++i) {
        u32(cmap, glyphs[i].codePoint);
        u32(cmap, glyphs[i].codePoint);
        u32(cmap, static_cast<uint32_t>(i) + 1);
    }

    struct Table {
        const char* tag;
        std::vector<uint8_t>* data;
    };
    Table tables[] = {{"cmap", &cmap}, {"glyf", &glyf}, {"head", &head}, {"hhea", &hhea},
                      {"hmtx", &hmtx}, {"loca", &loca}, {"maxp", &maxp}};
    const uint32_t tableCount = static_cast<uint32_t>(std::size(tables));
    std::vector<uint8_t> font;
    u32(font, 0x00010000);
    u16(font, tableCount);
    u16(font, 64); // search range for 7 tables
    u16(font, 2);
    u16(font, tableCount * 16 - 64);
    uint32_t offset = 12 + 16 * tableCount;
    for (const Table& t : tables) {
        font.insert(font.end(), t.tag, t.tag + 4);
        u32(font, 0); // checksum, not checked by readers
        u32(font, offset);
        u32(font, static_cast<uint32_t>(t.data->size()));
        offset += static_cast<uint32_t>((t.data->size() + 3) / 4 * 4);
    }
    for (const Table& t : tables) {
        font.insert(font.end(), t.data->begin(), t.data->end());
        while (font.size() % 4 != 0) {
            font.push_back(0);
        }
    }
    return font;
}

} // namespace TinyFont
