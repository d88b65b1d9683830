#pragma once
#include "platform/system/CriticalSection.h"

// A critical-section lock: blocks, re-entrant for the owning thread.
class ZLock {
public:
    ZLock() = default;
    ~ZLock() = default;
    ZLock(const ZLock&) = delete;
    ZLock& operator=(const ZLock&) = delete;

    void lock() { section_.enter(); }
    // Takes the lock only when no other thread holds it.
    bool try_lock() { return section_.tryEnter(); }
    void unlock() { section_.leave(); }

private:
    Platform::CriticalSection section_;
};

// Scope guard over a ZLock.
class ZLockGuard {
public:
    explicit ZLockGuard(ZLock& lock) : lock_(lock) { lock_.lock(); }
    ~ZLockGuard() { lock_.unlock(); }
    ZLockGuard(const ZLockGuard&) = delete;
    ZLockGuard& operator=(const ZLockGuard&) = delete;

private:
    ZLock& lock_;
};
