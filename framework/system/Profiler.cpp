/*
 * Measures named intervals in two stages. ProfilerRecord only appends a stamped event to a queue,
 * and ProfilerFlush later replays the queue through ProfilerProcessEvent into per-name statistics.
 * The time spent replaying is summed separately so that ProfilerStop can take it out of the run's
 * total. A run goes from ProfilerStart through ProfilerStop to ProfilerGetResults, all sharing
 * gProfiler.
 */
#include "framework/system/Profiler.h"

#include "framework/util/StringUtils.h"
#include "platform/system/Clock.h"

namespace {

int PlatformMilliseconds() {
    return static_cast<int>(Platform::multimediaTimeMs());
}

ProfilerClock gProfilerClock = &PlatformMilliseconds;

int Now() {
    return gProfilerClock();
}

} // namespace

// Null brings back the platform timer, so Now always has a function to call.
void ProfilerSetClock(ProfilerClock clock) {
    gProfilerClock = clock ? clock : &PlatformMilliseconds;
}

bool ProfilerIsRunning() {
    return gProfiler.running;
}

// Resets the count but leaves the events vector at its size, so its entries are reused. The clock
// is read last to keep the clearing out of the measured time.
void ProfilerStart() {
    gProfiler.stats.clear();
    gProfiler.queuedCount = 0;
    gProfiler.bookkeepingTime = 0;
    gProfiler.running = true;
    gProfiler.startTime = Now();
}

// Flushes first, because that adds to bookkeepingTime, which is then subtracted: a start at 1000,
// a stop at 2030 and 30 ms of flushing give a total of 1000 ms.
void ProfilerStop() {
    ProfilerFlush();
    gProfiler.running = false;
    gProfiler.totalTime = Now() - gProfiler.bookkeepingTime - gProfiler.startTime;
}

void ProfilerFlush() {
    int begin = Now();
    // Only the first queuedCount entries belong to the current batch; later ones are leftovers of
    // earlier, longer batches.
    for (unsigned i = 0; i < gProfiler.queuedCount && i < gProfiler.events.size(); ++i)
        ProfilerProcessEvent(gProfiler.events[i]);
    gProfiler.queuedCount = 0;
    gProfiler.bookkeepingTime += Now() - begin;
}

// Only the outermost begin and end of a name are timed, so recursion is not counted twice. Begins
// at 10 and 15 with ends at 20 and 40 give 2 calls and a total of 30 ms.
void ProfilerProcessEvent(const ProfilerEvent& event) {
    if (!event.name)
        return;
    if (event.begin == 1) {
        // The map compares names by their text, so equal names at different addresses share one
        // record. The first pointer seen stays as the key and must remain valid.
        ProfilerStats& record = gProfiler.stats[event.name];
        if (!record.name)
            record.name = event.name;
        record.calls += 1;
        record.depth += 1;
        if (record.depth == 1)
            record.startTime = event.time;
        return;
    }
    // An end for a name that has no record, such as one begun before ProfilerStart, is ignored.
    auto found = gProfiler.stats.find(event.name);
    if (found == gProfiler.stats.end())
        return;
    ProfilerStats& record = found->second;
    record.depth -= 1;
    if (record.depth == 0) {
        unsigned elapsed = static_cast<unsigned>(event.time - record.startTime);
        record.totalTime += elapsed;
        if (elapsed > record.longestTime)
            record.longestTime = elapsed;
    }
}

void ProfilerRecord(const char* name, bool begin) {
    if (!gProfiler.running || !name)
        return;
    ProfilerEvent event{name, Now(), static_cast<uint8_t>(begin ? 1 : 0)};
    // Overwrites old entries first and grows the vector only when a batch is longer than any
    // before it.
    if (gProfiler.queuedCount < gProfiler.events.size())
        gProfiler.events[gProfiler.queuedCount] = event;
    else
        gProfiler.events.push_back(event);
    gProfiler.queuedCount += 1;
}

// Reports only flushed events, against the total that ProfilerStop computed. With a total of 1000
// ms, a name with 250 ms in 2 calls shows %25.00 and an average of 125.00.
std::string ProfilerGetResults() {
    std::string report = FormatString("Total Time: %u ms\n", static_cast<unsigned>(gProfiler.totalTime));
    float runTotal = static_cast<float>(static_cast<unsigned>(gProfiler.totalTime));
    for (const auto& [name, record] : gProfiler.stats) {
        float total = static_cast<float>(record.totalTime);
        // A run stopped within the same millisecond has a total of 0, so the division is guarded.
        float percent = runTotal != 0.0f ? total / runTotal * 100.0f : 0.0f;
        float average = record.calls != 0 ? total / static_cast<float>(record.calls) : 0.0f;
        report += FormatString("%s (%d calls, %%%.2f time): %u ms (%.2f avg, %u longest)\n", name,
                               record.calls, static_cast<double>(percent), record.totalTime,
                               static_cast<double>(average), record.longestTime);
    }
    return report;
}
