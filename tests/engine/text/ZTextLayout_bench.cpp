// Wrapping a paragraph and looking glyphs up in outline-font pages.
#include "FakeTextFace.h"
#include "engine/text/ZTrueTextCharacterSet.h"
#include "engine/text/ZTrueTextFont.h"
#include "engine/text/ZTrueTextPages.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Two benchmarks run over the same text, forty copies of one sentence, and report throughput in
// UTF-16 units. One wraps it with the fake face, so no real font is involved; the other sums glyph
// widths from pages built out of an outline font.
std::u16string paragraph() {
    std::u16string text;
    for (int i = 0; i < 40; ++i) {
        text += u"The settlers gather wood and coal before the winter comes. ";
    }
    return text;
}

void wrapParagraph(benchmark::State& state) {
    const std::u16string text = paragraph();
    FakeTextFace face;
    face.defaultEncoding = ZTextFace::kEncodingUtf16;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            face.getMultilineHeight(text.c_str(), 0, 400, 0, static_cast<int>(state.range(0)), 0.0f, -1.0f));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
// Each Arg reaches the benchmark as state.range(0), the alignment to lay out with.
BENCHMARK(wrapParagraph)->Arg(ZTextFace::kAlignLeft)->Arg(ZTextFace::kAlignJustified);

void measureWithGlyphPages(benchmark::State& state) {
    ZTrueTextFont font;
    // A missing font marks the run as skipped instead of measuring empty pages.
    if (!font.open("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf")) {
        state.SkipWithError("font missing");
        return;
    }
    font.setPixelHeight(14);
    ZTrueTextCharacterSet set;
    set.setDefault();
    ZTrueTextPages pages;
    // Building the pages stays outside the timed loop, which measures lookups alone.
    pages.build(font, set);
    const std::u16string text = paragraph();
    for (auto _ : state) {
        benchmark::DoNotOptimize(pages.stringWidth(text.c_str(), 0.0f, 1.0f, ZTextFace::kEncodingUtf16));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(measureWithGlyphPages);

} // namespace
