#pragma once
// Whole programs as child processes for benchmarks of what a player's machine sees: a program
// started with extra environment variables, how much processor time it has used so far, and an
// X server of its own (Xvfb) on a free display.
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

class ProgramProcess {
public:
    // Starts the program with the arguments and this process's environment plus the given
    // "NAME=value" entries (which win over inherited ones); its output goes to the file (or
    // nowhere when empty). A descriptor given as extra reaches the program as descriptor 3.
    // started() tells whether it could be started.
    ProgramProcess(const std::string& path, const std::vector<std::string>& arguments,
                   const std::vector<std::string>& environment, const std::string& outputFile = "",
                   int extra = -1);
    // Stops the program when it still runs.
    ~ProgramProcess();
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    bool started() const { return pid_ > 0; }
    int pid() const { return pid_; }
    // Still running (not yet collected).
    bool running();
    // Waits up to the given seconds for the program to end: its exit status, -1 when it was
    // ended by a signal, -2 when it still runs.
    int waitFor(double seconds);
    // Asks the program to end (SIGTERM), gives it a few seconds, then kills it.
    void stop();
    // Processor seconds (user and system, all threads) used so far; -1 when not readable.
    double cpuSeconds() const;

private:
    int pid_ = -1;
    bool collected_ = false;
    int status_ = -1;
};

// Processor seconds a process has used so far (all threads); -1 when not readable.
double ProcessCpuSeconds(int pid);

class XServer {
public:
    // Starts Xvfb with one screen of that size (24 bits) on a display it chooses itself.
    XServer(int width, int height);
    bool started() const { return server_ && !display_.empty(); }
    // ":N", the value for DISPLAY.
    const std::string& display() const { return display_; }
    // Why it did not start.
    const std::string& failure() const { return failure_; }
    double cpuSeconds() const { return server_ ? server_->cpuSeconds() : -1.0; }

private:
    std::unique_ptr<ProgramProcess> server_;
    std::string display_;
    std::string failure_;
};

} // namespace testsupport
