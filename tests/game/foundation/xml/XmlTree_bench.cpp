// Reading and writing a game XML file the size of a large level or profile file: the tree is
// built once per load and printed once per save, so both must stay well below a frame.
#include "game/foundation/xml/XmlTree.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string MakeDocument(int objects) {
    CXmlNode root("board");
    root.AddAttribute("level_type", "game_board");
    for (int i = 0; i < objects; ++i) {
        CXmlNode* object = root.AddChild("Object");
        object->AddAttribute("name", "object_" + std::to_string(i));
        object->AddAttribute("image", "images/trees/pine");
        object->AddAttribute("x", std::to_string(i * 3));
        object->AddAttribute("y", std::to_string(i * 7));
        object->AddChild("command")->AddAttribute("text", "link " + std::to_string(i + 1));
    }
    return PrintXmlTree(&root);
}

void ParseTree(benchmark::State& state) {
    const std::string xml = MakeDocument(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::unique_ptr<CXmlNode> root = ParseXmlTree(xml.data(), xml.size());
        benchmark::DoNotOptimize(root.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(xml.size()));
}

void PrintTree(benchmark::State& state) {
    const std::string xml = MakeDocument(static_cast<int>(state.range(0)));
    std::unique_ptr<CXmlNode> root = ParseXmlTree(xml.data(), xml.size());
    for (auto _ : state) {
        std::string text = PrintXmlTree(root.get());
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(xml.size()));
}

BENCHMARK(ParseTree)->Arg(100)->Arg(5000);
BENCHMARK(PrintTree)->Arg(100)->Arg(5000);

} // namespace

namespace {

// One element of many attributes, as a damaged settings.xml, sound_groups.xml or
// town_resources.xml may hold: at the limit it parses (the XML library checks each attribute
// against the earlier ones), past it the count alone refuses it.
void ParseManyAttributes(benchmark::State& state) {
    std::string xml = "<root";
    for (int64_t i = 0; i < state.range(0); ++i)
        xml += " rn_" + std::to_string(i) + "=\"images/town/house\"";
    xml += "/>";
    for (auto _ : state) {
        std::unique_ptr<CXmlNode> root = ParseXmlTree(xml.data(), xml.size());
        benchmark::DoNotOptimize(root.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(xml.size()));
}

BENCHMARK(ParseManyAttributes)
    ->Arg(static_cast<int64_t>(kMaxXmlAttributesPerElement))
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The largest document the limits let through to the parser: the most elements, carrying the
// most attributes in all (run under a memory meter to see the tree's peak size).
void ParseAtTheLimits(benchmark::State& state) {
    std::string xml = "<r>";
    const size_t perElement = kMaxXmlAttributes / (kMaxXmlElements - 1);
    for (size_t i = 0; i + 1 < kMaxXmlElements; ++i) {
        xml += "<b";
        for (size_t a = 0; a < perElement; ++a)
            xml += " a" + std::to_string(a) + "=''";
        xml += "/>";
    }
    xml += "</r>";
    for (auto _ : state) {
        std::unique_ptr<CXmlNode> root = ParseXmlTree(xml.data(), xml.size());
        if (!root)
            state.SkipWithError("refused");
        benchmark::DoNotOptimize(root.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(xml.size()));
}

BENCHMARK(ParseAtTheLimits)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
