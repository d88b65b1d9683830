/*
 * Forks a child and reaps it at most once: the first wait stores the decoded status for later
 * calls, and from then on no signal goes to a process id the system may reuse.
 */
#include "support/ChildProcess.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

ChildProcess::ChildProcess(const std::function<bool()>& body) {
    pid_ = ::fork();
    if (pid_ == 0) {
        bool ok = false;
        try {
            ok = body();
        } catch (...) {
            // An exception must not unwind into the child's copy of the test runner, so it counts
            // as failure.
            ok = false;
        }
        ::_exit(ok ? 0 : 1);
    }
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0 && !collected_) {
        kill();
        wait();
    }
}

void ChildProcess::kill() {
    if (pid_ > 0 && !collected_)
        ::kill(pid_, SIGKILL);
}

int ChildProcess::wait() {
    if (pid_ <= 0)
        return -1;
    if (!collected_) {
        int raw = 0;
        while (::waitpid(pid_, &raw, 0) < 0) {
        }
        collected_ = true;
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    return status_;
}

void LimitFileSizeOfThisProcess(size_t bytes) {
    ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit {};
    limit.rlim_cur = bytes;
    // Lowering the hard limit too keeps an unprivileged child from raising it again.
    limit.rlim_max = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

} // namespace testsupport
