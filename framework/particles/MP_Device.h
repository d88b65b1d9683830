#pragma once
// The particle wrapper's render device: the screen size, scene brackets, lost-device handling
// and the factory of atlases. The one device of the process is reachable as gParticleDevice
// from its construction to its destruction.
class MP_Atlas;

class MP_Device {
public:
    MP_Device(int width, int height);
    MP_Device(const MP_Device&) = delete;
    MP_Device& operator=(const MP_Device&) = delete;
    virtual ~MP_Device();

    virtual bool Restore() = 0;
    // ReleaseTexture on every atlas of the manager.
    virtual void ReleaseAllTextures();
    // After a lost device: Restore, then the manager restores its atlases.
    virtual void BeginScene();
    virtual void EndScene() = 0;
    virtual bool IsLost() = 0;
    virtual void Idle() {}
    // A new atlas; a file name loads the atlas picture the author prepared.
    virtual MP_Atlas* CreateAtlas(int width, int height, const char* file);

    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }

protected:
    int width_;
    int height_;
};
