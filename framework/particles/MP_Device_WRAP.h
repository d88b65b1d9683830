#pragma once
// The render device of the framework: particles are drawn as textured triangles through the
// drawing context the game sets before it draws them, and a texture that cannot be loaded is
// reported through a message-box host (by default a plain box without owner).
#include "framework/particles/MP_Device.h"

namespace Ruba {
class Graphics;
class MessageBoxHost;
class RubaAppBase;
} // namespace Ruba

class MP_Device_WRAP : public MP_Device {
public:
    MP_Device_WRAP(int width, int height, Ruba::RubaAppBase* application);

    bool Restore() override { return true; }
    void ReleaseAllTextures() override {}
    // The base's, then the whole screen filled black.
    void BeginScene() override;
    void EndScene() override {}
    bool IsLost() override { return false; }

    Ruba::RubaAppBase* GetApplication() const { return application_; }
    Ruba::Graphics* GetGraphics() const { return graphics_; }
    void SetGraphics(Ruba::Graphics* graphics) { graphics_ = graphics; }
    Ruba::MessageBoxHost* GetMessageBoxHost() const;
    // Null goes back to the plain box.
    void SetMessageBoxHost(Ruba::MessageBoxHost* host) { boxHost_ = host; }

private:
    Ruba::RubaAppBase* application_;
    Ruba::Graphics* graphics_ = nullptr;
    Ruba::MessageBoxHost* boxHost_ = nullptr;
};
