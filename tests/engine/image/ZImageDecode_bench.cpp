// Decoding a 1024 x 768 picture through the engine against calling the library directly
// on the same bytes. The engine should cost at most 10% more than the bare library; the
// *Overhead benchmarks time both back to back and report the ratio.
#include "engine/image/ZImage.h"

#include <benchmark/benchmark.h>

#include <csetjmp>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

struct Files {
    std::vector<unsigned char> png;
    std::vector<unsigned char> jpeg;
};

// A photograph-like picture: smooth gradients with a little noise.
const Files& files() {
    // The lambda runs on the first call only, and later calls return the same files. If an encoder
    // fails, its vector stays empty.
    static const Files made = [] {
        auto pixels = std::make_unique<uint32_t[]>(static_cast<size_t>(kWidth) * kHeight);
        uint32_t noise = 1;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                // A fixed seed and wrapping 32-bit arithmetic give the same picture on every run,
                // so results can be compared. The noise is taken from bits 16 to 19 because the
                // low bits of such a generator repeat after a few steps.
                noise = noise * 1103515245u + 12345u;
                unsigned n = (noise >> 16) & 15;
                // The mask wraps instead of clamping: at x = 1023 with noise 15, red is 255 + 15 =
                // 270 and becomes 14, so the right edge also has a few hard jumps.
                pixels[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)] =
                    ZImage::pack((x / 4 + n) & 0xFF, (y / 3 + n) & 0xFF, ((x + y) / 7) & 0xFF, 255);
            }
        ZImage image;
        image.setPixels(kWidth, kHeight, false, std::move(pixels));
        Files f;
        std::unique_ptr<unsigned char[]> out;
        int32_t size = 0;
        if (image.encode(ZImage::kPng, out, size, 0))
            f.png.assign(out.get(), out.get() + size);
        if (image.encode(ZImage::kJpg, out, size, 90))
            f.jpeg.assign(out.get(), out.get() + size);
        return f;
    }();
    return made;
}

bool engineDecode(int type, const std::vector<unsigned char>& file) {
    ZImage image;
    bool ok = image.decode(type, file.data(), file.size());
    // Keeps the compiler from dropping the decode as unused. The image is local, so releasing its
    // pixels is part of the measured time, as it is for the vectors in the library versions.
    benchmark::DoNotOptimize(image.getPixels());
    return ok;
}

// Read cursor over a borrowed file: position is the next unread byte, and the file must outlive
// the reader.
struct PngReader {
    const std::vector<unsigned char>* file;
    size_t position;
};

void pngRead(png_structp png, png_bytep out, png_size_t length) {
    auto* reader = static_cast<PngReader*>(png_get_io_ptr(png));
    // png_error does not return but jumps to the setjmp in libraryPng, so the copy below never
    // runs past the end of the file.
    if (reader->position + length > reader->file->size())
        png_error(png, "short");
    std::copy(reader->file->begin() + static_cast<std::ptrdiff_t>(reader->position),
              reader->file->begin() + static_cast<std::ptrdiff_t>(reader->position + length), out);
    reader->position += length;
}

// The bare library: the same bytes into 32-bit pixels with the same transformations.
bool libraryPng(const std::vector<unsigned char>& file) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    PngReader reader{&file, 0};
    // Both vectors are declared before setjmp, so a jump back from the library does not skip their
    // destructors.
    std::vector<uint32_t> pixels;
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &reader, pngRead);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    // The transformations must be set before png_read_update_info, which works out the new row
    // layout. For a colour file without alpha the filler adds a fourth byte of 0xFF, making a row
    // of 1024 pixels 4096 bytes, the size of the uint32_t rows below.
    png_set_strip_16(png);
    png_set_packing(png);
    png_set_expand(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    pixels.resize(size_t{width} * height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows.push_back(reinterpret_cast<png_bytep>(pixels.data() + size_t{y} * width));
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    benchmark::DoNotOptimize(pixels.data());
    return true;
}

bool libraryJpeg(const std::vector<unsigned char>& file) {
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    // The standard handler ends the process on a decoding error, so this function has no failure
    // path and can only return true.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, file.data(), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&cinfo, TRUE);
    jpeg_start_decompress(&cinfo);
    // output_width and output_components are read only after jpeg_start_decompress has settled
    // them. Three components at width 1024 give rows of 3072 bytes.
    const size_t stride = size_t{cinfo.output_width} * static_cast<size_t>(cinfo.output_components);
    std::vector<unsigned char> pixels(stride * cinfo.output_height);
    // The library advances output_scanline itself as rows are read, and that moves both the loop
    // and the row pointer.
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = pixels.data() + stride * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    benchmark::DoNotOptimize(pixels.data());
    return true;
}

void BM_PngEngine(benchmark::State& state) {
    files(); // the pictures are made once, outside the timing
    for (auto _ : state)
        if (!engineDecode(ZImage::kPng, files().png))
            state.SkipWithError("decode failed");
}
void BM_PngLibrary(benchmark::State& state) {
    files();
    for (auto _ : state)
        if (!libraryPng(files().png))
            state.SkipWithError("decode failed");
}
void BM_JpegEngine(benchmark::State& state) {
    files();
    for (auto _ : state)
        if (!engineDecode(ZImage::kJpg, files().jpeg))
            state.SkipWithError("decode failed");
}
void BM_JpegLibrary(benchmark::State& state) {
    files();
    for (auto _ : state)
        if (!libraryJpeg(files().jpeg))
            state.SkipWithError("decode failed");
}

// Processor time of this thread: steadier than wall time on a shared machine.
double threadSeconds() {
    // This clock counts only the calling thread, so any work a decoder did on another thread would
    // be missing from the result.
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Both decoders in turn on the same bytes; reports each time and engine / library.
template <typename Engine, typename Library>
void overhead(benchmark::State& state, Engine engine, Library library) {
    files();
    engine(); // warm both up: the first run pays for cold caches and fresh pages
    library();
    double engineSeconds = 0;
    double librarySeconds = 0;
    // Taking turns within one iteration exposes both decoders to the same clock speed and machine
    // load. The benchmark's own time column covers the pair together, so the separate figures are
    // in the counters.
    for (auto _ : state) {
        const double start = threadSeconds();
        engine();
        const double middle = threadSeconds();
        library();
        const double end = threadSeconds();
        engineSeconds += middle - start;
        librarySeconds += end - middle;
    }
    // The sums cover all iterations, so 0.5 seconds over 100 runs is reported as 5 ms.
    const double runs = static_cast<double>(state.iterations());
    state.counters["engine_ms"] = engineSeconds * 1000 / runs;
    state.counters["library_ms"] = librarySeconds * 1000 / runs;
    // A ratio of 1.10 means the engine took ten percent longer. The value is only reported and
    // fails nothing; 0 means that no library time was measured.
    state.counters["ratio"] = librarySeconds > 0 ? engineSeconds / librarySeconds : 0;
}

void BM_PngOverhead(benchmark::State& state) {
    overhead(
        state, [] { engineDecode(ZImage::kPng, files().png); }, [] { libraryPng(files().png); });
}
// The engine ends with 32-bit pixels while the library side keeps its own component count, so for
// a three-component file this ratio also includes the widening to four bytes.
void BM_JpegOverhead(benchmark::State& state) {
    overhead(
        state, [] { engineDecode(ZImage::kJpg, files().jpeg); }, [] { libraryJpeg(files().jpeg); });
}

BENCHMARK(BM_PngEngine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngLibrary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngOverhead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegEngine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegLibrary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegOverhead)->Unit(benchmark::kMillisecond);

} // namespace
