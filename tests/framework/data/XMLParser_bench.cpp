// Reading speed of the XML reader on a generated properties-style document; self-closing
// elements put their end tags back in front of the input, which must not copy the rest.
#include "framework/data/XMLParser.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string MakeDocument(int elements) {
    std::string xml = "\xEF\xBB\xBF<Properties>\n";
    for (int i = 0; i < elements; ++i) {
        xml += "\t<Integer id=\"value_" + std::to_string(i) + "\">" + std::to_string(i * 7) + "</Integer>\n";
        xml += "\t<Empty id=\"e" + std::to_string(i) + "\"/>\n";
    }
    return xml + "</Properties>\n";
}

void ReadDocument(benchmark::State& state) {
    std::string xml = MakeDocument(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Ruba::XMLParser parser;
        parser.OpenBytes(reinterpret_cast<const uint8_t*>(xml.data()), xml.size());
        Ruba::XMLElement element;
        int nodes = 0;
        while (parser.NextElement(element))
            ++nodes;
        benchmark::DoNotOptimize(nodes);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(xml.size()));
}

BENCHMARK(ReadDocument)->Arg(100)->Arg(10000);

} // namespace
