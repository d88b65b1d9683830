/*
 * Keeps the live pixel shaders in one doubly linked list and takes their device objects off a
 * Direct3D device and puts them back around a reset. The constructor links a shader in and the
 * destructor unlinks it, so the static methods can walk the list from its head. The function
 * tokens stay with the shader the whole time, and the restore methods rebuild from them. Direct3D
 * 9 objects and Direct3D 8 handles have separate release and restore pairs, and the release must
 * come before the device reset.
 */
#include "engine/window/ZPixelShader.h"

#include "engine/system/DebugTrace.h"
#include "engine/window/ZWindowD3D.h"
#include "engine/window/ZWindowD3D9.h"
#include "platform/d3d8/Device8.h"
#include "platform/d3d9/Device9.h"
#include "platform/d3d9/PixelShader9.h"

namespace {
ZPixelShader* gFirstShader = nullptr;
}

// Links the shader in at the head. No device object is made here: deviceShader() is null and
// deviceHandle() is 0 until a restore method runs.
ZPixelShader::ZPixelShader(std::vector<uint32_t> functionTokens) : mTokens(std::move(functionTokens)) {
    mNext = gFirstShader;
    if (gFirstShader != nullptr)
        gFirstShader->mPrevious = this;
    gFirstShader = this;
}

ZPixelShader::~ZPixelShader() {
    releaseDeviceShader();
    // A shader without a predecessor is the head, so the head moves on to its successor, which is
    // null for the last shader.
    if (mPrevious != nullptr)
        mPrevious->mNext = mNext;
    else
        gFirstShader = mNext;
    if (mNext != nullptr)
        mNext->mPrevious = mPrevious;
}

void ZPixelShader::releaseDeviceShader() {
    if (mDeviceShader != nullptr) {
        mDeviceShader->Release();
        mDeviceShader = nullptr;
    }
    if (mDeviceHandle != 0) {
        // A handle belongs to the live Direct3D 8 device; without one it is gone with its device.
        if (gWindowD3D8 != nullptr && gWindowD3D8->getDevice() != nullptr)
            gWindowD3D8->getDevice()->DeletePixelShader(mDeviceHandle);
        mDeviceHandle = 0;
    }
}

void ZPixelShader::releaseAll() {
    for (ZPixelShader* s = gFirstShader; s != nullptr; s = s->mNext) {
        if (s->mDeviceShader != nullptr) {
            s->mDeviceShader->Release();
            s->mDeviceShader = nullptr;
        }
    }
}

void ZPixelShader::restoreAll(Platform::D3D9::Device9* device) {
    if (device == nullptr)
        return;
    for (ZPixelShader* s = gFirstShader; s != nullptr; s = s->mNext) {
        if (s->mTokens.empty())
            continue;
        // CreatePixelShader overwrites the pointer, so an object still held must be released first
        // or its reference would be lost.
        if (s->mDeviceShader != nullptr) {
            s->mDeviceShader->Release();
            s->mDeviceShader = nullptr;
        }
        const Platform::D3D9::HRESULT result =
            device->CreatePixelShader(s->mTokens.data(), &s->mDeviceShader);
        if (Platform::D3D9::failed(result)) {
            DebugTrace("D3D9: CreatePixelShader returned 0x%X, ERROR", static_cast<unsigned>(result));
            // A failed shader stays in the list without an object, and the next restore tries it
            // again.
            s->mDeviceShader = nullptr;
        }
    }
}

void ZPixelShader::releaseHandles(Platform::D3D8::Device8* device) {
    for (ZPixelShader* s = gFirstShader; s != nullptr; s = s->mNext) {
        if (s->mDeviceHandle != 0 && device != nullptr)
            device->DeletePixelShader(s->mDeviceHandle);
        // Zeroed even when device is null, so that a stale handle cannot be passed to a later
        // device.
        s->mDeviceHandle = 0;
    }
}

void ZPixelShader::restoreHandles(Platform::D3D8::Device8* device) {
    if (device == nullptr)
        return;
    for (ZPixelShader* s = gFirstShader; s != nullptr; s = s->mNext) {
        if (s->mTokens.empty())
            continue;
        if (s->mDeviceHandle != 0)
            device->DeletePixelShader(s->mDeviceHandle);
        s->mDeviceHandle = 0;
        const Platform::D3D::HRESULT result = device->CreatePixelShader(s->mTokens.data(), &s->mDeviceHandle);
        if (Platform::D3D::failed(result)) {
            DebugTrace("D3D8: CreatePixelShader returned 0x%X, ERROR", static_cast<unsigned>(result));
            s->mDeviceHandle = 0;
        }
    }
}

int ZPixelShader::count() {
    int n = 0;
    for (ZPixelShader* s = gFirstShader; s != nullptr; s = s->mNext)
        ++n;
    return n;
}

void releasePixelShaders() {
    ZPixelShader::releaseAll();
}

void restorePixelShaders() {
    ZPixelShader::restoreAll(gWindowD3D9 != nullptr ? gWindowD3D9->getDevice() : nullptr);
}
