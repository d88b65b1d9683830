#pragma once
// A message box with an OK button and no owner window, straight from the platform layer.
#include "framework/fonts/MessageBoxHost.h"

class OwnerlessMessageBoxHost : public Ruba::MessageBoxHost {
public:
    void ShowMessageBox(const std::u16string& text, const std::u16string& caption) override;
};
