#pragma once
// Told of every toggle of a check box, with the box's id.

namespace Ruba {

class CheckboxListener {
public:
    virtual ~CheckboxListener() = default;

    virtual void OnCheckboxChanged(int id, bool checked) = 0;
};

} // namespace Ruba
