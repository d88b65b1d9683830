/*
 * Stands in for a picture wherever a RubaImage is expected: loads succeed without reading, pixel
 * and texture requests give null, and the grid stays at one cel. The flag is plain state that
 * nothing here acts on.
 */
#include "framework/image/RubaMovie.h"

namespace Ruba {

int RubaMovie::GetRowCount() {
    return 1;
}

int RubaMovie::GetColumnCount() {
    return 1;
}

ZGraphic* RubaMovie::GetTexture() {
    return nullptr;
}

bool RubaMovie::LoadFromFileNarrow(const std::string&, bool) {
    return true;
}

bool RubaMovie::LoadFromFile(const std::u16string&, bool) {
    return true;
}

uint32_t* RubaMovie::GetBits() {
    return nullptr;
}

void RubaMovie::SetBits(const uint32_t*, int, int) {}

void RubaMovie::SetPurgeBits(bool) {}

void RubaMovie::FlagBitsChanged() {}

// Passes 1 on to the base class, so its stored grid agrees with GetRowCount.
void RubaMovie::SetRowCount(int) {
    RubaImage::SetRowCount(1);
}

void RubaMovie::SetColumnCount(int) {
    RubaImage::SetColumnCount(1);
}

void RubaMovie::DeleteMovie() {
    // The movie must not be touched after this call.
    delete this;
}

void RubaMovie::EmptyMovieHook() {}

bool RubaMovie::GetMovieFlag() {
    return movieFlag_;
}

void RubaMovie::SetMovieFlag() {
    movieFlag_ = true;
}

void RubaMovie::ClearMovieFlag() {
    movieFlag_ = false;
}

} // namespace Ruba
