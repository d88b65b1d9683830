/*
 * Turns a font file into metrics and a text face, and measures text through that face.
 * OpenFontFile chooses the kind by extension: an xml descriptor is parsed into metrics, page
 * images and a glyph list for a bitmap face, and any other file goes to an outline face. A new
 * bitmap face is bare until LoadGlyphPages hands it the pages, the glyph table and the spacings,
 * so measuring goes through that method first. pagesLoaded_ records the hand-over and must be
 * false whenever a new face is put in. The bitmap face points into glyphArray_, so the array may
 * go only after the face is gone or has been given another table.
 */
#include "framework/fonts/RubaFont.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/text/ZText.h"
#include "engine/text/ZTextFace.h"
#include "engine/text/ZTrueText.h"
#include "framework/data/XMLParser.h"
#include "framework/image/ImageCache.h"
#include "framework/image/RubaImage.h"
#include "framework/image/SharedImageCacheHook.h"
#include "framework/util/Debug.h"
#include "framework/util/PathUtils.h"
#include "framework/util/StringUtils.h"

namespace Ruba {

namespace {

// A font file's measures are held at the ends of the int range: a height read as the largest int
// still gives a height, not an overflow.
int saturatedSum(int a, int b) {
    // The sum is formed in 64 bits, where two ints cannot overflow, and only then clamped.
    return static_cast<int>(std::clamp<long long>(
        static_cast<long long>(a) + b, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Cuts toward zero, so 14.9 gives 14. Converting a float outside the int range is undefined, hence
// the checks before the cast.
int saturatedInt(float value) {
    if (std::isnan(value))
        return 0;
    // The largest int has no exact float form, so the test uses 2^31, the first value that no
    // longer fits. At the lower end -2^31 itself still fits, which is why that test is strict.
    if (value >= 2147483648.0f)
        return std::numeric_limits<int>::max();
    if (value < -2147483648.0f)
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// The range from tab to carriage return also covers line feed, vertical tab and form feed.
bool isSpace(char16_t c) {
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

// A number as "%d" reads it: blanks, an optional sign and at least one digit; what follows
// is ignored. Values beyond the int range are held at its ends. False leaves out unchanged.
bool scanInt(const std::u16string& text, int& out) {
    size_t i = 0;
    while (i < text.size() && isSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    if (i >= text.size() || text[i] < u'0' || text[i] > u'9')
        return false;
    long long value = 0;
    // The cap of 2^40 is applied after every digit, so a long run of digits cannot overflow. It
    // lies well beyond the int range, so the clamp below still turns such a number into the
    // nearest end.
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = std::min<long long>(value * 10 + (text[i] - u'0'), 1LL << 40);
    value = negative ? -value : value;
    out = static_cast<int>(
        std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    return true;
}

// A number as "%f" reads it, decimal forms only: blanks, an optional sign, digits with an
// optional fraction and exponent; what follows is ignored. False leaves out unchanged.
bool scanFloat(const std::u16string& text, float& out) {
    size_t i = 0;
    while (i < text.size() && isSpace(text[i]))
        ++i;
    // Only signs, digits, a point and an exponent are copied here, all plain ASCII, so the casts
    // to char lose nothing.
    std::string number;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        number.push_back(static_cast<char>(text[i++]));
    // Set by digits on either side of the point, so ".5" and "5." are numbers and "." alone is
    // not.
    bool digits = false;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i, digits = true)
        number.push_back(static_cast<char>(text[i]));
    if (i < text.size() && text[i] == u'.') {
        number.push_back('.');
        for (++i; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i, digits = true)
            number.push_back(static_cast<char>(text[i]));
    }
    if (!digits)
        return false;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == u'-' || text[j] == u'+'))
            exponent.push_back(static_cast<char>(text[j++]));
        // The exponent counts only when a digit follows: "2e" and "2e+" both read as 2.
        if (j < text.size() && text[j] >= u'0' && text[j] <= u'9') {
            for (; j < text.size() && text[j] >= u'0' && text[j] <= u'9' && exponent.size() < 8; ++j)
                exponent.push_back(static_cast<char>(text[j]));
            number += exponent;
        }
    }
    const float value = std::strtof(number.c_str(), nullptr);
    // A number too large for a float comes back as infinity and is refused, so "1e99" leaves the
    // field at its earlier value.
    if (!std::isfinite(value))
        return false;
    out = value;
    return true;
}

// A rounded value as a C conversion chain would store it: held inside the int range, then
// cut to 16 bits.
int16_t toInt16(double rounded) {
    const double held = std::clamp(rounded, -2147483648.0, 2147483647.0);
    return static_cast<int16_t>(static_cast<int32_t>(held));
}

// The float attribute rounded down (floor) or up into a 16-bit field; a missing or unreadable
// attribute leaves the field as it is.
void readRounded(const XMLElement& element, const char16_t* name, bool up, int16_t& field) {
    auto it = element.attributes.find(name);
    float value = 0.0f;
    if (it == element.attributes.end() || !scanFloat(it->second, value))
        return;
    field = toInt16(up ? std::ceil(static_cast<double>(value)) : std::floor(static_cast<double>(value)));
}

// Rounded up, cut to 16 bits and widened again with its sign.
void readRounded32(const XMLElement& element, const char16_t* name, int32_t& field) {
    auto it = element.attributes.find(name);
    float value = 0.0f;
    if (it == element.attributes.end() || !scanFloat(it->second, value))
        return;
    field = toInt16(std::ceil(static_cast<double>(value)));
}

void readInt(const XMLElement& element, const char16_t* name, int& field) {
    auto it = element.attributes.find(name);
    if (it != element.attributes.end())
        scanInt(it->second, field);
}

// Builds one record from a Char element. Attributes that are missing or unreadable leave the
// record's defaults, and only the first UTF-16 unit of the code is used.
ZGlyphRecord readGlyph(const XMLElement& element) {
    ZGlyphRecord g;
    auto code = element.attributes.find(u"code");
    if (code != element.attributes.end() && !code->second.empty())
        g.codePoint = code->second[0];
    // The left and top edges round down and the right and bottom edges up, so the rectangle covers
    // every texel it touches: 3.4 to 10.2 becomes 3 to 11.
    readRounded(element, u"sx1", false, g.x1);
    readRounded(element, u"sy1", false, g.y1);
    readRounded(element, u"sx2", true, g.x2);
    readRounded(element, u"sy2", true, g.y2);
    readRounded(element, u"advance", true, g.advance);
    int page = 0;
    readInt(element, u"graphic_id", page);
    g.page = page;
    // x_offset is stored as extra advance, while y_offset goes to the vertical offset.
    readRounded32(element, u"x_offset", g.extraAdvance);
    readRounded32(element, u"y_offset", g.yOffset);
    return g;
}

bool isEnd(const XMLElement& element, const char16_t* name) {
    return element.type == XMLElement::kEnd && element.value == name;
}

} // namespace

RubaFont::RubaFont() = default;

// The result of opening is dropped. After a descriptor that could not be read, the sign of failure
// is that GetFace() returns null.
RubaFont::RubaFont(const std::u16string& path) {
    (void)OpenFontFile(path);
}

RubaFont::RubaFont(const RubaFont& other)
    : kerning_(other.kerning_), path_(other.path_), name_(other.name_), style_(other.style_),
      size_(other.size_), ascent_(other.ascent_), descent_(other.descent_), lineGap_(other.lineGap_),
      height_(other.height_), lineSpacing_(other.lineSpacing_) {
    if (dynamic_cast<ZText*>(other.face_.get()) != nullptr) {
        for (int i = 0; i < kPageCount; ++i)
            pages_[static_cast<size_t>(i)] = other.pages_[static_cast<size_t>(i)];
        glyphs_ = other.glyphs_;
        // The new face is bare and pagesLoaded_ keeps its initial false, so the copy's first
        // LoadGlyphPages builds a glyph table of its own. The two fonts never share glyphArray_.
        face_ = std::make_unique<ZText>();
    } else {
        // The file is opened anew at the face's own default height; the size field is copied
        // with the metrics and reaches the face only through SetTrueTypeHeight.
        (void)OpenFontFile(other.path_);
    }
}

RubaFont::~RubaFont() {
    // The face reads the glyph array: it goes first.
    face_.reset();
    glyphArray_.reset();
    // The face was handed textures from these pages, so they are released after it.
    releasePages();
}

void RubaFont::releasePages() {
    for (SharedImageHandle& page : pages_)
        page.Release();
}

void RubaFont::Reset() {
    ascent_ = descent_ = lineGap_ = height_ = lineSpacing_ = kerning_ = 0;
    size_ = 12;
    // The face goes before the array its glyph table points into.
    face_.reset();
    glyphArray_.reset();
    pagesLoaded_ = false;
}

// Reads the file element by element into the fields, the pages and the glyph list. It creates no
// face; OpenFontFile does that once this has succeeded. An attribute that is absent leaves its
// field as it was.
bool RubaFont::ReadFontDescriptor(const std::u16string& path) {
    XMLParser parser;
    if (!parser.OpenFile(path))
        return false;
    XMLElement element;
    // A file without any element is accepted unless the parser reports a failure. This comes
    // before the glyph list is cleared, so the old list is still there in that case.
    if (!parser.NextElement(element))
        return !parser.HasFailed();
    glyphs_.clear();
    const std::u16string folder = ExtractFolderPathW(path, true);
    do {
        // In a do-while loop, continue goes to the condition, which reads the next element, so
        // skipping an element still moves on.
        if (element.type != XMLElement::kStart)
            continue;
        if (element.value == u"QuarnFont") {
            auto ascent = element.attributes.find(u"ascent");
            if (ascent != element.attributes.end()) {
                int value = ascent_;
                scanInt(ascent->second, value);
                // Two is added to the ascent, so 14 is stored as 16. A value within two of the
                // largest int is kept as it is, since the sum would overflow.
                ascent_ = value > std::numeric_limits<int>::max() - 2 ? value : value + 2;
            }
            readInt(element, u"descent", descent_);
            readInt(element, u"kerning", kerning_);
            readInt(element, u"size", size_);
            readInt(element, u"height", height_);
            auto style = element.attributes.find(u"style");
            if (style != element.attributes.end())
                style_ = style->second;
            auto name = element.attributes.find(u"name");
            if (name != element.attributes.end())
                name_ = name->second;
            // What is left of the height after descent and the raised ascent: height 24, descent 4
            // and ascent 16 leave 4. It has to follow the reads above, and it may be negative.
            lineGap_ = static_cast<int>(
                std::clamp<long long>(static_cast<long long>(height_) - descent_ - ascent_,
                                      std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        } else if (element.value == u"ImagePlanes") {
            // Reads on in the same parser up to the closing tag or the end of the file, after
            // which the outer loop continues behind the section.
            while (parser.NextElement(element) && !isEnd(element, u"ImagePlanes")) {
                if (element.type != XMLElement::kStart || element.value != u"Plane")
                    continue;
                int id = -1;
                auto idText = element.attributes.find(u"id");
                auto pagePath = element.attributes.find(u"path");
                // The id indexes pages_, so only 0 to 7 pass. A plane with a bad id or without a
                // path is skipped and does not fail the font.
                if (idText == element.attributes.end() || !scanInt(idText->second, id) || id < 0 ||
                    id >= kPageCount || pagePath == element.attributes.end())
                    continue;
                ImageCache* cache = GetSharedImageCache();
                // Without a shared cache the plane is passed over, and its page is left as it was.
                if (cache == nullptr)
                    continue;
                SharedImageHandle& page = pages_[static_cast<size_t>(id)];
                // Lets go of the image held so far, so that a repeated id takes the later plane
                // and the null tests below see only the new load.
                page.Release();
                // The path is tried as written first and then relative to the descriptor's own
                // folder.
                cache->GetOrLoad(page, pagePath->second, u"", true);
                if (page.Get() == nullptr)
                    cache->GetOrLoad(page, folder + pagePath->second, u"", true);
                if (page.Get() == nullptr) {
                    DebugTrace("Font Loading Error: Could not load Glyph Page: %s",
                               ToNarrow(pagePath->second).c_str());
                    // One page that cannot be found fails the whole descriptor. Pages loaded
                    // before it stay in their handles until releasePages() or a later load into
                    // the same slot.
                    return false;
                }
            }
        } else if (element.value == u"FontTable") {
            while (parser.NextElement(element) && !isEnd(element, u"FontTable")) {
                // Glyphs are kept in file order, which matters later because a record without a
                // code ends the table given to the face.
                if (element.type == XMLElement::kStart && element.value == u"Char")
                    glyphs_.push_back(readGlyph(element));
            }
        }
    } while (parser.NextElement(element));
    return true;
}

bool RubaFont::OpenFontFileNarrow(const std::string& path) {
    return OpenFontFile(ToWide(path));
}

// Drops the old face and pages before trying the new file, so a failed open does not bring the
// earlier font back. The path is stored in either case.
bool RubaFont::OpenFontFile(const std::u16string& path) {
    face_.reset();
    releasePages();
    path_ = path;
    // The face made below has received nothing yet, so the hand-over must run again.
    pagesLoaded_ = false;
    if (ToLowerCaseW(GetFileExtension(path)) != u"xml") {
        face_ = std::make_unique<ZTrueText>(ToNarrow(path).c_str());
        return true;
    }
    if (!ReadFontDescriptor(path))
        return false;
    face_ = std::make_unique<ZText>();
    return true;
}

bool RubaFont::AcceptNames(const std::string&, const std::string&) {
    return false;
}

// For a bitmap font or a font without a face nothing changes, not even the stored size.
void RubaFont::SetTrueTypeHeight(int pixels) {
    auto* outline = dynamic_cast<ZTrueText*>(face_.get());
    if (outline == nullptr)
        return;
    size_ = pixels;
    outline->setPixelHeight(pixels);
}

int RubaFont::GetGlyphData() {
    return ascent_;
}

int RubaFont::GetLineGap() {
    return lineGap_;
}

int RubaFont::GetDescentValue() {
    return descent_;
}

int RubaFont::GetAscent() {
    if (!face_)
        return height_;
    return std::max(height_, face_->getHeightPix());
}

int RubaFont::GetPageValue() {
    return kerning_;
}

void RubaFont::SetPageValue(int kerning) {
    kerning_ = kerning;
    // Before the hand-over the value is only stored, and LoadGlyphPages passes it on later. Once
    // that has happened, a bitmap face has to be told here.
    if (auto* bitmap = dynamic_cast<ZText*>(face_.get()); bitmap != nullptr && pagesLoaded_) {
        for (int i = 0; i < kPageCount; ++i)
            bitmap->setPageSpacing(i, static_cast<float>(kerning));
    }
}

int RubaFont::GetDescent() {
    if (dynamic_cast<ZTrueText*>(face_.get()) == nullptr)
        return lineSpacing_;
    // An outline face has a line spacing of its own, and the larger of the two is used. Other
    // fonts return the stored value alone.
    return saturatedInt(std::max(static_cast<float>(lineSpacing_), face_->getLineSpacing()));
}

// Takes the larger of the font's own height plus spacing and the face's height plus spacing. With
// a stored height of 20, no stored spacing and a face of 18 + 4, own is 20 and the result is 22.
int RubaFont::GetHeight() {
    const int own = saturatedSum(GetAscent(), lineSpacing_);
    if (!face_)
        return own;
    const float faces = static_cast<float>(face_->getHeightPix()) + face_->getLineSpacing();
    return saturatedInt(std::max(static_cast<float>(own), faces));
}

int RubaFont::StringWidth(const std::u16string& text) {
    ZTextFace* face = LoadGlyphPages();
    if (face == nullptr)
        return -1;
    // The width is cut toward zero here, while CharWidth rounds a measured width up: 10.6 gives 10
    // here and 11 there.
    return static_cast<int>(face->getStringWidth(text.c_str(), 0.0f, 1.0f, ZTextFace::kEncodingUtf16));
}

int RubaFont::CharWidth(char16_t character) {
    ZTextFace* face = LoadGlyphPages();
    if (face == nullptr)
        return -1;
    // For a bitmap font the advance comes straight from the glyph table, already rounded up when
    // it was read. The scan stops at the closing record, and the first of several records for one
    // character wins. A character not in the table is measured by the face below.
    if (dynamic_cast<ZText*>(face) != nullptr && glyphArray_) {
        for (const ZGlyphRecord* g = glyphArray_.get(); g->codePoint != 0; ++g) {
            if (g->codePoint == character)
                return g->advance;
        }
    }
    // Measured as a one-character string, like the text it stands in.
    const char16_t text[2] = {character, 0};
    return static_cast<int>(std::ceil(face->getStringWidth(text, 0.0f, 1.0f, ZTextFace::kEncodingUtf16)));
}

int RubaFont::GetPageValueFor(int, int) {
    return kerning_;
}

std::u16string RubaFont::GetFontName() {
    return name_;
}

std::u16string RubaFont::GetStyle() {
    return style_;
}

int RubaFont::GetPixelHeight() {
    return size_;
}

void RubaFont::SetPixelHeight(int pixels) {
    size_ = pixels;
}

void RubaFont::EmptyHook(int, int, int, int, int, int) {}

RubaFont* RubaFont::Duplicate() {
    // The caller owns the returned font and must delete it.
    return new RubaFont(*this);
}

RubaImage* RubaFont::GetPageImage(int page) const {
    if (page < 0 || page >= kPageCount)
        return nullptr;
    return pages_[static_cast<size_t>(page)].Get();
}

// Replaces glyphArray_, which destroys the array held there. LoadGlyphPages therefore moves the
// old one aside before calling this.
void RubaFont::buildGlyphArray() {
    // One record more than the list, so the closing record fits even when every glyph has a code.
    auto array = std::make_unique<ZGlyphRecord[]>(glyphs_.size() + 1);
    size_t count = 0;
    for (const ZGlyphRecord& glyph : glyphs_) {
        // The table goes to the face as the descriptor lists it: a glyph without a code is a
        // closing record, and the face reads nothing after it. A rectangle reaching past its
        // page stays as written: the page's texture addressing decides what is drawn there.
        if (glyph.codePoint == 0)
            break;
        array[count++] = glyph;
    }
    // Readers find the end of the table by its zero code, as CharWidth does. If the second of
    // three glyphs has no code, the array holds the first glyph and this record.
    array[count] = ZGlyphRecord{};
    glyphArray_ = std::move(array);
}

// Does its work once per face; later calls just return the face. Changes to the glyph list after
// that do not reach the face until pagesLoaded_ is false again.
ZTextFace* RubaFont::LoadGlyphPages() {
    if (pagesLoaded_)
        return face_.get();
    // Set for any kind of font: an outline face needs no hand-over, and without a face the result
    // is null. OpenFontFile clears it for the next face.
    pagesLoaded_ = true;
    auto* bitmap = dynamic_cast<ZText*>(face_.get());
    if (bitmap == nullptr)
        return face_.get();
    for (int i = 0; i < kPageCount; ++i) {
        // Slots without an image are skipped, so the face is given textures only for pages that
        // were loaded.
        if (RubaImage* image = GetPageImage(i))
            bitmap->setPageGraphic(image->GetTexture(), i);
    }
    // The face keeps a pointer to the table: the old one goes only after the new one is in.
    std::unique_ptr<ZGlyphRecord[]> old = std::move(glyphArray_);
    buildGlyphArray();
    bitmap->setGlyphTable(glyphArray_.get());
    old.reset();
    // The kerning is one value for the whole font, so every page gets the same spacing, including
    // pages without an image.
    for (int i = 0; i < kPageCount; ++i)
        bitmap->setPageSpacing(i, static_cast<float>(kerning_));
    bitmap->setLineSpacing(static_cast<float>(lineSpacing_));
    return face_.get();
}

} // namespace Ruba
