#pragma once
// Caps the size of the files this process writes for as long as it lives, so that a test can
// make a write fail part-way as a full disk would. A write past the cap fails (the signal the
// system sends for it is ignored meanwhile); the cap and the signal's handling come back after.
#include <sys/resource.h>

#include <csignal>

namespace testsupport {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ok_ = ::getrlimit(RLIMIT_FSIZE, &saved_) == 0;
        if (!ok_)
            return;
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = saved_;
        small.rlim_cur = bytes;
        ok_ = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool ok() const { return ok_; }

private:
    struct rlimit saved_ {};
    void (*previousHandler_)(int) = SIG_DFL;
    bool ok_ = false;
};

} // namespace testsupport
