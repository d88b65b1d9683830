// A frame of image-font text: 40 strings of 50 glyphs, half of them in a font with a shadow
// layer under the glyphs and half in the same font with the shadow tagged away. Measured
// twice: the font's own work (layout, order buckets, record pool) with the drawing of each
// glyph left out, and the whole frame on the software device. Heap allocations are counted
// by this program's own operator new and reported per glyph: the first figure is the
// font's own, the second includes what the engine surface and the device do per glyph.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "engine/image/ZImage.h"
#include "framework/fonts/FontData.h"
#include "framework/fonts/ImageFont.h"
#include "framework/graphics/Graphics.h"
#include "support/BenchScreen.h"
#include "support/TempFolder.h"

namespace {
std::atomic<size_t> gAllocations{0};
}

// The replacements below take memory from malloc and give it back to free, as a pair; the
// compiler only sees the standard allocator's delete meeting free.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

constexpr int kStrings = 40;
constexpr int kLength = 50;
constexpr int kGlyphs = kStrings * kLength;

// Printable ASCII in a 16-column grid of 16x16 cells, each glyph a 10x12 shape.
std::string atlasPng() {
    constexpr int w = 256, h = 96;
    auto pixels = std::make_unique<uint32_t[]>(w * h);
    for (int c = 0; c < 95; ++c) {
        const int cx = (c % 16) * 16, cy = (c / 16) * 16;
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 10; ++x)
                if ((x * 7 + y * 3 + c) % 5 != 0)
                    pixels[static_cast<size_t>((cy + y) * w + cx + x)] = 0xFFFFFFFFu;
    }
    ZImage image;
    image.setPixels(w, h, true, std::move(pixels));
    std::unique_ptr<unsigned char[]> bytes;
    int32_t size = 0;
    image.encode(ZImage::kPng, bytes, size, 100);
    return std::string(reinterpret_cast<const char*>(bytes.get()), static_cast<size_t>(size));
}

std::string descriptor() {
    std::string chars, rects, widths, pairs, kerning;
    for (int c = 0; c < 95; ++c) {
        const char ch = static_cast<char>(32 + c);
        // A quote is written as two quotes, a backslash escaped.
        const std::string quoted =
            ch == '\'' ? "''" : std::string("'") + (ch == '\\' ? "\\\\" : std::string(1, ch)) + "'";
        chars += (c ? ", " : "") + quoted;
        rects += (c ? ", (" : "(") + std::to_string((c % 16) * 16) + ", " + std::to_string((c / 16) * 16) +
                 ", 10, 12)";
        widths += (c ? ", " : "") + std::to_string(11);
    }
    return "SetDefaultPointSize 12;\n"
           "CreateLayer Main;\n"
           "LayerSetImage Main 'atlas.png';\n"
           "LayerSetAscent Main 12;\n"
           "LayerSetImageMap Main (" +
           chars + ") (" + rects +
           ");\n"
           "LayerSetCharWidths Main (" +
           chars + ") (" + widths +
           ");\n"
           "LayerSetKerningPairs Main ('AV', 'To', 'Wa') (-2, -1, -1);\n"
           "CreateLayerFrom Shadow Main;\n"
           "LayerSetOffset Shadow (1, 1);\n"
           "LayerSetColorMult Shadow (0, 0, 0, 0.6);\n"
           "LayerSetBaseOrder Shadow -1;\n"
           "LayerExcludeTags Shadow ('flat');\n";
}

// The fonts and the text of one frame.
struct Frame {
    testsupport::TempFolder folder;
    std::unique_ptr<Ruba::ImageFont> shadowed;
    std::unique_ptr<Ruba::ImageFont> flat;
    std::vector<std::u16string> strings;
    Frame() {
        // The window first, so that it outlives the fonts' surfaces.
        benchsupport::screen();
        gRendererType = ZSystem::kRendererD3D9;
        folder.write("fonts/atlas.png", atlasPng());
        folder.write("fonts/bench.txt", descriptor());
        shadowed = std::make_unique<Ruba::ImageFont>(nullptr, folder.file("fonts/bench.txt"));
        flat.reset(static_cast<Ruba::ImageFont*>(shadowed->Duplicate()));
        flat->AddTag("flat");
        flat->EnsurePrepared();
        std::mt19937 rng(5);
        std::uniform_int_distribution<int> pick(33, 126);
        for (int s = 0; s < kStrings; ++s) {
            std::u16string text;
            for (int i = 0; i < kLength; ++i)
                text.push_back(static_cast<char16_t>(i % 9 == 8 ? 32 : pick(rng)));
            strings.push_back(text);
        }
    }
    void draw(Ruba::Graphics& g) {
        for (int s = 0; s < kStrings; ++s) {
            Ruba::ImageFont& font = s % 2 ? *flat : *shadowed;
            font.DrawStringAt(g, 8 + (s % 2) * 400, 16 + s * 18, strings[static_cast<size_t>(s)], -10.0f);
        }
    }
};

Frame& frame() {
    static Frame f;
    return f;
}

// A context that lays the glyphs out and sends none of them to the device.
class LayoutOnly : public Ruba::Graphics {
public:
    void DrawImagePartAt(Ruba::RubaImage*, int, int, const IntRect&) override {}
};

void report(benchmark::State& state, size_t allocations) {
    state.counters["time_per_glyph"] = benchmark::Counter(
        kGlyphs, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_glyph"] =
        static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kGlyphs);
}

void ImageFontLayoutOnly(benchmark::State& state) {
    Frame& f = frame();
    if (!f.shadowed->GetFontData()->IsLoaded()) {
        state.SkipWithError("the font did not load");
        return;
    }
    LayoutOnly g;
    g.SetColor(Color(255, 255, 255));
    f.draw(g);
    const size_t before = gAllocations.load();
    for (auto _ : state)
        f.draw(g);
    report(state, gAllocations.load() - before);
}
BENCHMARK(ImageFontLayoutOnly)->Unit(benchmark::kMicrosecond);

void ImageFontFrameOnTheDevice(benchmark::State& state) {
    if (!benchsupport::screen()) {
        state.SkipWithError("no window");
        return;
    }
    Frame& f = frame();
    Ruba::Graphics g;
    g.SetColor(Color(255, 255, 255));
    f.draw(g);
    const size_t before = gAllocations.load();
    for (auto _ : state)
        f.draw(g);
    report(state, gAllocations.load() - before);
}
BENCHMARK(ImageFontFrameOnTheDevice)->Unit(benchmark::kMicrosecond);

} // namespace
