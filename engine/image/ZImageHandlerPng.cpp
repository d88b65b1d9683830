/*
 * Converts PNG data in memory to pixels and back through libpng. Files that ZPngCgbi recognises
 * are first rewritten as standard PNG; then decodePng reads either kind, asking the library for
 * four bytes a pixel, and corrects colours for the rewritten ones. Library state is kept in a heap
 * object for each call. An error reported by the library goes through onError to the recovery
 * point, where the method returns false and the destructor frees the state.
 */
#include "engine/image/ZImageHandlerPng.h"

#include "engine/image/ZByteOutput.h"
#include "engine/image/ZImage.h"
#include "engine/image/ZImageLimits.h"
#include "engine/image/ZPngCgbi.h"
#include "engine/system/DebugTrace.h"

#include <png.h>

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstring>
#include <new>
#include <string>
#include <vector>

// Rows are read and written straight from the pixel array, whose bytes are R, G, B, A in
// memory only on a little-endian machine.
static_assert(std::endian::native == std::endian::little);

namespace {

constexpr uint64_t kDeflateMostExpansion = 1032;

struct ReadSource {
    const unsigned char* data;
    size_t size;
    size_t position;
};

// The position never passes size, so the subtraction cannot wrap. A request for more than is left
// copies the rest and then raises an error, which does not return here.
void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<ReadSource*>(png_get_io_ptr(png));
    size_t available = source->size - source->position;
    size_t count = std::min(available, static_cast<size_t>(length));
    std::memcpy(out, source->data + source->position, count);
    source->position += count;
    if (count < length)
        png_error(png, "Read Error");
}

// The library requires that an error handler does not return, hence the jump to the point set by
// setjmp.
void onError(png_structp png, png_const_charp message) {
    DebugTrace("PNG: library error: %s", message);
    png_longjmp(png, 1);
}

// Warnings are traced and the work goes on.
void onWarning(png_structp, png_const_charp message) {
    DebugTrace("PNG: library warning: %s", message);
}

void writeToMemory(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<ZByteOutput*>(png_get_io_ptr(png));
    out->append(data, length);
}

