/*
 * Turns the commands of a font descriptor into layers, images and a character map. Load and
 * LoadBytes prepare the error text and path, then start the reading; HandleCommand finds a command
 * in kCommands, checks its size and calls the handler, which reads its arguments through the Read
 * helpers and mostly changes one layer found by name. Failures go through Error, which returns
 * false so that a handler can return its result directly. Layers, tags, character blocks and
 * kerning rows are charged to footprint_ through Reserve before they are made.
 */
#include "framework/fonts/FontData.h"

#include <climits>
#include <cmath>

#include "framework/fonts/MessageBoxHost.h"
#include "framework/image/ImageOperations.h"
#include "framework/image/RubaImage.h"
#include "framework/util/PathUtils.h"
#include "framework/util/StringUtils.h"

namespace Ruba {

namespace {

const char16_t kUnknownCommand[] = u"Unknown Command";
const char16_t kWrongCount[] = u"Invalid Number of Parameters";
const char16_t kInvalidType[] = u"Invalid Paramater Type";
const char16_t kSizeMismatch[] = u"List Size Mismatch";
const char16_t kUndefinedLayer[] = u"Undefined Layer";
const char16_t kLayerExists[] = u"Layer Already Exists";
const char16_t kImageFailed[] = u"Failed to Load Image";
const char16_t kNoImage[] = u"Layer image not set";
const char16_t kOutOfBounds[] = u"Image rectangle out of bounds";
const char16_t kTooLarge[] = u"Font Data Too Large";

// The box text is assembled in 8-bit buffers of this size, terminator included.
constexpr size_t kBoxBuffer = 256;

// Wide text to the 8-bit code page: characters up to U+00FF are kept, others become '?'.
// The text ends at its first NUL or when the buffer is full.
std::string ToBoxText(const std::u16string& text) {
    std::string out;
    for (char16_t c : text) {
        // One place stays free for the terminator, so at most 255 characters are kept.
        if (c == 0 || out.size() + 1 >= kBoxBuffer)
            break;
        out.push_back(c <= 0xFF ? static_cast<char>(c) : '?');
    }
    return out;
}

const std::u16string& TokenText(const DataElement& value) {
    // The cast is unchecked: callers must first have seen IsList() return false.
    return static_cast<const SingleDataElementW&>(value).GetText();
}

// Four integers from a list element of the image map, two from one of the offsets.
bool IntsOf(const DataElement& value, size_t count, std::vector<int>& out) {
    // Reports nothing itself, so that a caller can skip a bad entry, go on with the others and
    // raise one error at the end. After a false result the contents of out are not to be used.
    if (!value.IsList())
        return false;
    const auto& list = static_cast<const ListDataElement&>(value);
    if (list.Size() != count)
        return false;
    out.assign(count, 0);
    for (size_t i = 0; i < count; ++i) {
        if (list.At(i).IsList() || !StringToInt(TokenText(list.At(i)), out[i]))
            return false;
    }
    return true;
}

// A colour component in 0..1 to 0..255, truncated toward zero; values far outside the
// int range are held at its ends.
int ComponentOf(double value) {
    // For example, 0.5 gives 127.5 and so 127. Values above 1 are not held at 255: 2.0 gives 510.
    const double scaled = value * 255.0;
    // NaN would fail both range tests below and reach the cast, where converting it to int is
    // undefined.
    if (std::isnan(scaled))
        return 0;
    if (scaled >= double(INT_MAX))
        return INT_MAX;
    if (scaled <= double(INT_MIN))
        return INT_MIN;
    return static_cast<int>(scaled);
}

} // namespace

// Each entry holds the command's name, its exact number of elements and its handler. The count
// includes the name itself: LAYERSETOFFSET has 3, for the name, the layer and the offset. Names
// must be written in upper case here, because HandleCommand compares them with the upper-cased
// word.
const FontData::Command FontData::kCommands[] = {
    {u"DEFINE", 3, &FontData::Define},
    {u"CREATEHORZSPANRECTLIST", 4, &FontData::CreateHorzSpanRectList},
    {u"SETDEFAULTPOINTSIZE", 2, &FontData::SetDefaultPointSize},
    {u"SETCHARMAP", 3, &FontData::SetCharMap},
    {u"CREATELAYER", 2, &FontData::CreateLayer},
    {u"CREATELAYERFROM", 3, &FontData::CreateLayerFrom},
    {u"LAYERREQUIRETAGS", 3, &FontData::LayerRequireTags},
    {u"LAYEREXCLUDETAGS", 3, &FontData::LayerExcludeTags},
    {u"LAYERPOINTRANGE", 4, &FontData::LayerPointRange},
    {u"LAYERSETPOINTSIZE", 3, &FontData::LayerSetPointSize},
    {u"LAYERSETIMAGE", 3, &FontData::LayerSetImage},
    {u"LAYERSETDRAWMODE", 3, &FontData::LayerSetDrawMode},
    {u"LAYERSETCOLORMULT", 3, &FontData::LayerSetColorMult},
    {u"LAYERSETCOLORADD", 3, &FontData::LayerSetColorAdd},
    {u"LAYERSETASCENT", 3, &FontData::LayerSetAscent},
    {u"LAYERSETASCENTPADDING", 3, &FontData::LayerSetAscentPadding},
    {u"LAYERSETLINESPACINGOFFSET", 3, &FontData::LayerSetLineSpacingOffset},
    {u"LAYERSETOFFSET", 3, &FontData::LayerSetOffset},
    {u"LAYERSETCHARWIDTHS", 4, &FontData::LayerSetCharWidths},
    {u"LAYERSETSPACING", 3, &FontData::LayerSetSpacing},
    {u"LAYERSETIMAGEMAP", 4, &FontData::LayerSetImageMap},
    {u"LAYERSETCHAROFFSETS", 4, &FontData::LayerSetCharOffsets},
    {u"LAYERSETKERNINGPAIRS", 4, &FontData::LayerSetKerningPairs},
    {u"LAYERSETBASEORDER", 3, &FontData::LayerSetBaseOrder},
    {u"LAYERSETCHARORDERS", 4, &FontData::LayerSetCharOrders},
};

FontData::FontData() {
    // The map starts as the identity, so that characters SETCHARMAP does not mention stay as they
    // are.
    for (size_t i = 0; i < charMap_.size(); ++i)
        charMap_[i] = static_cast<uint8_t>(i);
}

FontData::~FontData() = default;

bool FontData::Error(const std::u16string& message) {
    // The base class hears of every error, while the message box needs an application to show it.
    DescParserW::Error(message);
    if (!application_)
        return false;
    std::string text = errorPrefix_ + ToBoxText(message);
    if (!commandText_.empty()) {
        text += " on Line ";
        text += FormatString("%d:\r\n\r\n", commandLine_);
        text += ToBoxText(commandText_);
    }
    application_->ShowMessageBox(ToWide(text), u"Message");
    return false;
}

bool FontData::BeginLoad(MessageBoxHost* application, const std::string& path) {
    // Once a read has succeeded, further loads are refused; after a failed one loaded_ is still
    // false and another may be tried.
    if (loaded_)
        return false;
    application_ = application;
    // Text left from an earlier attempt would make Error quote a command that has nothing to do
    // with this load.
    commandText_.clear();
    errorPrefix_ = "Font Descriptor Error in " + path + "\r\n";
    // Must be set before any command runs, since LayerSetImage looks for images in this path's
    // folder.
    path_ = path;
    return true;
}

bool FontData::Load(MessageBoxHost* application, const std::string& path) {
    if (!BeginLoad(application, path))
        return false;
    // The return value tells only that a read was attempted; whether it succeeded is kept in
    // loaded_.
    loaded_ = ReadDescriptorFile(path);
    return true;
}

bool FontData::LoadBytes(MessageBoxHost* application, const std::string& path, const uint8_t* bytes,
                         size_t count) {
    if (!BeginLoad(application, path))
        return false;
    // The bytes come from memory, but path still names the source in error messages and gives the
    // folder for images.
    loaded_ = ReadDescriptorBytes(bytes, count);
    return true;
}

void FontData::AddRef() {
    ++refCount_;
}

void FontData::Release() {
    // The last release deletes the object, so it must have been created with new, and a caller
    // must not touch it after giving up its own reference.
    if (--refCount_ == 0)
        delete this;
}

bool FontData::FindLayer(const DataElement& value, FontLayer*& layer) {
    layer = nullptr;
    // A list is refused without a message here, while an unknown name is reported; ReadLayer adds
    // its own message in both cases.
    if (value.IsList())
        return false;
    auto found = layerTable_.find(ToUpperCaseW(TokenText(value)));
    if (found == layerTable_.end())
        return Error(kUndefinedLayer);
    layer = found->second;
    return true;
}

const FontLayer* FontData::GetLayer(const std::u16string& name) const {
    // Layer names are stored in upper case, so the lookup has to convert too; this makes it
    // independent of case.
    auto found = layerTable_.find(ToUpperCaseW(name));
    return found == layerTable_.end() ? nullptr : found->second;
}

const RubaImage* FontData::GetImage(const std::string& joinedPath) const {
    auto found = images_.find(joinedPath);
    return found == images_.end() ? nullptr : found->second.get();
}

bool FontData::Reserve(size_t bytes) {
    // Comparing with the room left avoids a sum that could wrap around. The subtraction cannot
    // wrap as long as footprint_ stays within the maximum, which this test ensures for every
    // charge made here. With 10 bytes left, a request for 10 passes and one for 11 fails.
    if (bytes > kMaxFootprint - footprint_)
        return Error(kTooLarge);
    footprint_ += bytes;
    return true;
}

bool FontData::HandleCommand(const ListDataElement& command) {
    // The name must be a plain token; this test also makes the TokenText cast below valid.
    if (command.Empty() || command.At(0).IsList())
        return Error(kUnknownCommand);
    const std::u16string name = ToUpperCaseW(TokenText(command.At(0)));
    for (const Command& entry : kCommands) {
        if (name != entry.name)
            continue;
        // The handlers read At(1), At(2) and so on without checking the size, and At does not
        // check it either, so the count must match before the call.
        if (command.Size() != entry.count)
            return Error(kWrongCount);
        return (this->*entry.handler)(command);
    }
    return Error(kUnknownCommand);
}

// Argument readers.

bool FontData::ReadName(const DataElement& value, std::u16string& out) {
    if (value.IsList())
        return Error(kInvalidType);
    // The token's own text is used, without going through GetString as ReadText does.
    out = ToUpperCaseW(TokenText(value));
    return true;
}

bool FontData::ReadLayer(const DataElement& value, FontLayer*& out) {
    // An unknown layer thus gives two messages: the undefined-layer one from FindLayer, then this
    // one.
    if (!FindLayer(value, out))
        return Error(kInvalidType);
    return true;
}

bool FontData::ReadInt(const DataElement& value, int& out) {
    if (value.IsList() || !StringToInt(TokenText(value), out))
        return Error(kInvalidType);
    return true;
}

bool FontData::ReadText(const DataElement& value, std::u16string& out) {
    // Error returns false, so the right side both reports the problem and supplies the failing
    // result. The readers below use the same form.
    return GetString(value, out) || Error(kInvalidType);
}

bool FontData::ReadTexts(const DataElement& value, std::vector<std::u16string>& out) {
    return GetStringList(value, out) || Error(kInvalidType);
}

bool FontData::ReadInts(const DataElement& value, std::vector<int>& out) {
    return GetIntList(value, out) || Error(kInvalidType);
}

bool FontData::ReadReals(const DataElement& value, std::vector<double>& out) {
    return GetDoubleList(value, out) || Error(kInvalidType);
}

bool FontData::ReadList(const DataElement& value, ListDataElement& out) {
    return GetList(value, out) || Error(kInvalidType);
}

CharData* FontData::CharFor(FontLayer& layer, const std::u16string& text, bool& failed) {
    // A null result has two meanings, told apart by this flag. Set, it means that the memory limit
    // was reached and already reported, so the command must stop. Clear, it means that the text is
    // not exactly one UTF-16 unit, such as "AB" or an empty text, and the caller may skip the
    // entry.
    failed = false;
    if (text.size() != 1)
        return nullptr;
    const char16_t code = text[0];
    // A block covers the 256 characters sharing a high byte, so only the first of them is charged:
    // after U+0416, U+0417 costs nothing more.
    if (!layer.HasBlock(code >> 8)) {
        if (!Reserve(sizeof(FontLayer::Block))) {
            failed = true;
            return nullptr;
        }
        layer.EnsureBlock(code >> 8);
    }
    return layer.GetChar(code);
}

bool FontData::AddLayer(const std::u16string& name, std::unique_ptr<FontLayer> layer) {
    // Taken before the move empties the pointer. layers_ owns the layer and the table only refers
    // to it; the address stays valid when the vector grows, as the layer itself does not move.
    FontLayer* added = layer.get();
    layers_.push_back(std::move(layer));
    // The earlier layer keeps the name, so later commands go on reaching that one.
    if (layerTable_.count(name)) {
        // The new layer stays in the list under no name; reading goes on.
        Error(kLayerExists);
        return true;
    }
    layerTable_[name] = added;
    return true;
}

// The commands.

bool FontData::Define(const ListDataElement& command) {
    return DefineValue(command.At(1), command.At(2));
}

bool FontData::CreateHorzSpanRectList(const ListDataElement& command) {
    std::u16string name;
    std::vector<int> rect;
    std::vector<int> widths;
    if (!ReadName(command.At(1), name) || !ReadInts(command.At(2), rect))
        return false;
    // All four numbers are required, although the third is not used: each width in the list takes
    // its place.
    if (rect.size() != 4)
        return Error(kInvalidType);
    if (!ReadInts(command.At(3), widths))
        return false;
    // Summed in 64 bits so that large widths give their true positions.
    int64_t x = rect[0];
    auto list = std::make_unique<ListDataElement>();
    // Lays the rectangles side by side from the first x. A rect of (10, 5, 0, 20) with widths 8
    // and 6 gives (10, 5, 8, 20) and (18, 5, 6, 20).
    for (int width : widths) {
        auto element = std::make_unique<ListDataElement>();
        for (int64_t part : {x, int64_t(rect[1]), int64_t(width), int64_t(rect[3])})
            element->Append(std::make_unique<SingleDataElementW>(ToWide(std::to_string(part))));
        list->Append(std::move(element));
        x += width;
    }
    // The numbers are stored as text tokens in lists of four, the form that IntsOf reads for an
    // image map.
    return SetDefine(name, std::move(list));
}

bool FontData::SetDefaultPointSize(const ListDataElement& command) {
    return ReadInt(command.At(1), defaultPointSize_);
}

bool FontData::SetCharMap(const ListDataElement& command) {
    std::vector<std::u16string> from;
    std::vector<std::u16string> to;
    if (!ReadTexts(command.At(1), from) || !ReadTexts(command.At(2), to))
        return false;
    if (from.size() != to.size())
        return Error(kSizeMismatch);
    bool typeError = false;
    for (size_t i = 0; i < from.size(); ++i) {
        // A bad pair is skipped and the others still take effect; the single error after the loop
        // reports them together.
        if (from[i].size() != 1 || to[i].size() != 1) {
            typeError = true;
            continue;
        }
        // Only the low bytes are used: mapping "a" to "A" sets entry 0x61 to 0x41.
        charMap_[from[i][0] & 0xFF] = static_cast<uint8_t>(to[i][0] & 0xFF);
    }
    return !typeError || Error(kInvalidType);
}

bool FontData::CreateLayer(const ListDataElement& command) {
    std::u16string name;
    // The charge comes before the layer is made, so a refusal leaves no layer behind. The name's
    // characters are counted too.
    if (!ReadName(command.At(1), name) || !Reserve(sizeof(FontLayer) + name.size() * sizeof(char16_t)))
        return false;
    return AddLayer(name, std::make_unique<FontLayer>(this));
}

bool FontData::CreateLayerFrom(const ListDataElement& command) {
    std::u16string name;
    FontLayer* source = nullptr;
    if (!ReadName(command.At(1), name) || !ReadLayer(command.At(2), source))
        return false;
    // A copy is charged by what its source takes at this moment, not by the size of an empty
    // layer.
    if (!Reserve(source->Footprint() + name.size() * sizeof(char16_t)))
        return false;
    return AddLayer(name, std::make_unique<FontLayer>(*source));
}

bool FontData::AddTags(const ListDataElement& command, bool required) {
    FontLayer* layer = nullptr;
    std::vector<std::u16string> tags;
    if (!ReadLayer(command.At(1), layer) || !ReadTexts(command.At(2), tags))
        return false;
    auto& target = required ? layer->requiredTags : layer->excludedTags;
    // Tags are added to those the layer already has, in upper case. When the limit is reached
    // partway, the tags before that point stay.
    for (const std::u16string& tag : tags) {
        if (!Reserve(sizeof(tag) + tag.size() * sizeof(char16_t)))
            return false;
        target.push_back(ToUpperCaseW(tag));
    }
    return true;
}

bool FontData::LayerRequireTags(const ListDataElement& command) {
    return AddTags(command, true);
}

bool FontData::LayerExcludeTags(const ListDataElement& command) {
    return AddTags(command, false);
}

bool FontData::LayerPointRange(const ListDataElement& command) {
    FontLayer* layer = nullptr;
    int minimum = 0;
    int maximum = 0;
    // Both numbers are read into locals first, so a bad maximum does not leave the layer with only
    // a new minimum.
    if (!ReadLayer(command.At(1), layer) || !ReadInt(command.At(2), minimum) ||
        !ReadInt(command.At(3), maximum))
        return false;
    layer->minPointSize = minimum;
    layer->maxPointSize = maximum;
    return true;
}

// Shared by the commands that set one integer of a layer; the member pointer picks the field,
// which is written only after both arguments have been read.
bool FontData::SetLayerInt(const ListDataElement& command, int FontLayer::*field) {
    FontLayer* layer = nullptr;
    int value = 0;
    if (!ReadLayer(command.At(1), layer) || !ReadInt(command.At(2), value))
        return false;
    layer->*field = value;
    return true;
}

bool FontData::LayerSetPointSize(const ListDataElement& command) {
    return SetLayerInt(command, &FontLayer::pointSize);
}

bool FontData::LayerSetAscent(const ListDataElement& command) {
    return SetLayerInt(command, &FontLayer::ascent);
}

bool FontData::LayerSetAscentPadding(const ListDataElement& command) {
    return SetLayerInt(command, &FontLayer::ascentPadding);
}

bool FontData::LayerSetLineSpacingOffset(const ListDataElement& command) {
    return SetLayerInt(command, &FontLayer::lineSpacingOffset);
}

bool FontData::LayerSetSpacing(const ListDataElement& command) {
    return SetLayerInt(command, &FontLayer::spacing);
}

bool FontData::LayerSetBaseOrder(const ListDataElement& command) {
    return SetLayerInt(command, &FontLayer::baseOrder);
}

bool FontData::LayerSetImage(const ListDataElement& command) {
    FontLayer* layer = nullptr;
    std::u16string name;
    if (!ReadLayer(command.At(1), layer) || !ReadText(command.At(2), name))
        return false;
    // A name the 8-bit conversion cannot hold is empty: joined, it would name the folder
    // itself, and a file such as ".png" in it would be taken for the image.
    const std::string narrow = ToNarrow(name);
    if (narrow.empty())
        return Error(kImageFailed);
    const std::string joined = CombinePath(narrow, ExtractFolderPath(path_, false));
    // Images are kept by joined path, so layers naming the same file share one image and it is
    // loaded once. A failed load is not stored, so a later command naming that file tries again.
    auto found = images_.find(joined);
    if (found != images_.end()) {
        layer->image = found->second.get();
        return true;
    }
    std::unique_ptr<RubaImage> image(LoadImageFile(joined, true));
    if (!image)
        return Error(kImageFailed);
    // The layer only borrows the image; images_ owns it and must keep it for as long as the layer
    // uses it. The pointer has to be taken before the move on the next line.
    layer->image = image.get();
    images_[joined] = std::move(image);
    return true;
}

bool FontData::LayerSetDrawMode(const ListDataElement& command) {
    FontLayer* layer = nullptr;
    int mode = 0;
    if (!ReadLayer(command.At(1), layer) || !ReadInt(command.At(2), mode))
        return false;
    // Other values are refused before the layer is touched, which keeps its previous mode.
    if (mode != 0 && mode != 1)
        return Error(kInvalidType);
    layer->drawMode = mode;
    return true;
}

bool FontData::ReadColor(const DataElement& value, Color& out) {
    std::vector<double> components;
    if (!ReadReals(value, components))
        return false;
    if (components.size() != 4)
        return Error(kInvalidType);
    // Written only after every check, so a failed command leaves the layer's colour unchanged. The
    // components 1, 0.5, 0 and 1 become 255, 127, 0 and 255.
    out = Color(ComponentOf(components[0]), ComponentOf(components[1]), ComponentOf(components[2]),
                ComponentOf(components[3]));
    return true;
}

bool FontData::LayerSetColorMult(const ListDataElement& command) {
    FontLayer* layer = nullptr;
    // The order matters: layer is null until ReadLayer succeeds, and && keeps the second call from
    // using it before that.
    return ReadLayer(command.At(1), layer) && ReadColor(command.At(2), layer->colorMult);
}

bool FontData::LayerSetColorAdd(const ListDataElement& command) {
    FontLayer* layer = nullptr;
    return ReadLayer(command.At(1), layer) && ReadColor(command.At(2), layer->colorAdd);
}

bool FontData::LayerSetOffset(const ListDataElement& command) {
    FontLayer* layer = nullptr;
    std::vector<int> offset;
    if (!ReadLayer(command.At(1), layer) || !ReadInts(command.At(2), offset))
        return false;
    // Checked before either coordinate is written, so the offset changes as a whole or not at all.
    if (offset.size() != 2)
        return Error(kInvalidType);
    layer->offsetX = offset[0];
    layer->offsetY = offset[1];
    return true;
}

bool FontData::SetCharInts(const ListDataElement& command, int CharData::*field) {
    FontLayer* layer = nullptr;
    std::vector<std::u16string> chars;
    std::vector<int> values;
    if (!ReadLayer(command.At(1), layer) || !ReadTexts(command.At(2), chars) ||
        !ReadInts(command.At(3), values))
        return false;
    // Differing lengths are refused before anything is changed, since the two lists are matched by
    // position.
    if (chars.size() != values.size())
        return Error(kSizeMismatch);
    bool typeError = false;
    // With characters "A", "BC" and "D" and values 5, 6 and 7, "A" gets 5 and "D" gets 7, while
    // "BC" is skipped and causes one type error at the end.
    for (size_t i = 0; i < chars.size(); ++i) {
        bool failed = false;
        CharData* data = CharFor(*layer, chars[i], failed);
        // Reserve has already reported the limit, so the command ends without a second message.
        // Values set before this point remain.
        if (failed)
            return false;
        if (!data) {
            typeError = true;
            continue;
        }
        data->*field = values[i];
    }
    return !typeError || Error(kInvalidType);
}

bool FontData::LayerSetCharWidths(const ListDataElement& command) {
    return SetCharInts(command, &CharData::width);
}

bool FontData::LayerSetCharOrders(const ListDataElement& command) {
    return SetCharInts(command, &CharData::order);
}

bool FontData::LayerSetImageMap(const ListDataElement& command) {
    FontLayer* layer = nullptr;
    std::vector<std::u16string> chars;
    ListDataElement rects;
    if (!ReadLayer(command.At(1), layer) || !ReadTexts(command.At(2), chars) ||
        !ReadList(command.At(3), rects))
        return false;
    if (chars.size() != rects.Size())
        return Error(kSizeMismatch);
    // The rectangles are checked against the image's size, so a descriptor must give LAYERSETIMAGE
    // before LAYERSETIMAGEMAP for the same layer.
    if (!layer->image)
        return Error(kNoImage);
    // A rectangle may reach the image's edge but not pass it: in a 64-pixel-wide image, x 60 with
    // width 4 is accepted and width 5 is not.
    const int64_t width = layer->image->GetWidth();
    const int64_t height = layer->image->GetHeight();
    bool typeError = false;
    std::vector<int> rect;
    for (size_t i = 0; i < chars.size(); ++i) {
        // Testing the length here means that CharFor cannot return null for a text of the wrong
        // size, so the code below needs to check only failed.
        if (chars[i].size() != 1 || !IntsOf(rects.At(i), 4, rect)) {
            typeError = true;
            continue;
        }
        // In 64 bits: x + w must not wrap around to pass the test.
        if (rect[0] < 0 || rect[1] < 0 || int64_t(rect[0]) + rect[2] > width ||
            int64_t(rect[1]) + rect[3] > height)
            return Error(kOutOfBounds);
        bool failed = false;
        CharData* data = CharFor(*layer, chars[i], failed);
        if (failed)
            return false;
        data->imageX = rect[0];
        data->imageY = rect[1];
        data->imageWidth = rect[2];
        data->imageHeight = rect[3];
    }
    // Done once after the loop, and before a type error is reported, because the valid entries
    // have changed their rectangles even when others were skipped.
    layer->RecomputeHeight();
    return !typeError || Error(kInvalidType);
}

bool FontData::LayerSetCharOffsets(const ListDataElement& command) {
    FontLayer* layer = nullptr;
    std::vector<std::u16string> chars;
    ListDataElement offsets;
    if (!ReadLayer(command.At(1), layer) || !ReadTexts(command.At(2), chars) ||
        !ReadList(command.At(3), offsets))
        return false;
    if (chars.size() != offsets.Size())
        return Error(kSizeMismatch);
    bool typeError = false;
    std::vector<int> offset;
    for (size_t i = 0; i < chars.size(); ++i) {
        // Each offset must be a list of exactly two integers. A malformed one is passed over
        // without creating a block for its character.
        if (chars[i].size() != 1 || !IntsOf(offsets.At(i), 2, offset)) {
            typeError = true;
            continue;
        }
        bool failed = false;
        CharData* data = CharFor(*layer, chars[i], failed);
        if (failed)
            return false;
        data->offsetX = offset[0];
        data->offsetY = offset[1];
    }
    return !typeError || Error(kInvalidType);
}

bool FontData::LayerSetKerningPairs(const ListDataElement& command) {
    FontLayer* layer = nullptr;
    std::vector<std::u16string> pairs;
    std::vector<int> values;
    if (!ReadLayer(command.At(1), layer) || !ReadTexts(command.At(2), pairs) ||
        !ReadInts(command.At(3), values))
        return false;
    if (pairs.size() != values.size())
        return Error(kSizeMismatch);
    bool typeError = false;
    for (size_t i = 0; i < pairs.size(); ++i) {
        // A pair is a text of two UTF-16 units: the character that carries the kerning, then the
        // one that follows it.
        if (pairs[i].size() != 2) {
            typeError = true;
            continue;
        }
        const char16_t first = pairs[i][0];
        const char16_t second = pairs[i][1];
        // Looked up with GetChar and not CharFor, so a kerning pair never creates a character
        // block; the layer must have it from an earlier command.
        CharData* data = layer->GetChar(first);
        // A first character the layer has no block for ends the command, as a success.
        if (!data)
            return true;
        if (!data->GetKerningRow(second >> 8)) {
            // The first row also brings the table of 256 row pointers, which is charged once. With
            // 8-byte pointers that makes 2048 + 256 = 2304 bytes for the first row and 256 for
            // each later one.
            const size_t table = data->KerningFootprint() == 0 ? 256 * sizeof(void*) : 0;
            if (!Reserve(table + sizeof(CharData::KerningRow)))
                return false;
            // The row starts filled with zeros, so the other followers keep kerning 0. For "AV"
            // with -2, row 0 of "A" gets -2 at entry 0x56. Only the low 8 bits of a value are
            // stored, which preserves -128 to 127.
            data->EnsureKerningRow(second >> 8);
        }
        (*data->GetKerningRow(second >> 8))[second & 0xFF] = static_cast<int8_t>(values[i] & 0xFF);
    }
    return !typeError || Error(kInvalidType);
}

} // namespace Ruba
