#pragma once
// The level's supply plane as the drop_resources ability calls it.
class CSupplyPlaneCall {
public:
    virtual ~CSupplyPlaneCall() = default;

    // The plane starts a flight at once, and this flight drops its parcel.
    virtual void Launch() = 0;
};