// Everything a decode allocates, freed on any way out including the recovery point.
// Kept on the heap: locals changed after the recovery point would be unreliable after a jump.
struct PngDecodeState {
    // Kept in the state because the library holds a pointer to it for as long as it reads.
    ReadSource source{nullptr, 0, 0};
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::unique_ptr<uint32_t[]> pixels;
    // Points into pixels, one entry a row.
    std::vector<png_bytep> rows;
    ~PngDecodeState() {
        // The info struct is missing if its creation failed, and the read struct must be freed all
        // the same.
        if (png)
            png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
};

// With cgbi set, the samples are taken as blue, green, red with colour already multiplied by
// alpha, and are converted after reading.
bool decodePng(const unsigned char* data, size_t size, bool cgbi, ZImage& image) {
    auto owner = std::make_unique<PngDecodeState>();
    PngDecodeState& state = *owner;
    state.source = ReadSource{data, size, 0};
    state.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    if (!state.png) {
        DebugTrace("PNG: z_png_create_read_struct failed to initialize for decoding");
        return false;
    }
    state.info = png_create_info_struct(state.png);
    if (!state.info) {
        DebugTrace("PNG: z_png_create_info_struct failed to initialize for decoding");
        return false;
    }
    // Set after the create calls, which report failure by a null pointer, and before the first
    // call that reads data.
    if (setjmp(png_jmpbuf(state.png)))
        return false;
    png_set_read_fn(state.png, &state.source, readFromMemory);
    // Has to precede png_read_info, so that the limits already apply when the header is read.
    png_set_user_limits(state.png, ZImageLimits::kMaxSide, ZImageLimits::kMaxSide);
    png_read_info(state.png, state.info);

    const png_uint_32 width = png_get_image_width(state.png, state.info);
    const png_uint_32 height = png_get_image_height(state.png, state.info);
    const int colourType = png_get_color_type(state.png, state.info);
    if (!ZImageLimits::acceptable(width, height))
        return false;
    // Deflate yields at most 1032 bytes for each byte it is given (a 258-byte copy in two
    // bits), so data too short for the declared picture is refused before anything is
    // allocated for it.
    const uint64_t bits =
        uint64_t{png_get_bit_depth(state.png, state.info)} * png_get_channels(state.png, state.info);
    // For 100 x 100 pixels of 32 bits this is 40000 bytes, which takes at least 39 bytes of input:
    // 39 * 1032 = 40248, while 38 * 1032 = 39216.
    const uint64_t rawBytes = (uint64_t{width} * height * bits + 7) / 8;
    // png_read_info stops where the image data begins, so this counts what is left from there on.
    const uint64_t available = state.source.size - state.source.position;
    if (available * kDeflateMostExpansion < rawBytes) {
        DebugTrace("PNG: not enough image data for %ux%u", static_cast<unsigned>(width),
                   static_cast<unsigned>(height));
        return false;
    }
    // These requests bring the formats to 8 bits a channel. They must all be made before
    // png_read_update_info, which puts them into effect; until then the getters still report the
    // file's own format.
    png_set_strip_16(state.png);
    png_set_packing(state.png);
    if (colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(state.png);
    if (colourType == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(state.png, state.info) < 8)
        png_set_expand_gray_1_2_4_to_8(state.png);
    if (colourType == PNG_COLOR_TYPE_GRAY)
        png_set_gray_to_rgb(state.png);
    // A tRNS chunk makes palette entries or one colour transparent; it becomes a full alpha
    // channel, and the image then counts as having alpha.
    const bool transparency = png_get_valid(state.png, state.info, PNG_INFO_tRNS) != 0;
    if (transparency)
        png_set_tRNS_to_alpha(state.png);
    if (colourType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        DebugTrace("PNG: unsupported number of channels (%d)", 2);
        return false;
    }
    const bool alpha = (colourType & PNG_COLOR_MASK_ALPHA) != 0 || transparency;
    // Three-channel rows get an opaque fourth byte from the library itself, so that rows
    // land in the pixel array without a second pass.
    if (!alpha)
        png_set_filler(state.png, 0xFF, PNG_FILLER_AFTER);
    // Lets the library merge the passes of an interlaced file into complete rows.
    png_set_interlace_handling(state.png);
    png_read_update_info(state.png, state.info);

    // From here on the getters describe the rows as they will be delivered.
    const int depth = png_get_bit_depth(state.png, state.info);
    if (depth != 8) {
        DebugTrace("PNG: unsupported bit depth (%d)", depth);
        return false;
    }
    const size_t rowBytes = png_get_rowbytes(state.png, state.info);
    // The row pointers are spaced width pixels of four bytes apart, so a longer row would run into
    // the next one, and the last would run past the array.
    if (rowBytes != size_t{width} * 4) {
        DebugTrace("PNG: unsupported number of channels (%d)",
                   static_cast<int>(rowBytes / std::max<size_t>(width, 1)));
        return false;
    }
    const size_t count = size_t{width} * size_t{height};
    state.pixels.reset(new (std::nothrow) uint32_t[count]);
    if (!state.pixels)
        return false;
    state.rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        state.rows[y] = reinterpret_cast<png_bytep>(state.pixels.get() + size_t{y} * width);
    png_read_image(state.png, state.rows.data());
    // Reads the chunks after the image data too; an error among them fails the decode.
    png_read_end(state.png, nullptr);

    if (cgbi) {
        uint32_t* p = state.pixels.get();
        for (size_t i = 0; i < count; ++i) {
            const uint32_t v = p[i];
            // The lowest byte holds blue in these files, so packing the values again swaps red and
            // blue.
            unsigned b = v & 0xFF, g = (v >> 8) & 0xFF, r = (v >> 16) & 0xFF, a = v >> 24;
            // Divides the alpha back out: red 64 at alpha 128 becomes 64 * 255 / 128 = 127. Colour
            // above its alpha is capped, as 200 at 100 would give 510. Alpha 0 is left out, as it
            // would divide by zero.
            if (alpha && a != 0) {
                r = std::min(255u, r * 255 / a);
                g = std::min(255u, g * 255 / a);
                b = std::min(255u, b * 255 / a);
            }
            p[i] = ZImage::pack(r, g, b, a);
        }
    }
    image.setPixels(static_cast<int>(width), static_cast<int>(height), alpha, std::move(state.pixels));
    return true;
}

struct PngEncodeState {
    ZByteOutput out;
    png_structp png = nullptr;
    png_infop info = nullptr;
    // Points into the image's own pixels or into rgb, depending on alpha.
    std::vector<png_bytep> rows;
    std::vector<unsigned char> rgb;
    ~PngEncodeState() {
        if (png)
            png_destroy_write_struct(&png, info ? &info : nullptr);
    }
};

} // namespace

bool ZImageHandlerPng::decode(const unsigned char* data, size_t size, ZImage& image) {
    if (ZPngCgbi::isCgbi(data, size)) {
        std::vector<unsigned char> plain;
        std::string error;
        if (!ZPngCgbi::toStandardPng(data, size, plain, error)) {
            DebugTrace("PNG: library error: %s", error.c_str());
            return false;
        }
        // The reader takes its bytes straight from plain, which therefore has to live until this
        // call returns.
        return decodePng(plain.data(), plain.size(), true, image);
    }
    return decodePng(data, size, false, image);
}

bool ZImageHandlerPng::encode(std::unique_ptr<unsigned char[]>& output, int32_t& outputSize,
                              const ZImage& image, int) {
    const int width = image.getWidth();
    const int height = image.getHeight();
    const uint32_t* pixels = image.getPixels();
    if (!pixels || width <= 0 || height <= 0)
        return false;
    auto owner = std::make_unique<PngEncodeState>();
    PngEncodeState& state = *owner;
    ZByteOutput& out = state.out;
    state.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    if (!state.png) {
        DebugTrace("PNG: z_png_create_write_struct failed to initialize for encoding");
        return false;
    }
    state.info = png_create_info_struct(state.png);
    if (!state.info) {
        DebugTrace("PNG: z_png_create_info_struct failed to initialize for encoding");
        return false;
    }
    if (setjmp(png_jmpbuf(state.png)))
        return false;
    out.reserve(static_cast<size_t>(width) * static_cast<size_t>(height) + 4096);
    png_set_write_fn(state.png, &out, writeToMemory, nullptr);
    const bool alpha = image.hasAlpha();
    // The header must be set before png_write_info. The colour type chosen here decides whether
    // the rows below have four bytes a pixel or three.
    png_set_IHDR(state.png, state.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(state.png, state.info);
    // Rows of R, G, B, A bytes with alpha, of R, G, B bytes without; top row first.
    state.rows.resize(static_cast<size_t>(height));
    // The pixel array already has the byte order the file needs, so its rows are passed as they
    // are. The const_cast serves the library's pointer type; no transformation is requested that
    // would alter the rows.
    if (alpha) {
        for (int y = 0; y < height; ++y)
            state.rows[static_cast<size_t>(y)] = reinterpret_cast<png_bytep>(
                const_cast<uint32_t*>(pixels + static_cast<size_t>(y) * static_cast<size_t>(width)));
    } else {
        const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
        // Sized in full before the row pointers are taken, as a later resize could move the bytes
        // they point to.
        state.rgb.resize(count * 3);
        for (size_t i = 0; i < count; ++i) {
            state.rgb[3 * i] = static_cast<unsigned char>(pixels[i]);
            state.rgb[3 * i + 1] = static_cast<unsigned char>(pixels[i] >> 8);
            state.rgb[3 * i + 2] = static_cast<unsigned char>(pixels[i] >> 16);
        }
        for (int y = 0; y < height; ++y)
            state.rows[static_cast<size_t>(y)] =
                state.rgb.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 3;
    }
    png_write_image(state.png, state.rows.data());
    png_write_end(state.png, nullptr);
    // Reached only when the library has written everything, so an error before this leaves output
    // as it was.
    return out.release(output, outputSize);
}
