#pragma once
// What a dialog tells its owner about its two buttons (ids 1000 and 1001).

namespace Ruba {

class DialogListener {
public:
    virtual ~DialogListener() = default;

    virtual void OnDialogButtonPress(int dialogId, int buttonId) = 0;
    virtual void OnDialogButtonRelease(int dialogId, int buttonId) = 0;
};

} // namespace Ruba
