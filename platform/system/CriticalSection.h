#pragma once
// Re-entrant lock with the semantics of a platform critical section.
#include <mutex>

namespace Platform {

class CriticalSection {
public:
    void enter() { mutex_.lock(); }
    bool tryEnter() { return mutex_.try_lock(); }
    void leave() { mutex_.unlock(); }

private:
    std::recursive_mutex mutex_;
};

} // namespace Platform
