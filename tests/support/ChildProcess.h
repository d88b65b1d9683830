#pragma once
// A forked child process for tests that must see what survives when a process dies: the
// child runs a function and exits; the test can kill it at any moment.
#include <cstddef>
#include <functional>

namespace testsupport {

class ChildProcess {
public:
    // Runs the body in a child process, which ends with exit status 0 when the body returns
    // true, 1 when it returns false.
    explicit ChildProcess(const std::function<bool()>& body);
    // Kills the child when it still runs and collects it.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    // Ends the child at once (it gets no chance to clean up).
    void kill();
    // Waits for the child: its exit status, or -1 when a signal ended it.
    int wait();

private:
    int pid_ = -1;
    bool collected_ = false;
    int status_ = -1;
};

// In a child: files this process writes cannot grow past the given size; writes beyond it
// fail as on a full disk instead of ending the process.
void LimitFileSizeOfThisProcess(size_t bytes);

} // namespace testsupport
