#pragma once
// One character of one font layer: where its glyph lies in the layer image, how it is
// offset and how far it advances, its draw order and its kerning against following
// characters.
#include <array>
#include <cstdint>
#include <memory>

namespace Ruba {

class CharData {
public:
    // Signed kerning values for the 256 following characters that share one high byte.
    using KerningRow = std::array<int8_t, 256>;

    CharData() = default;
    CharData(const CharData& other);
    CharData& operator=(const CharData& other);
    virtual ~CharData();

    // The row for following characters with this high byte, or null while none is set.
    const KerningRow* GetKerningRow(int highByte) const;
    // The row, made zero-filled when missing. Returns whether a row was made.
    bool EnsureKerningRow(int highByte);
    KerningRow* GetKerningRow(int highByte);
    // Kerning before the following character; 0 when its row is missing.
    int GetKerning(char16_t next) const;
    // Bytes a copy of this character's kerning rows takes.
    size_t KerningFootprint() const;

    int imageX = 0;
    int imageY = 0;
    int imageWidth = 0;
    int imageHeight = 0;
    int offsetX = 0;
    int offsetY = 0;
    int width = 0;
    int order = 0;

private:
    using RowTable = std::array<std::unique_ptr<KerningRow>, 256>;
    // Made with the first row: most characters have no kerning at all.
    std::unique_ptr<RowTable> kerning_;
};

} // namespace Ruba
