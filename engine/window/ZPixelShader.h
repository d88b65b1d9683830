#pragma once
// A pixel shader of the Direct3D 9 window: its function tokens and the device shader made from them. Every
// live shader sits in one process-wide list, so that the window can release the device shaders before a
// device reset and re-create them after it. Nothing in the game makes one; the list is there for code that
// wants per-pixel effects.
#include <cstdint>
#include <vector>

namespace Platform::D3D9 {
class Device9;
class PixelShader9;
} // namespace Platform::D3D9

class ZPixelShader {
public:
    explicit ZPixelShader(std::vector<uint32_t> functionTokens);
    ~ZPixelShader();
    ZPixelShader(const ZPixelShader&) = delete;
    ZPixelShader& operator=(const ZPixelShader&) = delete;

    const std::vector<uint32_t>& functionTokens() const { return mTokens; }
    Platform::D3D9::PixelShader9* deviceShader() const { return mDeviceShader; }
    // The OpenGL fragment program made for this shader (ZWindowGL::buildFragmentProgram); -1
    // when there is none.
    int fragmentProgram() const { return mFragmentProgram; }
    void setFragmentProgram(int program) { mFragmentProgram = program; }

    // Releases every shader's device object.
    static void releaseAll();
    // Re-creates the device object of every shader that has function tokens.
    static void restoreAll(Platform::D3D9::Device9* device);
    static int count();

private:
    void releaseDeviceShader();

    std::vector<uint32_t> mTokens;
    Platform::D3D9::PixelShader9* mDeviceShader = nullptr;
    int mFragmentProgram = -1;
    ZPixelShader* mNext = nullptr;
    ZPixelShader* mPrevious = nullptr;
};

void releasePixelShaders();
void restorePixelShaders();
