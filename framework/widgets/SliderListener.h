#pragma once
// Told of the value (0 to 1) a slider takes under the mouse, with the slider's id.

namespace Ruba {

class SliderListener {
public:
    virtual ~SliderListener() = default;

    virtual void OnSliderChanged(int id, double value) = 0;
};

} // namespace Ruba
