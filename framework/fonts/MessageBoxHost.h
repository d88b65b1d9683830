#pragma once
// Where the font data shows its error boxes: the application object offers this service.
// Kept as a small interface of its own so that font loading needs nothing else of the
// application.
#include <string>

namespace Ruba {

class MessageBoxHost {
public:
    virtual ~MessageBoxHost() = default;
    // Shows a box with the text under the caption and waits until it is closed.
    virtual void ShowMessageBox(const std::u16string& text, const std::u16string& caption) = 0;
};

} // namespace Ruba
