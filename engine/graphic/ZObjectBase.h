#pragma once
// The root of the engine's polymorphic objects.
class ZObjectBase {
public:
    ZObjectBase() = default;
    ZObjectBase(const ZObjectBase&) = delete;
    ZObjectBase& operator=(const ZObjectBase&) = delete;
    virtual ~ZObjectBase() = default;
};
