// Decoding entities costs time in proportion to the text, also for the shapes that would make
// a search for each ampersand's ';' run over the rest of the text every time: ampersands with
// no ';' at all, or with one far behind them. The complexity fit is reported as O(N).
#include "framework/util/XmlEntities.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void Decode(benchmark::State& state, const std::u16string& text) {
    for (auto _ : state) {
        std::u16string copy = text;
        XmlDecodeEntitiesInPlace(copy);
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetComplexityN(static_cast<int64_t>(text.size()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()) * 2);
}

void BareAmpersands(benchmark::State& state) {
    Decode(state, std::u16string(static_cast<size_t>(state.range(0)), u'&'));
}
BENCHMARK(BareAmpersands)->RangeMultiplier(4)->Range(1 << 12, 1 << 20)->Complexity(benchmark::oN);

void AmpersandsThenOneSemicolon(benchmark::State& state) {
    Decode(state, std::u16string(static_cast<size_t>(state.range(0)), u'&') + u";");
}
BENCHMARK(AmpersandsThenOneSemicolon)->RangeMultiplier(4)->Range(1 << 12, 1 << 20)->Complexity(benchmark::oN);

void KnownEntities(benchmark::State& state) {
    std::u16string text;
    while (text.size() < static_cast<size_t>(state.range(0)))
        text += u"a&lt;b&amp;&nbsp;";
    Decode(state, text);
}
BENCHMARK(KnownEntities)->RangeMultiplier(4)->Range(1 << 12, 1 << 20)->Complexity(benchmark::oN);

} // namespace
