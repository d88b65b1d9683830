/*
 * Starts each scene with a black screen, drawn through the context the game has set, and supplies
 * the host for error boxes.
 */
#include "framework/particles/MP_Device_WRAP.h"

#include "framework/graphics/Graphics.h"
#include "framework/particles/OwnerlessMessageBoxHost.h"

MP_Device_WRAP::MP_Device_WRAP(int width, int height, Ruba::RubaAppBase* application)
    : MP_Device(width, height), application_(application) {}

void MP_Device_WRAP::BeginScene() {
    MP_Device::BeginScene();
    // Without a context there is nothing to fill.
    if (graphics_ == nullptr)
        return;
    graphics_->SetColor(Color(0, 0, 0, 255));
    graphics_->FillRect(0, 0, width_, height_);
}

Ruba::MessageBoxHost* MP_Device_WRAP::GetMessageBoxHost() const {
    static OwnerlessMessageBoxHost plain;
    return boxHost_ ? boxHost_ : &plain;
}
