// Reading speed and peak memory of the XML reader: a generated properties-style document,
// and the hostile shapes whose cost must stay linear in the input (one long attribute value,
// one long text, many attributes, and nesting far past the reader's depth limit, which is
// refused). Self-closing elements put their end tags back in front of the input, which must
// not copy the rest.
//
// Memory is measured by counting this program's operator new: peak_x_input is the largest
// amount of memory the reader held at once during a read, as a multiple of the input's size.
// Large blocks are reused between runs like small ones, so that the figures show the reader's
// own work rather than the cost of fresh pages, which depends on the machine's load.
#include "framework/data/XMLParser.h"
#include "support/CountingAllocator.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr size_t kLong = size_t{16} << 20; // 16 MiB

std::string MakeDocument(int elements) {
    std::string xml = "\xEF\xBB\xBF<Properties>\n";
    for (int i = 0; i < elements; ++i) {
        xml += "\t<Integer id=\"value_" + std::to_string(i) + "\">" + std::to_string(i * 7) + "</Integer>\n";
        xml += "\t<Empty id=\"e" + std::to_string(i) + "\"/>\n";
    }
    return xml + "</Properties>\n";
}

// Reads the whole document once per iteration; reports bytes per second and the peak memory
// of the last read. Whether the read ends in an error does not matter here.
void Read(benchmark::State& state, const std::string& xml) {
    testsupport::CountingAllocator::recycleLargeBlocks();
    double peakRatio = 0;
    for (auto _ : state) {
        testsupport::PeakAllocation peak;
        {
            Ruba::XMLParser parser;
            parser.OpenBytes(reinterpret_cast<const uint8_t*>(xml.data()), xml.size());
            Ruba::XMLElement element;
            int nodes = 0;
            while (parser.NextElement(element))
                ++nodes;
            benchmark::DoNotOptimize(nodes);
        }
        peakRatio = static_cast<double>(peak.bytes()) / static_cast<double>(xml.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(xml.size()));
    state.counters["peak_x_input"] = peakRatio;
}

void ReadDocument(benchmark::State& state) {
    Read(state, MakeDocument(static_cast<int>(state.range(0))));
}
BENCHMARK(ReadDocument)->Arg(100)->Arg(10000)->Arg(250000)->Unit(benchmark::kMillisecond);

void LongAttributeValue(benchmark::State& state) {
    Read(state, "<a v=\"" + std::string(kLong, 'x') + "\"></a>");
}
BENCHMARK(LongAttributeValue)->Unit(benchmark::kMillisecond);

void LongText(benchmark::State& state) {
    std::string text;
    text.reserve(kLong);
    while (text.size() < kLong)
        text += "word &amp; ";
    Read(state, "<a>" + text + "</a>");
}
BENCHMARK(LongText)->Unit(benchmark::kMillisecond);

void ManyAttributes(benchmark::State& state) {
    std::string xml = "<a";
    for (int i = 0; i < 200000; ++i)
        xml += " n" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
    Read(state, xml + "/>");
}
BENCHMARK(ManyAttributes)->Unit(benchmark::kMillisecond);

// Refused at the depth limit; the time to get there must not grow with the rest.
void DeepNesting(benchmark::State& state) {
    std::string xml;
    for (int i = 0; i < 200000; ++i)
        xml += "<a>";
    Read(state, xml);
}
BENCHMARK(DeepNesting)->Unit(benchmark::kMillisecond);

// The most a node can cost: every node copies the deepest path the limits allow.
void DeepestPath(benchmark::State& state) {
    std::string xml, name(Ruba::XMLParser::kMaxPathLength / Ruba::XMLParser::kMaxDepth - 1, 'n');
    for (int i = 0; i < Ruba::XMLParser::kMaxDepth - 1; ++i)
        xml += "<" + name + ">";
    while (xml.size() < (size_t{4} << 20))
        xml += "<b/>";
    Read(state, xml);
}
BENCHMARK(DeepestPath)->Unit(benchmark::kMillisecond);

} // namespace
