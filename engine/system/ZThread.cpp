/*
 * Runs one callback on a platform thread and raises an atomic flag when the callback has returned.
 */
#include "engine/system/ZThread.h"

#include "platform/system/Thread.h"

ZThread::ZThread() = default;

ZThread::~ZThread() {
    // The running thread reads this object's fields, so the object must outlive it.
    wait();
}

void ZThread::entry(ZThread* self) {
    self->callback_(self->user_, self->parameter_);
    self->done_.store(true);
}

ZThread* ZThread::start(Callback callback, void* user, int parameter) {
    callback_ = callback;
    user_ = user;
    parameter_ = parameter;
    // Cleared before the thread starts: done any later, it could wipe out the true that a quick
    // callback has already stored.
    done_.store(false);
    auto thread = std::make_unique<Platform::Thread>();
    if (callback && thread->start([this] { entry(this); }))
        handle_ = std::move(thread);
    // Returned on failure too, so callers learn the outcome from hasHandle.
    return this;
}

void ZThread::setPriority(int priority) {
    if (!handle_)
        return;
    switch (priority) {
    case -1:
        handle_->setPriority(Platform::kThreadPriorityLowest);
        break;
    case 0:
        handle_->setPriority(Platform::kThreadPriorityNormal);
        break;
    case 1:
        handle_->setPriority(Platform::kThreadPriorityHighest);
        break;
    default:
        break;
    }
}

void ZThread::wait() {
    if (handle_)
        handle_->join();
}

bool ZThread::hasHandle() const {
    return handle_ != nullptr;
}

int ZThread::platformPriority() const {
    return handle_ ? handle_->priority() : Platform::kThreadPriorityNormal;
}
