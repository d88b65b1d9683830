#pragma once
// Wall-clock profiling between a start and a stop, with per-name statistics (calls, total
// time, longest time) fed by begin and end events. One process-wide instance, gProfiler,
// driven by the free functions below.
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

struct ProfilerEvent {
    const char* name = nullptr; // not copied: must outlive the profiler run
    int time = 0;               // ms
    uint8_t begin = 0;          // 1 begin, anything else end
};

struct ProfilerStats {
    const char* name = nullptr;
    int startTime = 0;
    unsigned totalTime = 0;
    unsigned longestTime = 0;
    int depth = 0;
    int calls = 0;
};

struct ProfilerNameLess {
    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
};

struct Profiler {
    bool running = false;
    int startTime = 0;
    int bookkeepingTime = 0;
    int totalTime = 0;
    unsigned queuedCount = 0;
    std::vector<ProfilerEvent> events;
    std::map<const char*, ProfilerStats, ProfilerNameLess> stats;
};

extern Profiler gProfiler;

// The clock the profiler reads, in ms. It starts as the platform's millisecond timer; the
// application installs its own smoothed clock.
using ProfilerClock = int (*)();
void ProfilerSetClock(ProfilerClock clock);

bool ProfilerIsRunning();
void ProfilerStart();
void ProfilerStop();
std::string ProfilerGetResults();
void ProfilerFlush();
void ProfilerProcessEvent(const ProfilerEvent& event);
// Queues a begin or end event stamped with the clock while the profiler runs.
void ProfilerRecord(const char* name, bool begin);
