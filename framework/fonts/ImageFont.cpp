/*
 * Selects layers of shared font data for a point size, scale and tag set, turns them into active
 * layers, and measures text with them. PrepareLayers walks the data's layers in order;
 * makeActiveLayer refuses those that do not apply, sets up the glyph rectangles and picture of the
 * others and merges their metrics into the font's. Changing the size, scale or tags just clears
 * prepared_, and the next measurement rebuilds layers and metrics through EnsurePrepared. Active
 * layers point into the font data, so the font holds a reference to it for as long as they exist.
 */
#include "framework/fonts/ImageFont.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/image/ZImage.h"
#include "framework/descriptor/DataElement.h"
#include "framework/fonts/FontData.h"
#include "framework/fonts/FontLayer.h"
#include "framework/fonts/ImageFontMath.h"
#include "framework/image/RubaImage.h"
#include "framework/util/Debug.h"
#include "framework/util/StringUtils.h"

namespace Ruba {

namespace {

// The font's tags are stored in this form and contains compares exactly, so a layer's tags match
// only if they are in upper case too.
std::u16string tagText(const std::string& tag) {
    return ToUpperCaseW(ToWide(tag));
}

bool contains(const std::vector<std::u16string>& list, const std::u16string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Copies the glyph at source (clamped to the picture) into the packed pixels at (x, 0),
// resampled to width x height. Pixels are in the engine-image layout. The glyphs are written
// into the picture's own pixels rather than drawn through a context on it: fresh pixel bits
// are no render target, so such draws would never arrive; the pixels also outlive a device
// reset and go with a copy of the font.
void copyGlyph(const uint32_t* picture, int pictureWidth, int pictureHeight, IntRect source, uint32_t* packed,
               int packedWidth, int x, int width, int height) {
    const int left = std::max(source.x, 0), top = std::max(source.y, 0);
    // The sum is made in 64 bits so that a large x plus width cannot wrap before it is limited to
    // the picture. A glyph at x -3 with width 10 keeps columns 0 to 6, and those 7 columns are
    // then stretched over the whole target width.
    const int right =
        static_cast<int>(std::min<long long>(static_cast<long long>(source.x) + source.width, pictureWidth));
    const int bottom = static_cast<int>(
        std::min<long long>(static_cast<long long>(source.y) + source.height, pictureHeight));
    if (right <= left || bottom <= top || width <= 0 || height <= 0)
        return;
    const int w = right - left, h = bottom - top;
    auto pixels = std::make_unique<uint32_t[]>(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int row = 0; row < h; ++row)
        std::copy_n(picture + static_cast<size_t>(top + row) * static_cast<size_t>(pictureWidth) + left, w,
                    pixels.get() + static_cast<size_t>(row) * static_cast<size_t>(w));
    ZImage glyph;
    glyph.setPixels(w, h, true, std::move(pixels));
    glyph.resize(width, height);
    // Only as much as the resized picture really holds is read, and never more than the glyph's
    // cell. Rows step by the glyph's own width on one side and by packedWidth on the other.
    const int copyWidth = std::min(width, glyph.getWidth());
    const int copyHeight = std::min(height, glyph.getHeight());
    for (int row = 0; row < copyHeight; ++row)
        std::copy_n(glyph.getPixels() + static_cast<size_t>(row) * static_cast<size_t>(glyph.getWidth()),
                    copyWidth, packed + static_cast<size_t>(row) * static_cast<size_t>(packedWidth) + x);
}

// The layer's placements, advances and orders at the factor, block by block.
void scaleGlyphs(ActiveFontLayer& active, const FontLayer& layer) {
    const double f = active.factor;
    for (int block = 0; block < 256; ++block) {
        const FontLayer::Block* chars = layer.GetBlock(block);
        if (chars == nullptr)
            continue;
        ActiveFontLayer::GlyphBlock& glyphs = active.MakeGlyphs(block);
        for (size_t c = 0; c < 256; ++c) {
            const CharData& data = (*chars)[c];
            ActiveFontLayer::Glyph& glyph = glyphs[c];
            // The offsets are added as doubles, so two large ints cannot overflow before the
            // factor is applied.
            glyph.offsetX = TruncInt((static_cast<double>(data.offsetX) + layer.offsetX) * f);
            // The distance from the baseline up to the glyph's top: ascent 20 with offsets 4 and 1
            // at factor 2 gives 30.
            glyph.rise = TruncInt(
                (static_cast<double>(layer.ascent) - data.offsetY - static_cast<double>(layer.offsetY)) * f);
            glyph.advance = TruncInt(data.width * f);
            glyph.spacing = TruncInt(static_cast<double>(layer.spacing) * f);
            const long long order = static_cast<long long>(data.order) + layer.baseOrder;
            // Order 0 falls in the middle bucket, 128. Sums below -128 share bucket 0 and sums
            // above 127 share bucket 255, so differences beyond those ends are lost.
            glyph.bucket = static_cast<int>(std::clamp<long long>(order + 128, 0, 255));
            // This points at the font data's own record, not a copy, so the data must outlive the
            // active layer.
            glyph.kerning = data.KerningFootprint() > 0 ? &data : nullptr;
        }
    }
}

} // namespace

ImageFont::ImageFont(MessageBoxHost* application, const std::string& descriptorPath)
    : data_(new FontData()), charMap_(&data_->GetCharMap()) {
    // The data starts with a count of 0, so this takes the font's own reference; the destructor
    // gives it back.
    data_->AddRef();
    data_->Load(application, descriptorPath);
    // Load returns true even when the file had errors, so IsLoaded is what tells whether there is
    // anything to use.
    if (!data_->IsLoaded())
        DebugTrace("Image font: %s did not load; the font draws nothing", descriptorPath.c_str());
    pointSize_ = data_->GetDefaultPointSize();
    // Virtual, but called from a constructor, so this class's version runs even when a derived
    // class overrides it.
    PrepareLayers();
    prepared_ = true;
}

// The data must not be null: the initializer already reads its character map.
ImageFont::ImageFont(FontData* data) : data_(data), charMap_(&data->GetCharMap()) {
    data_->AddRef();
    pointSize_ = data_->GetDefaultPointSize();
    PrepareLayers();
    prepared_ = true;
}

ImageFont::ImageFont(const ImageFont& other)
    : Font(other), data_(other.data_), charMap_(other.charMap_), pointSize_(other.pointSize_),
      tags_(other.tags_), prepared_(other.prepared_), scale_(other.scale_) {
    data_->AddRef();
    // An unprepared source may hold layers for old settings, so they are not copied; the copy
    // takes over the cleared flag and builds its own when first measured.
    if (other.prepared_) {
        for (const auto& layer : other.layers_)
            layers_.push_back(std::make_unique<ActiveFontLayer>(*layer));
    }
}

ImageFont::~ImageFont() {
    // Members are destroyed only after this body, and Release may delete the data the active
    // layers point into, so they have to go first.
    layers_.clear();
    data_->Release();
}

Font* ImageFont::Duplicate() {
    return new ImageFont(*this);
}

// Returns null before touching the metrics or the flag, so a refused layer leaves no trace. The
// flag stays true until one layer has been accepted.
std::unique_ptr<ActiveFontLayer> ImageFont::makeActiveLayer(const FontLayer& layer, bool& first) {
    // With a range of 10 to 20, sizes 9 and 21 are refused; a maximum of -1 means no upper limit.
    if (pointSize_ < layer.minPointSize || (pointSize_ > layer.maxPointSize && layer.maxPointSize != -1))
        return nullptr;
    // Each required tag must be set on the font, while a single excluded tag is enough to refuse
    // the layer.
    for (const std::u16string& tag : layer.requiredTags)
        if (!contains(tags_, tag))
            return nullptr;
    for (const std::u16string& tag : tags_)
        if (contains(layer.excludedTags, tag))
            return nullptr;

    auto active = std::make_unique<ActiveFontLayer>(&layer);
    // A layer drawn for size 12 in a font of size 18 at scale 2 gets factor 3. A layer with size 0
    // follows the scale alone, whatever the font's point size.
    active->factor = layer.pointSize == 0
                         ? scale_
                         : static_cast<double>(pointSize_) * scale_ / static_cast<double>(layer.pointSize);
    // The ratio stays at one for unscaled layers, so the metrics further down use the same code in
    // both cases.
    double numerator = 1.0, denominator = 1.0;
    if (scale_ == 1.0 && (layer.pointSize == 0 || layer.pointSize == pointSize_)) {
        // The glyphs are used as they stand in the layer's own image.
        active->UseImage(layer.image);
        for (int block = 0; block < 256; ++block) {
            const FontLayer::Block* chars = layer.GetBlock(block);
            if (chars == nullptr)
                continue;
            ActiveFontLayer::RectBlock& rects = active->MakeBlock(block);
            for (size_t c = 0; c < 256; ++c) {
                const CharData& data = (*chars)[c];
                rects[c] = IntRect(data.imageX, data.imageY, data.imageWidth, data.imageHeight);
            }
        }
    } else {
        numerator = layer.pointSize == 0 ? scale_ : static_cast<double>(pointSize_) * scale_;
        denominator = layer.pointSize == 0 ? 1.0 : static_cast<double>(layer.pointSize);
        // The glyphs are packed in one row; each is followed by one empty column, and one
        // empty row lies below them all, because a glyph of odd size is drawn one texel
        // wider (or taller) to keep it on whole pixels.
        long long x = 0;
        int tallest = 0;
        for (int block = 0; block < 256; ++block) {
            const FontLayer::Block* chars = layer.GetBlock(block);
            if (chars == nullptr)
                continue;
            ActiveFontLayer::RectBlock& rects = active->MakeBlock(block);
            for (size_t c = 0; c < 256; ++c) {
                const CharData& data = (*chars)[c];
                const int width = std::clamp(ScaledInt(data.imageWidth, numerator, denominator), 0,
                                             static_cast<int>(kMaxPreparedSide));
                const int height = std::clamp(ScaledInt(data.imageHeight, numerator, denominator), 0,
                                              static_cast<int>(kMaxPreparedSide));
                // The position is capped at the largest int to keep the cast valid; a row that
                // long fails the size check below, so nothing is packed at a capped position.
                rects[c] = IntRect(static_cast<int>(std::min<long long>(x, std::numeric_limits<int>::max())),
                                   0, width, height);
                // Empty glyphs take no column: widths 5, 0 and 7 start at 0, 6 and 6, and the row
                // ends at 14.
                if (width > 0)
                    x = std::min<long long>(x + width + 1, std::numeric_limits<int>::max());
                tallest = std::max(tallest, height);
            }
        }
        auto image = std::make_unique<RubaImage>();
        const long long packedWidth = x, packedHeight = tallest > 0 ? tallest + 1 : 0;
        // Both limits matter: a row 16384 wide may be at most 1024 high, including the empty row.
        if (packedWidth > kMaxPreparedSide || packedHeight > kMaxPreparedSide ||
            packedWidth * packedHeight > kMaxPreparedPixels) {
            // The layer stays active with an image that has no pixels, so it still counts in text
            // widths and in the font's metrics.
            DebugTrace("Image font: the glyphs of a layer scaled to %lld x %lld are too large to draw",
                       packedWidth, packedHeight);
        } else {
            const int w = static_cast<int>(packedWidth), h = static_cast<int>(packedHeight);
            image->CreateBits(w, h);
            uint32_t* picture = layer.image != nullptr ? layer.image->GetBits() : nullptr;
            if (picture != nullptr && w > 0 && h > 0) {
                // Filled with zeros so that the gap columns and the bottom row stay empty.
                // copyGlyph does not check its target, so the picture must have the size worked
                // out from these same rectangles.
                std::vector<uint32_t> packed(static_cast<size_t>(w) * static_cast<size_t>(h), 0u);
                const int pictureWidth = layer.image->GetWidth(), pictureHeight = layer.image->GetHeight();
                for (int block = 0; block < 256; ++block) {
                    const FontLayer::Block* chars = layer.GetBlock(block);
                    if (chars == nullptr)
                        continue;
                    // Not checked for null, because the first pass made a block for each one the
                    // layer has.
                    const ActiveFontLayer::RectBlock& rects = *active->GetBlock(block);
                    for (size_t c = 0; c < 256; ++c) {
                        const CharData& data = (*chars)[c];
                        copyGlyph(picture, pictureWidth, pictureHeight,
                                  IntRect(data.imageX, data.imageY, data.imageWidth, data.imageHeight),
                                  packed.data(), w, rects[c].x, rects[c].width, rects[c].height);
                    }
                }
                image->SetBits(packed.data(), w, h);
                // Kept, so that copies of the font can copy the picture.
                image->SetPurgeBits(false);
            }
        }
        active->OwnImage(std::move(image));
    }

    // Placements and advances are needed on both paths, since the code above sets only pictures
    // and rectangles.
    scaleGlyphs(*active, layer);

    const int ascent = ScaledInt(layer.ascent, numerator, denominator);
    const int height = ScaledInt(layer.height, numerator, denominator);
    const int padding = ScaledInt(layer.ascentPadding, numerator, denominator);
    const int offset = ScaledInt(layer.lineSpacingOffset, numerator, denominator);
    mAscent = std::max(mAscent, ascent);
    mHeight = std::max(mHeight, height);
    // Padding takes the smallest value and line spacing the largest, so the first layer has to set
    // them outright. Against the reset value of 0, a padding of 4 would be lost to the minimum,
    // and offsets of -3 and -1 would give 0 instead of -1.
    mAscentPadding = first ? padding : std::min(mAscentPadding, padding);
    mLineSpacingOffset = first ? offset : std::max(mLineSpacingOffset, offset);
    first = false;
    return active;
}

void ImageFont::PrepareLayers() {
    if (!data_->IsLoaded())
        return;
    // makeActiveLayer only merges into the metrics, so they are reset here; otherwise a font made
    // smaller would keep the larger ascent and height.
    layers_.clear();
    mAscent = mAscentPadding = mHeight = mLineSpacingOffset = 0;
    bool first = true;
    for (const auto& layer : data_->GetLayers()) {
        if (auto active = makeActiveLayer(*layer, first))
            layers_.push_back(std::move(active));
    }
}

void ImageFont::EnsurePrepared() {
    if (prepared_)
        return;
    PrepareLayers();
    prepared_ = true;
}

// Layers are stacked on one another, so the widest one decides, and a negative advance counts as
// 0. With a previous character, advances 10 and 7 with spacings of -4 and 0 give max(6, 7) = 7.
int ImageFont::CharWidthKern(char16_t character, char16_t previous) {
    EnsurePrepared();
    // Both codes are mapped before any lookup, so spacing and kerning are found by the mapped
    // codes.
    const char16_t c = mapped(character);
    const char16_t p = previous != 0 ? mapped(previous) : previous;
    int result = 0;
    for (const auto& active : layers_) {
        const ActiveFontLayer::GlyphBlock* glyphs = active->GetGlyphs(c >> 8);
        if (glyphs == nullptr)
            continue;
        int advance = (*glyphs)[c & 0xFF].advance;
        if (p != 0) {
            // If the layer has no block for the previous character, the plain advance is used.
            if (const ActiveFontLayer::GlyphBlock* before = active->GetGlyphs(p >> 8))
                advance = SaturatingAdd(advance, active->SpacingAfter((*before)[p & 0xFF], c));
        }
        result = std::max(result, advance);
    }
    return result;
}

int ImageFont::CharWidth(char16_t character) {
    return CharWidthKern(character, 0);
}

int ImageFont::StringWidth(const std::u16string& text) {
    int width = 0;
    // Zero stands for no previous character, so the first one gets no spacing. Each later one is
    // measured with the raw code before it, as CharWidthKern does the mapping.
    char16_t previous = 0;
    for (char16_t c : text) {
        width = SaturatingAdd(width, CharWidthKern(c, previous));
        previous = c;
    }
    return width;
}

void ImageFont::SetPointSize(int pointSize) {
    pointSize_ = pointSize;
    // The metrics still describe the old size until the layers are prepared again.
    prepared_ = false;
}

int ImageFont::GetPointSize() {
    return pointSize_;
}

void ImageFont::SetScale(double scale) {
    scale_ = scale;
    prepared_ = false;
}

int ImageFont::GetDefaultPointSize() {
    return data_->GetDefaultPointSize();
}

bool ImageFont::AddTag(const std::string& tag) {
    // Leaving early for a tag already present keeps the list free of duplicates, so RemoveTag
    // needs to erase just one entry, and avoids a needless rebuild.
    if (HasTag(tag))
        return false;
    tags_.push_back(tagText(tag));
    prepared_ = false;
    return true;
}

bool ImageFont::RemoveTag(const std::string& tag) {
    auto it = std::find(tags_.begin(), tags_.end(), tagText(tag));
    if (it == tags_.end())
        return false;
    tags_.erase(it);
    prepared_ = false;
    return true;
}

bool ImageFont::HasTag(const std::string& tag) {
    return contains(tags_, tagText(tag));
}

std::u16string ImageFont::GetDefineText(const std::string& name) {
    const DataElement* value = data_->LookupDefine(ToWide(name));
    // The caller cannot tell an undefined name from a define whose text is empty.
    return value != nullptr ? data_->DataToString(*value) : std::u16string();
}

} // namespace Ruba
