/*
 * Copies characters deeply and keeps their kerning in two levels: a table of 256 rows, picked by
 * the following character's high byte, with one signed value per low byte. Table and rows are made
 * only by EnsureKerningRow or by copying. Lookups therefore take a missing table or row as kerning
 * 0.
 */
#include "framework/fonts/CharData.h"

namespace Ruba {

CharData::CharData(const CharData& other) {
    *this = other;
}

CharData& CharData::operator=(const CharData& other) {
    // Without this test, self-assignment would free the rows below before they could be copied.
    if (this == &other)
        return *this;
    imageX = other.imageX;
    imageY = other.imageY;
    imageWidth = other.imageWidth;
    imageHeight = other.imageHeight;
    offsetX = other.offsetX;
    offsetY = other.offsetY;
    width = other.width;
    order = other.order;
    kerning_.reset();
    if (other.kerning_) {
        kerning_ = std::make_unique<RowTable>();
        for (size_t i = 0; i < other.kerning_->size(); ++i)
            if ((*other.kerning_)[i])
                (*kerning_)[i] = std::make_unique<KerningRow>(*(*other.kerning_)[i]);
    }
    return *this;
}

CharData::~CharData() = default;

const CharData::KerningRow* CharData::GetKerningRow(int highByte) const {
    if (!kerning_ || highByte < 0 || highByte > 255)
        return nullptr;
    return (*kerning_)[static_cast<size_t>(highByte)].get();
}

CharData::KerningRow* CharData::GetKerningRow(int highByte) {
    if (!kerning_ || highByte < 0 || highByte > 255)
        return nullptr;
    return (*kerning_)[static_cast<size_t>(highByte)].get();
}

bool CharData::EnsureKerningRow(int highByte) {
    if (highByte < 0 || highByte > 255)
        return false;
    if (!kerning_)
        kerning_ = std::make_unique<RowTable>();
    auto& row = (*kerning_)[static_cast<size_t>(highByte)];
    // False also covers a row that exists already, whose values are left alone.
    if (row)
        return false;
    row = std::make_unique<KerningRow>();
    row->fill(0);
    return true;
}

int CharData::GetKerning(char16_t next) const {
    // For U+0416 this takes row 4 and then entry 0x16.
    const KerningRow* row = GetKerningRow(next >> 8);
    return row ? (*row)[next & 0xFF] : 0;
}

size_t CharData::KerningFootprint() const {
    if (!kerning_)
        return 0;
    // The table of 256 pointers counts as soon as it exists, plus 256 bytes for each row made.
    size_t bytes = sizeof(RowTable);
    for (const auto& row : *kerning_)
        if (row)
            bytes += sizeof(KerningRow);
    return bytes;
}

} // namespace Ruba
