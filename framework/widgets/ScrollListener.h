#pragma once
// Told the new value of a scroll bar whenever it changes (and whenever it is set).

namespace Ruba {

class ScrollListener {
public:
    virtual ~ScrollListener() = default;

    virtual void OnScrolled(int id, double value) = 0;
};

} // namespace Ruba
