#pragma once
// Holds one reference to a reference-counted device object (a surface, texture, query, vertex
// buffer, shader, device or interface) and gives it back when it goes: no bare Release calls
// on the paths that leave early.
#include <utility>

template <typename T> class ZDeviceRef {
public:
    ZDeviceRef() = default;
    // Takes over a reference the caller holds (as a Create or Get call hands it out).
    explicit ZDeviceRef(T* object) : object_(object) {}
    ~ZDeviceRef() { reset(); }
    ZDeviceRef(const ZDeviceRef&) = delete;
    ZDeviceRef& operator=(const ZDeviceRef&) = delete;
    ZDeviceRef(ZDeviceRef&& other) noexcept : object_(other.detach()) {}
    ZDeviceRef& operator=(ZDeviceRef&& other) noexcept {
        if (this != &other)
            reset(other.detach());
        return *this;
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

    // Gives back the reference held and takes over another (or none).
    void reset(T* object = nullptr) {
        T* old = std::exchange(object_, object);
        if (old != nullptr)
            old->Release();
    }
    // Hands the reference to the caller, who must give it back.
    [[nodiscard]] T* detach() { return std::exchange(object_, nullptr); }
    // For a call that hands out a new reference through a T** parameter: gives back the one
    // held first.
    T** put() {
        reset();
        return &object_;
    }

private:
    T* object_ = nullptr;
};
