/*
 * Converts JPEG data in memory to pixels and back through libjpeg. Both directions keep the
 * library's structures in a heap object, install errorExit and set the recovery point before the
 * library object is created. A library error jumps back to that point, the method returns false,
 * and the heap object's destructor frees what the library holds. Results reach the caller's image
 * or output after the library has finished without error.
 */
#include "engine/image/ZImageHandlerJpg.h"

#include "engine/image/ZImage.h"
#include "engine/image/ZImageLimits.h"
#include "engine/image/ZJpegMemory.h"
#include "engine/system/DebugTrace.h"

#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include <jerror.h>

// Scanlines are decoded straight into the pixel array as R, G, B, A bytes.
static_assert(std::endian::native == std::endian::little);

namespace {

// The library's standard error manager with a recovery point instead of ending the process.
struct ErrorManager {
    // Has to stay the first member: the library keeps a pointer to it, and errorExit casts that
    // pointer back to the whole struct.
    jpeg_error_mgr pub;
    jmp_buf recovery;
};

// The library expects this function not to return. The jump is valid only while the method that
// called setjmp is still running.
void errorExit(j_common_ptr cinfo) {
    char message[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, message);
    DebugTrace("Jpeg: library error: %s", message);
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->recovery, 1);
}

// Kept on the heap: locals changed after the recovery point would be unreliable after a jump.
struct DecodeState {
    ErrorManager error;
    jpeg_decompress_struct cinfo;
    // Set once the create call has returned; until then the destructor must not pass cinfo to the
    // library.
    bool created = false;
    std::unique_ptr<uint32_t[]> pixels;
    ~DecodeState() {
        if (created)
            jpeg_destroy_decompress(&cinfo);
    }
};

struct EncodeState {
    ErrorManager error;
    jpeg_compress_struct cinfo;
    bool created = false;
    std::vector<unsigned char> output;
    std::vector<JSAMPLE> row;
    ~EncodeState() {
        if (created)
            jpeg_destroy_compress(&cinfo);
    }
};

} // namespace

bool ZImageHandlerJpg::decode(const unsigned char* data, size_t size, ZImage& image) {
    auto owner = std::make_unique<DecodeState>();
    DecodeState& state = *owner;
    state.cinfo.err = jpeg_std_error(&state.error.pub);
    // Comes after jpeg_std_error, which fills in the whole table and would put the default handler
    // back.
    state.error.pub.error_exit = errorExit;
    // Returns 0 when the point is set and 1 when errorExit jumps here; leaving the method then
    // destroys owner.
    if (setjmp(state.error.recovery))
        return false;
    jpeg_create_decompress(&state.cinfo);
    state.created = true;
    // The memory manager exists only once the decompressor has been created.
    state.cinfo.mem->max_memory_to_use = kMemoryLimit;
    jpeg_memory_src(&state.cinfo, data, size);
    jpeg_read_header(&state.cinfo, TRUE);
    // Works out size and components from the header, so that unsuitable pictures are refused
    // before decompression starts. Grey gives 1 component and ordinary colour 3; CMYK gives 4 and
    // is refused.
    jpeg_calc_output_dimensions(&state.cinfo);
    const int components = state.cinfo.out_color_components;
    if (components != 1 && components != 3) {
        DebugTrace("Jpeg: unsupported number of color components (%d)", components);
        return false;
    }
    if (!ZImageLimits::acceptable(state.cinfo.output_width, state.cinfo.output_height))
        return false;
    // Grey and colour alike come out as R, G, B and an opaque fourth byte.
    state.cinfo.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&state.cinfo);
    const JDIMENSION width = state.cinfo.output_width;
    const JDIMENSION height = state.cinfo.output_height;
    state.pixels.reset(new (std::nothrow) uint32_t[size_t{width} * size_t{height}]);
    if (!state.pixels)
        return false;
    while (state.cinfo.output_scanline < height) {
        // The library's own line counter picks the target row, so rows land from the top down.
        JSAMPROW row =
            reinterpret_cast<JSAMPROW>(state.pixels.get() + size_t{state.cinfo.output_scanline} * width);
        if (jpeg_read_scanlines(&state.cinfo, &row, 1) != 1)
            return false;
    }
    jpeg_finish_decompress(&state.cinfo);
    image.setPixels(static_cast<int>(width), static_cast<int>(height), false, std::move(state.pixels));
    return true;
}

bool ZImageHandlerJpg::encode(std::unique_ptr<unsigned char[]>& output, int32_t& outputSize,
                              const ZImage& image, int quality) {
    const int width = image.getWidth();
    const int height = image.getHeight();
    const uint32_t* pixels = image.getPixels();
    if (!pixels || width <= 0 || height <= 0)
        return false;
    auto owner = std::make_unique<EncodeState>();
    EncodeState& state = *owner;
    state.cinfo.err = jpeg_std_error(&state.error.pub);
    state.error.pub.error_exit = errorExit;
    if (setjmp(state.error.recovery))
        return false;
    jpeg_create_compress(&state.cinfo);
    state.created = true;
    jpeg_memory_dest(&state.cinfo, &state.output);
    state.cinfo.image_width = static_cast<JDIMENSION>(width);
    state.cinfo.image_height = static_cast<JDIMENSION>(height);
    state.cinfo.input_components = 3;
    // The colour space must be known before jpeg_set_defaults, which bases its choices on it.
    // Quality follows, since the defaults set one of their own.
    state.cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&state.cinfo);
    jpeg_set_quality(&state.cinfo, quality, TRUE);
    jpeg_start_compress(&state.cinfo, TRUE);
    state.row.resize(static_cast<size_t>(width) * 3);
    while (state.cinfo.next_scanline < state.cinfo.image_height) {
        const uint32_t* in = pixels + size_t{state.cinfo.next_scanline} * static_cast<size_t>(width);
        for (int x = 0; x < width; ++x) {
            // Each cast keeps the low byte, so red, green and blue are taken in turn and alpha is
            // dropped.
            state.row[3 * static_cast<size_t>(x)] = static_cast<JSAMPLE>(in[x]);
            state.row[3 * static_cast<size_t>(x) + 1] = static_cast<JSAMPLE>(in[x] >> 8);
            state.row[3 * static_cast<size_t>(x) + 2] = static_cast<JSAMPLE>(in[x] >> 16);
        }
        JSAMPROW row = state.row.data();
        jpeg_write_scanlines(&state.cinfo, &row, 1);
    }
    jpeg_finish_compress(&state.cinfo);
    // The size is returned as int32_t, so a longer result counts as a failure.
    if (state.output.empty() || state.output.size() > INT32_MAX)
        return false;
    output.reset(new unsigned char[state.output.size()]);
    std::memcpy(output.get(), state.output.data(), state.output.size());
    outputSize = static_cast<int32_t>(state.output.size());
    return true;
}
