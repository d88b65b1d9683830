/*
 * Holds the pixels of one image and the facts derived from them. The converted copy behind
 * sampleView, opaque and uniform each remember the version_ they were worked out from, so their
 * pass over the pixels is repeated only after a change. opaque and uniform read through
 * sampleView, which spares them from knowing the format. paint and paintDepth, like direct writes
 * through row, leave the version alone: until touch is called, later queries may answer from old
 * results.
 */
#include "platform/raster/RasterImage.h"

#include "platform/raster/RasterFormat.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace Platform::Raster {

namespace {
constexpr size_t kAlign = 64;
// Atomic so that images made on different threads get different serials; only uniqueness matters,
// so relaxed order is enough.
std::atomic<uint64_t> gNextSerial{1};
} // namespace

// Sizes below 1 become 1 and an unknown format gets 4 bytes per pixel, so there is always a row to
// point at. Ten 4-byte pixels take 40 bytes, padded to 64 + 32 = 96.
RasterImage::RasterImage(uint32_t format, int width, int height)
    : format_(format), width_(std::max(width, 1)), height_(std::max(height, 1)),
      serial_(gNextSerial.fetch_add(1, std::memory_order_relaxed)) {
    bpp_ = Platform::Raster::bytesPerPixel(format);
    if (bpp_ == 0)
        bpp_ = 4;
    // Row padding: rounded up to 32 bytes plus 32 more, so a row computed from the width
    // instead of the pitch lands visibly in the wrong place.
    pitch_ = ((width_ * bpp_ + 31) / 32) * 32 + 32;
    // The fresh storage comes zeroed: the image starts all zero without a second pass.
    renew();
}

void RasterImage::renew() {
    std::vector<uint8_t> fresh(byteSize() + kAlign);
    storage_.swap(fresh);
    auto address = reinterpret_cast<uintptr_t>(storage_.data());
    // Moves up to the next multiple of 64 within the spare bytes: an address 16 past one moves by
    // 48, and the outer remainder turns a full 64 into 0. The old storage is freed on return, so
    // pointers into it must be fetched again.
    data_ = storage_.data() + ((kAlign - (address % kAlign)) % kAlign);
    touch();
}

uint32_t RasterImage::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0;
    return readArgb(format_, row(y) + x * bpp_);
}

void RasterImage::setPixel(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    writeArgb(format_, row(y) + x * bpp_, argb);
    touch();
}

float RasterImage::depth(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || !isDepthFormat(format_))
        return 0.0f;
    float z;
    std::memcpy(&z, row(y) + x * 4, 4);
    return z;
}

void RasterImage::fill(int x0, int y0, int x1, int y1, uint32_t argb) {
    paint(x0, y0, x1, y1, argb);
    touch();
}

void RasterImage::fillDepth(int x0, int y0, int x1, int y1, float z) {
    paintDepth(x0, y0, x1, y1, z);
    touch();
}

void RasterImage::paint(int x0, int y0, int x1, int y1, uint32_t argb) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width_);
    y1 = std::min(y1, height_);
    if (x0 >= x1 || y0 >= y1 || !isColorFormat(format_))
        return;
    uint8_t sample[4] = {};
    writeArgb(format_, sample, argb);
    for (int y = y0; y < y1; ++y) {
        uint8_t* p = row(y) + x0 * bpp_;
        // Rows start at multiples of 32 bytes, so whole words can be filled here; 2- and 3-byte
        // pixels are copied one by one.
        if (bpp_ == 4) {
            uint32_t v;
            std::memcpy(&v, sample, 4);
            auto* p32 = reinterpret_cast<uint32_t*>(p);
            std::fill(p32, p32 + (x1 - x0), v);
        } else {
            for (int x = x0; x < x1; ++x, p += bpp_)
                std::memcpy(p, sample, bpp_);
        }
    }
}

// z is stored as given, without clamping to 0..1.
void RasterImage::paintDepth(int x0, int y0, int x1, int y1, float z) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width_);
    y1 = std::min(y1, height_);
    if (x0 >= x1 || y0 >= y1 || !isDepthFormat(format_))
        return;
    for (int y = y0; y < y1; ++y) {
        auto* p = reinterpret_cast<float*>(row(y)) + x0;
        std::fill(p, p + (x1 - x0), z);
    }
}

SampleView RasterImage::sampleView() {
    SampleView view;
    view.source = this;
    view.width = width_;
    view.height = height_;
    if (format_ == kFormatA8R8G8B8 || format_ == kFormatX8R8G8B8) {
        view.pixels = reinterpret_cast<const uint32_t*>(data_);
        view.pitch = pitch_ / 4;
        view.alphaOr = format_ == kFormatX8R8G8B8 ? 0xFF000000u : 0;
        return view;
    }
    // The copy is packed without row padding, hence the pitch of width_ below. alphaOr stays 0,
    // since readArgb has already set alpha for formats without it.
    if (shadowVersion_ != version_) {
        shadow_.resize(static_cast<size_t>(width_) * height_);
        for (int y = 0; y < height_; ++y) {
            const uint8_t* src = row(y);
            uint32_t* dst = shadow_.data() + static_cast<size_t>(y) * width_;
            for (int x = 0; x < width_; ++x)
                dst[x] = readArgb(format_, src + x * bpp_);
        }
        shadowVersion_ = version_;
    }
    view.pixels = shadow_.data();
    view.pitch = width_;
    return view;
}

bool RasterImage::opaque() {
    if (opaqueVersion_ == version_)
        return opaque_;
    const SampleView view = sampleView();
    uint32_t all = view.alphaOr;
    if (all != 0xFF000000u && view.pixels != nullptr) {
        all = 0xFF000000u;
        for (int y = 0; y < height_ && all == 0xFF000000u; ++y) {
            const uint32_t* p = view.pixels + static_cast<size_t>(y) * view.pitch;
            // Setting the low 24 bits lets only alpha clear bits in all; the scan ends after the
            // first row that is not opaque.
            for (int x = 0; x < width_; ++x)
                all &= p[x] | 0x00FFFFFFu;
            all &= 0xFF000000u;
        }
    }
    opaque_ = all == 0xFF000000u;
    opaqueVersion_ = version_;
    return opaque_;
}

bool RasterImage::uniform() {
    if (uniformVersion_ == version_)
        return uniform_;
    const SampleView view = sampleView();
    bool same = view.pixels != nullptr && width_ > 0 && height_ > 0;
    if (same) {
        // Compared with alphaOr applied, so a byte that sampling ignores, such as the top one of
        // kFormatX8R8G8B8, cannot make two pixels differ.
        const uint32_t first = view.pixels[0] | view.alphaOr;
        for (int y = 0; y < height_ && same; ++y) {
            const uint32_t* p = view.pixels + static_cast<size_t>(y) * view.pitch;
            for (int x = 0; x < width_ && same; ++x)
                same = (p[x] | view.alphaOr) == first;
        }
    }
    uniform_ = same;
    uniformVersion_ = version_;
    return uniform_;
}

} // namespace Platform::Raster
