#pragma once
// Everything one image-font descriptor file defines: named layers of glyphs cut from images,
// per-character rectangles, offsets, advance widths, kerning and draw order, a character map
// for 8-bit codes and a default point size. The descriptor is read with the descriptor
// language; this class executes its font commands and shows each error of the file in a
// message box that names the file, the line and the failing command.
//
// The data is shared by reference count between an image font and its duplicates: it is
// made with new and a count of 0, and deletes itself when Release takes the count from 1
// to 0; it cannot be destroyed any other way.
//
// Input is untrusted: the layers, character blocks, kerning rows and tags one descriptor
// may build are bounded together (kMaxFootprint), and a command that would pass the bound
// fails with "Font Data Too Large".
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/descriptor/DescParserW.h"
#include "framework/fonts/FontLayer.h"

namespace Ruba {

class MessageBoxHost;
class RubaImage;

class FontData : public DescParserW {
public:
    static constexpr size_t kMaxFootprint = size_t(64) << 20;

    FontData();

    // Shows the message in a box (when there is an application) and returns false.
    bool Error(const std::u16string& message) override;
    // Executes one font command.
    bool HandleCommand(const ListDataElement& command) override;

    // Reads the descriptor file once. False (and nothing read) when the data is already
    // loaded; otherwise true, whether or not the file read without error (see IsLoaded).
    // Boxes are shown through the application; null shows none.
    bool Load(MessageBoxHost* application, const std::string& path);
    // The same with the file's bytes already in memory; the path still names the file in
    // messages and is the folder its images are found in.
    bool LoadBytes(MessageBoxHost* application, const std::string& path, const uint8_t* bytes, size_t count);

    void AddRef();
    // When the count goes from 1 to 0 the data deletes itself.
    void Release();

    // The layer registered under the token's name (any letter case). A list fails without a
    // message; an unknown name shows "Undefined Layer".
    bool FindLayer(const DataElement& value, FontLayer*& layer);

    bool IsLoaded() const { return loaded_; }
    int GetRefCount() const { return refCount_; }
    int GetDefaultPointSize() const { return defaultPointSize_; }
    // Entry i replaces the 8-bit character code i before any glyph lookup.
    const std::array<uint8_t, 256>& GetCharMap() const { return charMap_; }
    // Layers in creation order.
    const std::vector<std::unique_ptr<FontLayer>>& GetLayers() const { return layers_; }
    // The layer registered under the name (any letter case), or null.
    const FontLayer* GetLayer(const std::u16string& name) const;
    // The image loaded for the joined path, or null.
    const RubaImage* GetImage(const std::string& joinedPath) const;
    size_t GetImageCount() const { return images_.size(); }
    const std::string& GetDescriptorPath() const { return path_; }
    // Bytes of layers, blocks, kerning rows and tags built so far.
    size_t GetFootprint() const { return footprint_; }

protected:
    ~FontData() override;

private:
    using Handler = bool (FontData::*)(const ListDataElement&);
    struct Command {
        const char16_t* name;
        size_t count;
        Handler handler;
    };
    static const Command kCommands[];

    bool BeginLoad(MessageBoxHost* application, const std::string& path);
    bool Reserve(size_t bytes);

    // Argument readers: each reports "Invalid Paramater Type" when the value does not fit.
    bool ReadName(const DataElement& value, std::u16string& out);
    bool ReadLayer(const DataElement& value, FontLayer*& out);
    bool ReadInt(const DataElement& value, int& out);
    bool ReadText(const DataElement& value, std::u16string& out);
    bool ReadTexts(const DataElement& value, std::vector<std::u16string>& out);
    bool ReadInts(const DataElement& value, std::vector<int>& out);
    bool ReadReals(const DataElement& value, std::vector<double>& out);
    bool ReadList(const DataElement& value, ListDataElement& out);
    // The character data for a one-character text, its block made when missing; null when
    // the text is not one character (or the size bound is met, which has been reported).
    CharData* CharFor(FontLayer& layer, const std::u16string& text, bool& failed);
    bool AddLayer(const std::u16string& name, std::unique_ptr<FontLayer> layer);
    bool ReadColor(const DataElement& value, Color& out);
    bool SetLayerInt(const ListDataElement& command, int FontLayer::*field);

    bool Define(const ListDataElement& command);
    bool CreateHorzSpanRectList(const ListDataElement& command);
    bool SetDefaultPointSize(const ListDataElement& command);
    bool SetCharMap(const ListDataElement& command);
    bool CreateLayer(const ListDataElement& command);
    bool CreateLayerFrom(const ListDataElement& command);
    bool LayerRequireTags(const ListDataElement& command);
    bool LayerExcludeTags(const ListDataElement& command);
    bool LayerPointRange(const ListDataElement& command);
    bool LayerSetPointSize(const ListDataElement& command);
    bool LayerSetImage(const ListDataElement& command);
    bool LayerSetDrawMode(const ListDataElement& command);
    bool LayerSetColorMult(const ListDataElement& command);
    bool LayerSetColorAdd(const ListDataElement& command);
    bool LayerSetAscent(const ListDataElement& command);
    bool LayerSetAscentPadding(const ListDataElement& command);
    bool LayerSetLineSpacingOffset(const ListDataElement& command);
    bool LayerSetOffset(const ListDataElement& command);
    bool LayerSetCharWidths(const ListDataElement& command);
    bool LayerSetSpacing(const ListDataElement& command);
    bool LayerSetImageMap(const ListDataElement& command);
    bool LayerSetCharOffsets(const ListDataElement& command);
    bool LayerSetKerningPairs(const ListDataElement& command);
    bool LayerSetBaseOrder(const ListDataElement& command);
    bool LayerSetCharOrders(const ListDataElement& command);
    bool AddTags(const ListDataElement& command, bool required);
    // Per character: a field set from an int list (widths, orders).
    bool SetCharInts(const ListDataElement& command, int CharData::*field);

    bool loaded_ = false;
    int refCount_ = 0;
    MessageBoxHost* application_ = nullptr;
    int defaultPointSize_ = 0;
    std::array<uint8_t, 256> charMap_{};
    std::map<std::string, std::unique_ptr<RubaImage>> images_;
    std::vector<std::unique_ptr<FontLayer>> layers_;
    std::map<std::u16string, FontLayer*> layerTable_;
    std::string path_;
    std::string errorPrefix_;
    size_t footprint_ = 0;
};

} // namespace Ruba
