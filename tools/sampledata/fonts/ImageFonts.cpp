/*
 * Renders each font of the table into PNG glyph pages and writes the text descriptor that says
 * where every glyph sits. For one font, the characters are rendered and packed into cells, the
 * cells are painted, and the same cells then supply the descriptor's lists. The main, outline and
 * shadow pages share one cell layout, so a single set of rectangles fits them all. The padding has
 * to be known before packing, because outline and shadow spill out of the glyph into it.
 */
#include "sampledata/fonts/ImageFonts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "sampledata/art/ArtOutput.h"
#include "sampledata/raster/Canvas.h"
#include "sampledata/raster/TextSetter.h"

namespace sampledata {

namespace {

struct Cell {
    char16_t c;
    TextSetter::Glyph glyph;
    int x = 0, y = 0, w = 0, h = 0; // the rectangle on the pages, padding included
};

// One character as a descriptor text: quoted so that the descriptor language takes it
// literally (the apostrophe in double quotes, the double quote in single quotes, the
// backslash escaped).
std::u16string Quoted(char16_t c) {
    if (c == u'\'')
        return u"\"'\"";
    if (c == u'"')
        return u"'\"'";
    if (c == u'\\')
        return u"'\\\\'";
    return std::u16string(u"'") + c + u"'";
}

// Widens byte by byte without decoding, so the input must be plain ASCII.
std::u16string Ascii(const std::string& s) {
    return std::u16string(s.begin(), s.end());
}

std::u16string Number(int v) {
    return Ascii(std::to_string(v));
}

std::u16string Real(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%.3f", static_cast<double>(v));
    return Ascii(buffer);
}

// A list written over several lines, eight to sixteen items each.
std::u16string List(const std::vector<std::u16string>& items, size_t perLine) {
    // With perLine 8, items 8, 16 and so on start a new indented line. An empty list gives "()";
    // perLine is a divisor and must not be 0.
    std::u16string out = u"(";
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            out += (i % perLine == 0) ? u",\n    " : u", ";
        out += items[i];
    }
    return out + u")";
}

// The low byte goes first, so the euro sign U+20AC becomes AC 20. Text must come with bare line
// feeds: the carriage return is added here, and one already present would be doubled.
std::string Utf16File(const std::u16string& text) {
    std::string bytes = "\xFF\xFE";
    for (char16_t c : text) {
        if (c == u'\n') {
            bytes.push_back('\r');
            bytes.push_back('\0');
        }
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    return bytes;
}

void MakeFont(OutputFolder& out, const ImageFontSpec& spec) {
    const TextSetter setter(LiberationFont(spec.fontFile), spec.pixelSize);
    // A font that cannot be opened is reported and skipped before any of its files is written; the
    // loop in MakeImageFonts goes on with the next.
    if (!setter.Ok()) {
        out.Fail("cannot open " + LiberationFont(spec.fontFile) + " (package fonts-liberation)");
        return;
    }
    const int blurReach = spec.shadowBlur > 0 ? static_cast<int>(std::ceil(spec.shadowBlur * 1.8f)) : 0;
    // Free space on each side of a glyph. For digits_font: outline 2, blur reach ceil(2.0 x 1.8) =
    // 4, shadow offset 2, plus 1 makes 9. The blur reach must not fall below the margin
    // Mask::Blurred adds (3 here), or the shadow would run into the neighbouring cell.
    const int pad = spec.outline + blurReach + std::max(std::abs(spec.shadowDx), std::abs(spec.shadowDy)) + 1;
    const int pageWidth = spec.pixelSize > 24 ? 1024 : 512;

    // Place the glyphs in rows.
    std::vector<Cell> cells;
    int x = 0, y = 0, rowHeight = 0;
    for (char16_t c : ImageFontCharacters()) {
        // The two spaces are kept even without a glyph, since the descriptor still needs their
        // advance widths. Other characters the font lacks are left out of all the lists.
        if (c != u' ' && c != 0xA0 && !setter.HasGlyph(c))
            continue;
        Cell cell;
        cell.c = c;
        cell.glyph = setter.Render(c);
        // A blank glyph counts as one pixel, so its rectangle on the page has a real size even
        // before padding.
        cell.w = std::max(cell.glyph.width, 1) + 2 * pad;
        cell.h = std::max(cell.glyph.height, 1) + 2 * pad;
        if (x + cell.w > pageWidth) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        cell.x = x;
        cell.y = y;
        x += cell.w;
        rowHeight = std::max(rowHeight, cell.h);
        cells.push_back(std::move(cell));
    }
    // Rounds the height up to a multiple of 4: 130 becomes 132, and 132 stays.
    const int pageHeight = (y + rowHeight + 3) / 4 * 4;

    // The pages: coverage in white; the outline page the grown coverage; the shadow page
    // the grown coverage softened.
    Canvas main(pageWidth, pageHeight), outline(pageWidth, pageHeight), shadow(pageWidth, pageHeight);
    const Color white{1, 1, 1, 1};
    for (const Cell& cell : cells) {
        const TextSetter::Glyph& g = cell.glyph;
        // The mask starts pad pixels inside the cell, which leaves the room that the outline and
        // blur grow into.
        Mask mask(cell.x + pad, cell.y + pad, g.width, g.height);
        for (int gy = 0; gy < g.height; ++gy)
            for (int gx = 0; gx < g.width; ++gx)
                mask.Ref(gx, gy) =
                    static_cast<float>(g.coverage[static_cast<size_t>(gy) * g.width + gx]) / 255.0f;
        main.Fill(mask, white);
        // The shadow is made from the outlined shape, so it also reaches out from under the
        // outline. Its offset is not drawn into the page but given in the descriptor.
        const Mask grown = spec.outline > 0 ? mask.Dilated(spec.outline) : mask;
        if (spec.outline > 0)
            outline.Fill(grown, white);
        if (spec.shadowBlur > 0)
            shadow.Fill(grown.Blurred(spec.shadowBlur), white);
    }
    const std::string base = "fonts/" + spec.name;
    WritePng(out, base + ".png", main);
    if (spec.outline > 0)
        WritePng(out, base + "_outline.png", outline);
    if (spec.shadowBlur > 0)
        WritePng(out, base + "_shadow.png", shadow);

    // The descriptor.
    std::vector<std::u16string> chars, rects, offsets, widths;
    // The four lists run parallel: entry n of each belongs to the same character, so they must be
    // filled together and in the same order.
    for (const Cell& cell : cells) {
        chars.push_back(Quoted(cell.c));
        rects.push_back(u"(" + Number(cell.x) + u", " + Number(cell.y) + u", " + Number(cell.w) + u", " +
                        Number(cell.h) + u")");
        // The rectangle includes the padding, so the offset steps back by pad to put the glyph
        // itself in place. With ascent 20, top 15 and pad 9 the vertical offset is 20 - 15 - 9 =
        // -4.
        offsets.push_back(u"(" + Number(cell.glyph.left - pad) + u", " +
                          Number(setter.Ascent() - cell.glyph.top - pad) + u")");
        widths.push_back(Number(cell.glyph.advance));
    }
    std::vector<std::u16string> pairs, kerning;
    for (const Cell& a : cells)
        for (const Cell& b : cells) {
            if (a.c > 127 || b.c > 127 || a.c == u' ' || b.c == u' ')
                continue;
            const int k = setter.Kerning(a.c, b.c);
            // Pairs are written raw between single quotes, without the escaping that Quoted does,
            // so quotes and the backslash cannot take part. Zero kerning is left out to keep the
            // list short.
            if (k == 0 || a.c == u'\'' || a.c == u'"' || a.c == u'\\' || b.c == u'\'' || b.c == u'"' ||
                b.c == u'\\')
                continue;
            pairs.push_back(std::u16string(u"'") + a.c + b.c + u"'");
            kerning.push_back(Number(k));
        }

    std::u16string d;
    // Cuts the 10 letters of "Liberation" and the 4 of ".ttf" from the file name:
    // "LiberationSans-Bold.ttf" gives "Sans-Bold". A font file named otherwise would give a wrong
    // heading, and a name under 10 characters would throw.
    d += u"# " + Ascii(spec.name) + u": Liberation " +
         Ascii(spec.fontFile.substr(10, spec.fontFile.size() - 14)) + u", " + Number(spec.pixelSize) +
         u" pixels.\n";
    d += u"# Made by the sample-data tool (tools/sampledata); edit the tool, not this file.\n";
    d += u"# White glyphs on the main layer (the game tints them)";
    if (spec.outline > 0)
        d += u", a dark outline beneath";
    if (spec.shadowBlur > 0)
        d += u", a soft shadow beneath that";
    d += u".\n\n";
    d += u"SetDefaultPointSize " + Number(spec.pixelSize) + u";\n\n";
    d += u"Define Chars " + List(chars, 16) + u";\n\n";
    d += u"CreateLayer Main;\n";
    d += u"LayerSetImage Main '" + Ascii(spec.name) + u".png';\n";
    d += u"LayerSetAscent Main " + Number(setter.Ascent()) + u";\n";
    d += u"LayerSetAscentPadding Main 0;\n";
    // Only the line gap beyond ascent plus descent is written, and never a negative one.
    d += u"LayerSetLineSpacingOffset Main " +
         Number(std::max(0, setter.LineHeight() - setter.Ascent() - setter.Descent())) + u";\n";
    d += u"LayerSetImageMap Main Chars " + List(rects, 8) + u";\n\n";
    d += u"LayerSetCharOffsets Main Chars " + List(offsets, 12) + u";\n\n";
    d += u"LayerSetCharWidths Main Chars " + List(widths, 24) + u";\n";
    if (!pairs.empty()) {
        d += u"\nDefine Pairs " + List(pairs, 16) + u";\n";
        d += u"LayerSetKerningPairs Main Pairs " + List(kerning, 24) + u";\n";
    }
    if (spec.outline > 0) {
        // Only image, tint and order are written for this layer. The page is white, so the colour
        // multiplier alone makes it dark; order -1 places it between the shadow at -2 and the main
        // layer.
        d += u"\nCreateLayerFrom Outline Main;\n";
        d += u"LayerSetImage Outline '" + Ascii(spec.name) + u"_outline.png';\n";
        d += u"LayerSetColorMult Outline (0.120, 0.075, 0.040, 1);\n";
        d += u"LayerSetBaseOrder Outline -1;\n";
    }
    if (spec.shadowBlur > 0) {
        d += u"\nCreateLayerFrom Shadow Main;\n";
        d += u"LayerSetImage Shadow '" + Ascii(spec.name) + u"_shadow.png';\n";
        d += u"LayerSetColorMult Shadow (0, 0, 0, " + Real(spec.shadowAlpha) + u");\n";
        d += u"LayerSetOffset Shadow (" + Number(spec.shadowDx) + u", " + Number(spec.shadowDy) + u");\n";
        d += u"LayerSetBaseOrder Shadow -2;\n";
    }
    out.Write(base + ".txt", Utf16File(d));
}

} // namespace

const std::vector<ImageFontSpec>& GameImageFonts() {
    // Values follow the field order of ImageFontSpec. A blur of 0 drops the shadow layer, and the
    // offsets beside it are then 0 too, because they would still widen the padding.
    static const std::vector<ImageFontSpec> fonts = {
        {"simplefont", "LiberationSans-Bold.ttf", 16, 0, 1.6f, 1, 1, 0.85f},
        {"hint_font", "LiberationSans-Regular.ttf", 14, 0, 1.2f, 1, 1, 0.75f},
        {"digits_font", "LiberationSans-Bold.ttf", 22, 2, 2.0f, 2, 2, 0.5f},
        {"hudfont", "LiberationSans-Bold.ttf", 15, 1, 0, 0, 0, 0},
        {"mainmenufont", "LiberationSerif-Bold.ttf", 30, 2, 3.0f, 2, 3, 0.6f},
        {"dialog_font", "LiberationSerif-Regular.ttf", 19, 0, 0, 0, 0, 0},
        {"letterFont", "LiberationSerif-Italic.ttf", 20, 0, 0, 0, 0, 0},
        {"hud_headerFont", "LiberationSerif-Bold.ttf", 22, 2, 2.0f, 1, 2, 0.5f},
    };
    return fonts;
}

const std::u16string& ImageFontCharacters() {
    static const std::u16string chars = [] {
        // 95 ASCII characters, 96 from Latin-1 and 9 marks make 200. The gap from 127 to 159 holds
        // control codes. This order is also the packing order and the order of the descriptor
        // lists.
        std::u16string s;
        for (char16_t c = 32; c < 127; ++c)
            s += c;
        for (char16_t c = 160; c < 256; ++c)
            s += c;
        s += u"\u2013\u2014\u2018\u2019\u201C\u201D\u2022\u2026\u20AC";
        return s;
    }();
    return chars;
}

void MakeImageFonts(OutputFolder& out) {
    for (const ImageFontSpec& spec : GameImageFonts())
        MakeFont(out, spec);
}

} // namespace sampledata
