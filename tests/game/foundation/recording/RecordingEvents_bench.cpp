// Reading a playback's events file: a recording of 1,000,000 pointer moves (about 45 MB), read
// tag by tag into the event list. (Through a whole XML tree, as the reader once did, the same
// file held about 19 times its size at once.)
//
// Memory is measured by counting this program's operator new: peak_x_input is the largest
// amount of memory held at once during a read (the events kept included), as a multiple of
// the file's size.
#include "framework/app/CRecordEvent.h"
#include "game/foundation/recording/RecordingFiles.h"
#include "support/CountingAllocator.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string MakeEventsFile(int moves) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"windows-1251\" standalone=\"no\" ?>\n<root>\n";
    for (int i = 0; i < moves; ++i)
        xml += "    <mouse_move cnt=\"" + std::to_string(i / 3) + "\" x=\"" + std::to_string(i % 1024) +
               "\" y=\"" + std::to_string(i % 768) + "\" />\n";
    return xml + "</root>\n";
}

void Measure(benchmark::State& state, const std::string& file,
             void (*read)(const std::string&, RecordedEvents&)) {
    testsupport::CountingAllocator::recycleLargeBlocks();
    double peakRatio = 0;
    for (auto _ : state) {
        testsupport::PeakAllocation peak;
        {
            RecordedEvents events;
            read(file, events);
            benchmark::DoNotOptimize(events.size());
        }
        peakRatio = static_cast<double>(peak.bytes()) / static_cast<double>(file.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
    state.counters["peak_x_input"] = peakRatio;
}

void ReadTagByTag(const std::string& file, RecordedEvents& events) {
    ReadEventsText(file.data(), file.size(), events, nullptr);
}

void TagByTag(benchmark::State& state) {
    static const std::string file = MakeEventsFile(1000000);
    Measure(state, file, ReadTagByTag);
}
BENCHMARK(TagByTag)->Unit(benchmark::kMillisecond)->Iterations(3);

// The most events a file of a given size can hold: no attributes, as many as the reader takes
// (the most memory for the bytes).
void SmallestEvents(benchmark::State& state) {
    static const std::string file = [] {
        std::string xml = "<root>";
        for (size_t i = 0; i < kMaxRecordedEvents; ++i)
            xml += "<mouse_move/>";
        return xml + "</root>";
    }();
    Measure(state, file, ReadTagByTag);
}
BENCHMARK(SmallestEvents)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
