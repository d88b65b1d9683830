#pragma once
// A message-box host that shows every box with the engine's warning box, the caption and
// the text converted to 8-bit text.
#include "framework/fonts/MessageBoxHost.h"

namespace Ruba {

class WarningBoxHost : public MessageBoxHost {
public:
    void ShowMessageBox(const std::u16string& text, const std::u16string& caption) override;
};

} // namespace Ruba
