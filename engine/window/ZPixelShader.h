#pragma once
// A pixel shader of the Direct3D windows: its function tokens and the device shader made from them (a
// shader object under Direct3D 9, a numeric handle under Direct3D 8). Every live shader sits in one
// process-wide list, so that the window can release the device shaders before a device reset and re-create
// them after it. Nothing in the game makes one; the list is there for code that wants per-pixel effects.
#include <cstdint>
#include <vector>

namespace Platform::D3D9 {
class Device9;
class PixelShader9;
} // namespace Platform::D3D9
namespace Platform::D3D8 {
class Device8;
}

class ZPixelShader {
public:
    explicit ZPixelShader(std::vector<uint32_t> functionTokens);
    ~ZPixelShader();
    ZPixelShader(const ZPixelShader&) = delete;
    ZPixelShader& operator=(const ZPixelShader&) = delete;

    const std::vector<uint32_t>& functionTokens() const { return mTokens; }
    Platform::D3D9::PixelShader9* deviceShader() const { return mDeviceShader; }
    uint32_t deviceHandle() const { return mDeviceHandle; }
    // The OpenGL fragment program made for this shader (ZWindowGL::buildFragmentProgram); -1
    // when there is none.
    int fragmentProgram() const { return mFragmentProgram; }
    void setFragmentProgram(int program) { mFragmentProgram = program; }

    // Releases every shader's device object.
    static void releaseAll();
    // Re-creates the device object of every shader that has function tokens.
    static void restoreAll(Platform::D3D9::Device9* device);
    // The same for the Direct3D 8 handles, which are deleted through their device.
    static void releaseHandles(Platform::D3D8::Device8* device);
    static void restoreHandles(Platform::D3D8::Device8* device);
    static int count();

private:
    void releaseDeviceShader();

    std::vector<uint32_t> mTokens;
    Platform::D3D9::PixelShader9* mDeviceShader = nullptr;
    uint32_t mDeviceHandle = 0;
    int mFragmentProgram = -1;
    ZPixelShader* mNext = nullptr;
    ZPixelShader* mPrevious = nullptr;
};

void releasePixelShaders();
void restorePixelShaders();
