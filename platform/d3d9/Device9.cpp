/*
 * Implements a Direct3D 9 style device that draws in software: the calls store state, and each
 * draw turns that state into plain structures for the rasterizer. A draw goes from DrawPrimitive()
 * or DrawPrimitiveUP() into draw(), which checks it, assembles primitives with transformState()
 * and rasterizes them with drawState(). Present() then waits for the rasterizer and hands the back
 * buffer's pixels to a callback. Bound objects are held by reference count, and resources_ lists
 * the registered ones so that memory use and Reset() can be judged from it. The lost, not-reset
 * and ok states gate drawing and presenting. Seams9 supplies the capabilities, limits and forced
 * failures, and its recorder logs many calls before their arguments are checked, so refused calls
 * are logged too.
 */
#include "platform/d3d9/Device9.h"

#include "platform/d3d9/PixelShader9.h"
#include "platform/d3d9/Query9.h"
#include "platform/d3d9/Seams9.h"
#include "platform/d3d9/Surface9.h"
#include "platform/d3d9/Texture9.h"
#include "platform/d3d9/VertexBuffer9.h"
#include "platform/raster/RasterFormat.h"

#include <algorithm>
#include <cstring>

namespace Platform::D3D9 {

namespace {

CallRecorder9& recorder() {
    return Seams9::instance().recorder;
}

D3DMATRIX identity() {
    D3DMATRIX m;
    m.m[0] = m.m[5] = m.m[10] = m.m[15] = 1.0f;
    return m;
}

// Copies the raw floats without transposing, so both matrix types must keep the same element order
// and size.
Raster::Matrix4 toMatrix(const D3DMATRIX& m) {
    Raster::Matrix4 out;
    std::memcpy(out.m, m.m, sizeof out.m);
    return out;
}

// Clearing the lowest set bit leaves zero only if there was just one: 64 & 63 is 0, while 96 & 95
// is 64. Zero has no set bit and is ruled out first.
bool isPowerOfTwo(uint32_t v) {
    return v != 0 && (v & (v - 1)) == 0;
}

// Moves a counted reference into a slot, where null empties it. The slot must already hold null or
// a reference it owns, since the old value is released here.
template <typename T> void replaceRef(T*& slot, T* value) {
    // The new value is referenced before the old one is released. When both are the same object
    // with a count of 1, the reverse order would drop it to 0 and destroy it before it is stored
    // again.
    if (value)
        value->AddRef();
    if (slot)
        slot->Release();
    slot = value;
}

void copyColor(float* out, const D3DCOLORVALUE& c) {
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
}

} // namespace

Device9::Device9(const D3DDEVICE_CREATION_PARAMETERS& creation, const D3DPRESENT_PARAMETERS& params)
    : creation_(creation), params_(params), rasterizer_(Seams9::instance().rasterThreads) {
    // The swap chain has to exist first, because setDefaultStates() binds the back buffer and the
    // automatic depth surface as the current targets.
    createSwapChain();
    setDefaultStates();
}

// Drawing is finished before any surface is let go, as the rasterizer may still be writing to it.
// The device's own references go next, and whatever is still registered is then detached. That
// loop walks resources_ itself, so detachFromDevice() must not erase from the set.
Device9::~Device9() {
    rasterizer_.finish();
    releaseBindings();
    replaceRef<Surface9>(backBuffer_, nullptr);
    replaceRef<Surface9>(autoDepth_, nullptr);
    // Resources the application still holds outlive the device, detached from it.
    for (Resource9* r : resources_)
        r->detachFromDevice();
    resources_.clear();
}

// The set holds plain pointers and adds no reference, so a resource has to be unregistered before
// it is destroyed or the loops over resources_ would follow a dead pointer.
void Device9::registerResource(Resource9* resource) {
    resources_.insert(resource);
}
void Device9::unregisterResource(Resource9* resource) {
    resources_.erase(resource);
}

// Builds the surfaces from params_, so Reset() must store the new parameters before calling it.
// The new surfaces are stored without AddRef(), because the reference they are created with
// becomes the device's own. Without an automatic depth buffer autoDepth_ stays null.
void Device9::createSwapChain() {
    replaceRef<Surface9>(backBuffer_, nullptr);
    replaceRef<Surface9>(autoDepth_, nullptr);
    backBuffer_ = new Surface9(this, params_.BackBufferWidth, params_.BackBufferHeight,
                               params_.BackBufferFormat, D3DUSAGE_RENDERTARGET, D3DPOOL_DEFAULT);
    backBuffer_->setLockable((params_.Flags & D3DPRESENTFLAG_LOCKABLE_BACKBUFFER) != 0);
    if (params_.EnableAutoDepthStencil)
        autoDepth_ = new Surface9(this, params_.BackBufferWidth, params_.BackBufferHeight,
                                  params_.AutoDepthStencilFormat, D3DUSAGE_DEPTHSTENCIL, D3DPOOL_DEFAULT);
}

// Drops the references held by the binding slots but not those in backBuffer_ and autoDepth_,
// which belong to the swap chain. Afterwards renderTarget_ may be null, which draw(),
// SetViewport() and beginRegionFrame() check for.
void Device9::releaseBindings() {
    replaceRef<Surface9>(renderTarget_, nullptr);
    replaceRef<Surface9>(depthStencil_, nullptr);
    for (auto& t : textures_)
        replaceRef<Texture9>(t, nullptr);
    replaceRef<VertexBuffer9>(stream_, nullptr);
    replaceRef<PixelShader9>(pixelShader_, nullptr);
}

// Puts bindings and state back to their starting values for both the constructor and Reset(). It
// expects a current swap chain and params_, from which it takes the targets, the depth switch and
// the viewport size.
void Device9::setDefaultStates() {
    releaseBindings();
    // The back buffer now carries two device references, one as swap chain and one as render
    // target. defaultPoolInUse() counts both of them.
    replaceRef(renderTarget_, backBuffer_);
    replaceRef(depthStencil_, autoDepth_);
    // Everything is zeroed first, so only states whose default is not zero need a line below.
    // Alpha blending, for one, stays off this way.
    std::fill(std::begin(renderStates_), std::end(renderStates_), 0u);
    renderStates_[D3DRS_ZENABLE] = params_.EnableAutoDepthStencil ? D3DZB_TRUE : D3DZB_FALSE;
    renderStates_[D3DRS_FILLMODE] = 3;
    renderStates_[D3DRS_SHADEMODE] = 2;
    renderStates_[D3DRS_ZWRITEENABLE] = 1;
    renderStates_[D3DRS_SRCBLEND] = D3DBLEND_ONE;
    renderStates_[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
    renderStates_[D3DRS_CULLMODE] = D3DCULL_CCW;
    renderStates_[D3DRS_ZFUNC] = D3DCMP_LESSEQUAL;
    renderStates_[D3DRS_TEXTUREFACTOR] = 0xFFFFFFFFu;
    renderStates_[D3DRS_LIGHTING] = 1;
    renderStates_[D3DRS_COLORVERTEX] = 1;
    renderStates_[D3DRS_BLENDOP] = 1;
    for (uint32_t s = 0; s < Raster::kMaxStages; ++s) {
        std::fill(std::begin(stageStates_[s]), std::end(stageStates_[s]), 0u);
        // Only stage 0 starts active, multiplying the texture with the incoming colour. The later
        // stages are disabled until the application sets their operations.
        stageStates_[s][D3DTSS_COLOROP] = s == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
        stageStates_[s][D3DTSS_COLORARG1] = D3DTA_TEXTURE;
        stageStates_[s][D3DTSS_COLORARG2] = D3DTA_CURRENT;
        stageStates_[s][D3DTSS_ALPHAOP] = s == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
        stageStates_[s][D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
        stageStates_[s][D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
        // Each stage reads the texture coordinate set of its own number by default, so stage 1
        // uses set 1.
        stageStates_[s][D3DTSS_TEXCOORDINDEX] = s;
        std::fill(std::begin(samplerStates_[s]), std::end(samplerStates_[s]), 0u);
        samplerStates_[s][D3DSAMP_ADDRESSU] = D3DTADDRESS_WRAP;
        samplerStates_[s][D3DSAMP_ADDRESSV] = D3DTADDRESS_WRAP;
        samplerStates_[s][D3DSAMP_ADDRESSW] = D3DTADDRESS_WRAP;
        samplerStates_[s][D3DSAMP_MAGFILTER] = D3DTEXF_POINT;
        samplerStates_[s][D3DSAMP_MINFILTER] = D3DTEXF_POINT;
        samplerStates_[s][D3DSAMP_MIPFILTER] = D3DTEXF_NONE;
    }
    world_ = view_ = projection_ = identity();
    viewport_ = D3DVIEWPORT9();
    viewport_.Width = params_.BackBufferWidth;
    viewport_.Height = params_.BackBufferHeight;
    material_ = D3DMATERIAL9();
    for (auto& l : lights_)
        l = D3DLIGHT9();
    std::fill(std::begin(lightEnabled_), std::end(lightEnabled_), false);
    fvf_ = 0;
    streamOffset_ = streamStride_ = 0;
    // An empty vector stands for no constants set yet; SetPixelShaderConstantF() allocates the
    // whole zeroed register file again on its next valid call.
    shaderConstants_.clear();
}

// Makes the device lost for the given number of polls. With 2, TestCooperativeLevel() answers
// D3DERR_DEVICELOST twice and D3DERR_DEVICENOTRESET from the third call on, until a Reset()
// succeeds. A negative count is treated as 0.
void Device9::simulateDeviceLoss(int lostPolls) {
    state_ = State::Lost;
    lostPolls_ = std::max(lostPolls, 0);
}

// Answers from the scripted queue while it has entries and otherwise from the device's own state.
// Polling is not a pure query: it consumes queue entries, counts down lostPolls_ and can move the
// state from Lost to NotReset.
HRESULT Device9::TestCooperativeLevel() {
    recorder().record("TestCooperativeLevel");
    auto& queue = Seams9::instance().cooperativeLevels;
    if (!queue.empty()) {
        HRESULT r = queue.front();
        queue.pop_front();
        // Scripted loss codes also change the real state, so drawing and presenting agree with the
        // answer. Any other scripted code, D3D_OK included, is returned without touching state_.
        if (r == D3DERR_DEVICELOST) {
            state_ = State::Lost;
            // With no polls left to wait, the first poll after the queue runs dry reports that the
            // device can be reset.
            lostPolls_ = 0;
        } else if (r == D3DERR_DEVICENOTRESET) {
            state_ = State::NotReset;
        }
        return r;
    }
    switch (state_) {
    case State::Ok:
        return D3D_OK;
    case State::Lost:
        if (lostPolls_ > 0) {
            --lostPolls_;
            return D3DERR_DEVICELOST;
        }
        state_ = State::NotReset;
        return D3DERR_DEVICENOTRESET;
    // NotReset does not end by polling; a successful Reset() is what sets the state back to Ok.
    default:
        return D3DERR_DEVICENOTRESET;
    }
}

// Sums only default-pool resources, as managed and system-memory ones are not charged against the
// video memory budget.
size_t Device9::defaultPoolBytes() const {
    size_t total = 0;
    for (const Resource9* r : resources_)
        if (r->pool() == D3DPOOL_DEFAULT)
            total += r->memoryBytes();
    return total;
}

uint32_t Device9::GetAvailableTextureMem() const {
    size_t budget = Seams9::instance().availableTextureMemory;
    size_t used = defaultPoolBytes();
    // The comparison comes before the subtraction because both values are unsigned: a budget of 64
    // with 80 in use would otherwise wrap to a huge number instead of giving 0.
    return static_cast<uint32_t>(used >= budget ? 0 : budget - used);
}

HRESULT Device9::GetDeviceCaps(D3DCAPS9* caps) const {
    if (!caps)
        return D3DERR_INVALIDCALL;
    if (Seams9::instance().failDeviceCaps)
        return D3DERR_NOTAVAILABLE;
    *caps = Seams9::instance().caps;
    return D3D_OK;
}

HRESULT Device9::GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS* params) const {
    if (!params)
        return D3DERR_INVALIDCALL;
    *params = creation_;
    return D3D_OK;
}

// Tells whether someone other than the device still holds a default-pool resource, which makes
// Reset() refuse. It works by comparing each reference count with the number of references the
// device itself can account for.
bool Device9::defaultPoolInUse() const {
    for (const Resource9* r : resources_) {
        if (r->pool() != D3DPOOL_DEFAULT)
            continue;
        // References the device itself holds (bindings, the swap chain) do not count.
        uint32_t internal = 0;
        if (r == backBuffer_ || r == autoDepth_)
            ++internal;
        if (r == renderTarget_ || r == depthStencil_)
            ++internal;
        // One texture can sit in several stages, and each stage owns a reference. Bound to stages
        // 0 and 1 and released by the application, it has a count of 2 and 2 internal references,
        // so it does not block. One more outside reference makes 3 > 2. A new kind of binding slot
        // for resources must be counted here as well.
        for (const Texture9* t : textures_)
            internal += t == r ? 1 : 0;
        if (r == stream_)
            ++internal;
        if (r->referenceCount() > internal)
            return true;
    }
    return false;
}

// Works on a copy of the parameters and writes the filled-in values back to the caller only on
// success. Except for a null argument, a failed call leaves the device in NotReset, even if it was
// working before, with its old parameters and surfaces kept.
HRESULT Device9::Reset(D3DPRESENT_PARAMETERS* params) {
    recorder().record("Reset");
    if (!params)
        return D3DERR_INVALIDCALL;
    Seams9& seams = Seams9::instance();
    D3DPRESENT_PARAMETERS p = *params;
    // If either dimension is zero, both come from the display mode: 0 x 600 on a 1024 x 768
    // display gives 1024 x 768, not 1024 x 600.
    if (p.BackBufferWidth == 0 || p.BackBufferHeight == 0) {
        p.BackBufferWidth = seams.displayMode.Width;
        p.BackBufferHeight = seams.displayMode.Height;
    }
    // Only a windowed device may leave the format open. In full screen the unknown format is
    // passed on as it is and has to get through the support check below.
    if (p.BackBufferFormat == D3DFMT_UNKNOWN && p.Windowed)
        p.BackBufferFormat = seams.displayMode.Format;
    bool valid =
        seams.supports(FormatUse::Display, p.BackBufferFormat) &&
        (!p.EnableAutoDepthStencil || seams.supports(FormatUse::DepthStencil, p.AutoDepthStencilFormat)) &&
        (p.PresentationInterval == D3DPRESENT_INTERVAL_DEFAULT ||
         p.PresentationInterval == D3DPRESENT_INTERVAL_ONE ||
         p.PresentationInterval == D3DPRESENT_INTERVAL_IMMEDIATE);
    // The check runs before the bindings are released, so resources held only by the device's own
    // bindings do not make the reset fail.
    if (!valid || defaultPoolInUse()) {
        state_ = State::NotReset;
        return D3DERR_INVALIDCALL;
    }
    // Pending drawing must end before the surfaces it writes to are released below.
    rasterizer_.finish();
    // A forced failure uses up its count only on a call that would otherwise succeed, so invalid
    // calls do not consume it.
    if (seams.failResets > 0) {
        --seams.failResets;
        state_ = State::NotReset;
        return seams.resetFailure;
    }
    *params = p;
    params_ = p;
    // The order matters: the bindings let go of the old surfaces, createSwapChain() replaces them
    // from the new params_, and setDefaultStates() binds the new ones.
    releaseBindings();
    createSwapChain();
    setDefaultStates();
    state_ = State::Ok;
    // A scene left open before the reset is forgotten, so the application starts again with
    // BeginScene().
    inScene_ = false;
    return D3D_OK;
}

// Passes the finished frame to presentTarget_, else to areaTarget_, else to the default target if
// there is one. The rectangles, window and region arguments are ignored, so the whole back buffer
// is presented.
HRESULT Device9::Present(const RECT*, const RECT*, void*, const void*) {
    recorder().record("Present");
    // A device waiting for its reset reports D3DERR_DEVICELOST here too; only
    // TestCooperativeLevel() tells the two states apart.
    if (state_ != State::Ok)
        return D3DERR_DEVICELOST;
    if (inScene_)
        return D3DERR_INVALIDCALL;
    ++presents_;
    // The pixels are read directly below, so all queued drawing must have reached the image.
    rasterizer_.finish();
    Raster::RasterImage& image = *backBuffer_->image();
    const bool is32 = image.format() == D3DFMT_X8R8G8B8 || image.format() == D3DFMT_A8R8G8B8;
    const uint32_t* pixels = reinterpret_cast<const uint32_t*>(image.bits());
    int pitch = image.pitch();
    const bool areaOnly = !presentTarget_ && areaTarget_;
    const PresentTarget& target = presentTarget_ ? presentTarget_ : defaultPresentTarget();
    // Receivers are given 32-bit pixels, so other formats are converted into a scratch buffer that
    // is kept between frames. The pitch is in bytes: an 800 pixel wide image gets 3200. The
    // conversion is skipped when nobody receives the frame.
    if ((areaOnly || target) && !is32) {
        presentScratch_.resize(static_cast<size_t>(image.width()) * image.height());
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                presentScratch_[static_cast<size_t>(y) * image.width() + x] = image.pixel(x, y);
        pixels = presentScratch_.data();
        pitch = image.width() * 4;
    }
    if (areaOnly) {
        // Only the region frames of a 32-bit back buffer tell where it changed.
        const bool known = is32 && image.serial() == presentedSerial_ &&
                           rasterizer_.changedSince(&image, presentedVersion_, changedSincePresent_);
        presentArea_.clear();
        for (const Raster::Scissor& r : changedSincePresent_)
            presentArea_.push_back({r.x0, r.y0, r.x1, r.y1});
        // A null area means the changes are unknown and the whole image must be taken as changed,
        // as after a new back buffer with another serial. In that case presentArea_ may still hold
        // rectangles from an earlier frame, so the pointer has to decide and not the list. A
        // non-null but empty list means nothing changed.
        areaTarget_(pixels, image.width(), image.height(), pitch, known ? &presentArea_ : nullptr);
        // The serial and version are noted after delivery and before the noise below, so that the
        // next call compares against exactly the image that was shown.
        presentedSerial_ = image.serial();
        presentedVersion_ = image.version();
    } else if (target) {
        target(pixels, image.width(), image.height(), pitch);
    }
    if (Seams9::instance().strict && params_.SwapEffect == D3DSWAPEFFECT_DISCARD) {
        // A discarding swap leaves the back buffer undefined; show it as noise. A copying
        // swap keeps it.
        for (int y = 0; y < image.height(); ++y) {
            uint8_t* row = image.row(y);
            for (int i = 0; i < image.width() * image.bytesPerPixel(); ++i) {
                // This is a xorshift generator. Its seed lives in the device, so the noise goes on
                // from frame to frame instead of repeating, but the seed must not be zero, as zero
                // would only ever produce zero.
                noiseSeed_ ^= noiseSeed_ << 13;
                noiseSeed_ ^= noiseSeed_ >> 17;
                noiseSeed_ ^= noiseSeed_ << 5;
                row[i] = static_cast<uint8_t>(noiseSeed_);
            }
        }
        // The bytes were written past the rasterizer, so the image has to be told that its
        // contents changed.
        image.touch();
    }
    return D3D_OK;
}

// Starts tracking the regions drawn in the current target, which Present() later uses to report
// the changed area. It does nothing if the device cannot draw; EndScene() closes the frame.
void Device9::beginRegionFrame() {
    if (state_ == State::Ok && renderTarget_ && renderTarget_->drawingImage())
        rasterizer_.beginRegionFrame(renderTarget_->drawingImage());
}

// Scenes do not nest. The device state is not checked, so a lost device can still open and close
// scenes.
HRESULT Device9::BeginScene() {
    recorder().record("BeginScene");
    if (inScene_)
        return D3DERR_INVALIDCALL;
    inScene_ = true;
    return D3D_OK;
}

HRESULT Device9::EndScene() {
    recorder().record("EndScene");
    if (!inScene_)
        return D3DERR_INVALIDCALL;
    inScene_ = false;
    // The frame's draws are done by the end of its scene.
    rasterizer_.endFrame();
    return D3D_OK;
}

// Clears the given rectangles, or the whole viewport when count is 0. Arguments are checked before
// the device state, so a lost device still refuses bad ones but otherwise reports success without
// clearing. The stencil value is not used.
HRESULT Device9::Clear(uint32_t count, const D3DRECT* rects, uint32_t flags, uint32_t color, float z,
                       uint32_t) {
    recorder().record("Clear", {count, flags, color});
    if ((flags & D3DCLEAR_ZBUFFER) && !depthStencil_)
        return D3DERR_INVALIDCALL;
    if (count > 0 && !rects)
        return D3DERR_INVALIDCALL;
    if (state_ != State::Ok)
        return D3D_OK;
    int vx0 = static_cast<int>(viewport_.X), vy0 = static_cast<int>(viewport_.Y);
    int vx1 = vx0 + static_cast<int>(viewport_.Width), vy1 = vy0 + static_cast<int>(viewport_.Height);
    auto clearRect = [&](int x0, int y0, int x1, int y1) {
        // Each rectangle is cut to the viewport. With a viewport at (100, 50) of size 200 x 100,
        // the rectangle (0, 0)-(150, 80) becomes (100, 50)-(150, 80). Whatever ends up empty or
        // inverted is skipped.
        x0 = std::max(x0, vx0);
        y0 = std::max(y0, vy0);
        x1 = std::min(x1, vx1);
        y1 = std::min(y1, vy1);
        if (x0 >= x1 || y0 >= y1)
            return;
        Raster::RasterImage* target =
            (flags & D3DCLEAR_TARGET) && renderTarget_ ? renderTarget_->drawingImage() : nullptr;
        Raster::RasterImage* depth =
            (flags & D3DCLEAR_ZBUFFER) && depthStencil_ ? depthStencil_->drawingImage() : nullptr;
        // Either image may be null here, when its flag is not set or, for the colour target, none
        // is bound; rasterizer_.clear() has to accept that.
        rasterizer_.clear(target, {x0, y0, x1, y1}, color, 0);
        rasterizer_.clear(depth, {x0, y0, x1, y1}, color, std::clamp(z, 0.0f, 1.0f));
    };
    if (count == 0)
        clearRect(vx0, vy0, vx1, vy1);
    for (uint32_t i = 0; i < count; ++i)
        clearRect(rects[i].x1, rects[i].y1, rects[i].x2, rects[i].y2);
    return D3D_OK;
}

// Checks usage, pool, format and size, settles the number of levels, and then applies the forced
// failure and the memory budget. The result pointer is nulled early, so later failures leave null
// rather than an old value.
HRESULT Device9::CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                               uint32_t format, uint32_t pool, Texture9** texture, void*) {
    recorder().record("CreateTexture", {width, height, levels, usage, format, pool});
    if (!texture)
        return D3DERR_INVALIDCALL;
    *texture = nullptr;
    Seams9& seams = Seams9::instance();
    bool renderTarget = (usage & D3DUSAGE_RENDERTARGET) != 0;
    if (width == 0 || height == 0 || pool > D3DPOOL_SYSTEMMEM)
        return D3DERR_INVALIDCALL;
    if (renderTarget && pool != D3DPOOL_DEFAULT)
        return D3DERR_INVALIDCALL;
    if ((usage & D3DUSAGE_DYNAMIC) && pool == D3DPOOL_MANAGED)
        return D3DERR_INVALIDCALL;
    if (!seams.supports(renderTarget ? FormatUse::RenderTarget : FormatUse::Texture, format))
        return D3DERR_INVALIDCALL;
    // The size limits are those of the sampler; system-memory textures are never sampled
    // (they hold copies such as the back-buffer read-back).
    const D3DCAPS9& caps = seams.caps;
    if (pool != D3DPOOL_SYSTEMMEM) {
        if (width > caps.MaxTextureWidth || height > caps.MaxTextureHeight)
            return D3DERR_INVALIDCALL;
        // Both this rule and the square rule depend on the configured capabilities: with the
        // power-of-two flag set, 256 x 64 passes and 256 x 100 does not.
        if ((caps.TextureCaps & D3DPTEXTURECAPS_POW2) && (!isPowerOfTwo(width) || !isPowerOfTwo(height)))
            return D3DERR_INVALIDCALL;
        if ((caps.TextureCaps & D3DPTEXTURECAPS_SQUAREONLY) && width != height)
            return D3DERR_INVALIDCALL;
    } else if (width > 16384 || height > 16384) {
        return D3DERR_INVALIDCALL;
    }
    uint32_t chain = Texture9::fullChain(width, height);
    // Zero asks for the full chain, and a larger request is cut to it: with a chain of 9, both 0
    // and 20 give 9. The next line then limits it to what the rasterizer can hold.
    if (levels == 0 || levels > chain)
        levels = chain;
    levels = std::min<uint32_t>(levels, Raster::kMaxLevels);
    if (seams.outOfVideoMemoryTextures > 0) {
        --seams.outOfVideoMemoryTextures;
        return D3DERR_OUTOFVIDEOMEMORY;
    }
    // Only the default pool has to fit the budget; managed and system-memory textures are created
    // regardless of it.
    if (pool == D3DPOOL_DEFAULT &&
        Texture9::bytesFor(width, height, levels, format) > GetAvailableTextureMem())
        return D3DERR_OUTOFVIDEOMEMORY;
    *texture = new Texture9(this, width, height, levels, usage, format, pool);
    return D3D_OK;
}

HRESULT Device9::CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, uint32_t pool,
                                    VertexBuffer9** buffer, void*) {
    recorder().record("CreateVertexBuffer", {length, usage, fvf, pool});
    if (!buffer)
        return D3DERR_INVALIDCALL;
    *buffer = nullptr;
    if (length == 0 || pool > D3DPOOL_SYSTEMMEM)
        return D3DERR_INVALIDCALL;
    Seams9& seams = Seams9::instance();
    // The counter makes the next that many otherwise valid calls fail, and each such failure uses
    // up one.
    if (seams.failVertexBuffers > 0) {
        --seams.failVertexBuffers;
        return D3DERR_OUTOFVIDEOMEMORY;
    }
    if (pool == D3DPOOL_DEFAULT && length > GetAvailableTextureMem())
        return D3DERR_OUTOFVIDEOMEMORY;
    *buffer = new VertexBuffer9(this, length, usage, fvf, pool);
    return D3D_OK;
}

HRESULT Device9::CreateDepthStencilSurface(uint32_t width, uint32_t height, uint32_t format, uint32_t,
                                           uint32_t, int32_t, Surface9** surface, void*) {
    recorder().record("CreateDepthStencilSurface", {width, height, format});
    if (!surface)
        return D3DERR_INVALIDCALL;
    *surface = nullptr;
    if (width == 0 || height == 0 || !Seams9::instance().supports(FormatUse::DepthStencil, format))
        return D3DERR_INVALIDCALL;
    // Widening the first factor makes the whole product use size_t. A 1024 x 768 surface at 4
    // bytes per pixel needs 3145728 bytes.
    size_t bytes = static_cast<size_t>(width) * height * Raster::bytesPerPixel(format);
    if (bytes > GetAvailableTextureMem())
        return D3DERR_OUTOFVIDEOMEMORY;
    *surface = new Surface9(this, width, height, format, D3DUSAGE_DEPTHSTENCIL, D3DPOOL_DEFAULT);
    return D3D_OK;
}

HRESULT Device9::CreateQuery(uint32_t type, Query9** query) {
    recorder().record("CreateQuery", {type});
    if (type != D3DQUERYTYPE_EVENT)
        return D3DERR_NOTAVAILABLE;
    if (!query)
        return D3D_OK; // a null pointer asks whether the type is supported
    *query = new Query9(this, type);
    return D3D_OK;
}

// Copies the caller's token stream up to and including its end token, so the shader does not
// depend on the caller's memory afterwards. The end must come within the first 65536 tokens.
HRESULT Device9::CreatePixelShader(const uint32_t* function, PixelShader9** shader) {
    recorder().record("CreatePixelShader");
    if (!function || !shader)
        return D3DERR_INVALIDCALL;
    *shader = nullptr;
    // The token stream ends with the end token; a stream without one within a sane length
    // is refused rather than read on.
    constexpr uint32_t kEndToken = 0x0000FFFFu;
    constexpr size_t kMaxTokens = 1u << 16;
    std::vector<uint32_t> tokens;
    for (size_t i = 0; i < kMaxTokens; ++i) {
        tokens.push_back(function[i]);
        if (function[i] == kEndToken) {
            *shader = new PixelShader9(this, std::move(tokens));
            return D3D_OK;
        }
    }
    return D3DERR_INVALIDCALL;
}

// Only back buffer 0 of swap chain 0 exists. The caller gets a reference of its own and must
// release it before Reset(), since defaultPoolInUse() would count it as outside use.
HRESULT Device9::GetBackBuffer(uint32_t swapChain, uint32_t index, uint32_t, Surface9** surface) {
    if (!surface)
        return D3DERR_INVALIDCALL;
    *surface = nullptr;
    if (swapChain != 0 || index != 0)
        return D3DERR_INVALIDCALL;
    backBuffer_->AddRef();
    *surface = backBuffer_;
    return D3D_OK;
}

// Reads a render target back into a system-memory surface of the same size and format; nothing is
// scaled or converted. Mismatched surfaces are refused before the lost state is reported.
HRESULT Device9::GetRenderTargetData(Surface9* source, Surface9* dest) {
    recorder().record("GetRenderTargetData");
    if (!source || !dest || !source->isRenderTarget() || dest->pool() != D3DPOOL_SYSTEMMEM)
        return D3DERR_INVALIDCALL;
    Raster::RasterImage& from = *source->image();
    Raster::RasterImage& to = *dest->image();
    if (from.width() != to.width() || from.height() != to.height() || from.format() != to.format())
        return D3DERR_INVALIDCALL;
    if (state_ != State::Ok)
        return D3DERR_DEVICELOST;
    size_t rowBytes = static_cast<size_t>(from.width()) * from.bytesPerPixel();
    // Rows are copied one by one, because the two images may have different pitches; only the
    // pixel bytes are written.
    for (int y = 0; y < from.height(); ++y)
        std::memcpy(to.row(y), from.row(y), rowBytes);
    to.touch();
    return D3D_OK;
}

// Null is refused, so a target can be swapped but not removed through this call. Any viewport set
// earlier is lost, so SetViewport() has to follow this call, not precede it.
HRESULT Device9::SetRenderTarget(uint32_t index, Surface9* surface) {
    recorder().record("SetRenderTarget", {index, reinterpret_cast<uintptr_t>(surface)});
    if (index != 0 || !surface || !surface->isRenderTarget())
        return D3DERR_INVALIDCALL;
    replaceRef(renderTarget_, surface);
    // Setting a target makes the viewport cover all of it.
    viewport_ = D3DVIEWPORT9();
    viewport_.Width = static_cast<uint32_t>(surface->drawingImage()->width());
    viewport_.Height = static_cast<uint32_t>(surface->drawingImage()->height());
    return D3D_OK;
}

HRESULT Device9::GetRenderTarget(uint32_t index, Surface9** surface) {
    if (!surface || index != 0)
        return D3DERR_INVALIDCALL;
    *surface = renderTarget_;
    if (!renderTarget_)
        return D3DERR_NOTFOUND;
    renderTarget_->AddRef();
    return D3D_OK;
}

// Null is allowed and turns depth off. The size is not compared with the render target here;
// drawState() leaves out a depth buffer that is too small.
HRESULT Device9::SetDepthStencilSurface(Surface9* surface) {
    recorder().record("SetDepthStencilSurface", {reinterpret_cast<uintptr_t>(surface)});
    if (surface && !surface->isDepthStencil())
        return D3DERR_INVALIDCALL;
    replaceRef(depthStencil_, surface);
    return D3D_OK;
}

HRESULT Device9::GetDepthStencilSurface(Surface9** surface) {
    if (!surface)
        return D3DERR_INVALIDCALL;
    *surface = depthStencil_;
    if (!depthStencil_)
        return D3DERR_NOTFOUND;
    depthStencil_->AddRef();
    return D3D_OK;
}

// Accepts only a non-empty viewport that lies fully inside the current render target, with depth
// limits in order within 0 to 1. A refused viewport leaves the old one in place.
HRESULT Device9::SetViewport(const D3DVIEWPORT9* viewport) {
    if (!viewport)
        return D3DERR_INVALIDCALL;
    recorder().record("SetViewport", {viewport->X, viewport->Y, viewport->Width, viewport->Height});
    if (!renderTarget_ || !renderTarget_->drawingImage())
        return D3DERR_INVALIDCALL;
    const Raster::RasterImage& target = *renderTarget_->drawingImage();
    // The sums use 64 bits so that they cannot wrap: X = 0xFFFFFFFF with Width = 2 would come out
    // as 1 in 32 bits and pass as being inside the target.
    uint64_t right = static_cast<uint64_t>(viewport->X) + viewport->Width;
    uint64_t bottom = static_cast<uint64_t>(viewport->Y) + viewport->Height;
    if (viewport->Width == 0 || viewport->Height == 0 || right > static_cast<uint64_t>(target.width()) ||
        bottom > static_cast<uint64_t>(target.height()) || viewport->MinZ < 0 || viewport->MaxZ > 1 ||
        viewport->MinZ > viewport->MaxZ)
        return D3DERR_INVALIDCALL;
    viewport_ = *viewport;
    return D3D_OK;
}

HRESULT Device9::GetViewport(D3DVIEWPORT9* viewport) const {
    if (!viewport)
        return D3DERR_INVALIDCALL;
    *viewport = viewport_;
    return D3D_OK;
}

HRESULT Device9::SetTransform(uint32_t type, const D3DMATRIX* matrix) {
    recorder().record("SetTransform", {type});
    if (!matrix)
        return D3DERR_INVALIDCALL;
    switch (type) {
    case D3DTS_WORLD:
        world_ = *matrix;
        return D3D_OK;
    case D3DTS_VIEW:
        view_ = *matrix;
        return D3D_OK;
    case D3DTS_PROJECTION:
        projection_ = *matrix;
        return D3D_OK;
    default:
        return D3DERR_INVALIDCALL;
    }
}

HRESULT Device9::GetTransform(uint32_t type, D3DMATRIX* matrix) const {
    if (!matrix)
        return D3DERR_INVALIDCALL;
    switch (type) {
    case D3DTS_WORLD:
        *matrix = world_;
        return D3D_OK;
    case D3DTS_VIEW:
        *matrix = view_;
        return D3D_OK;
    case D3DTS_PROJECTION:
        *matrix = projection_;
        return D3D_OK;
    default:
        return D3DERR_INVALIDCALL;
    }
}

// Stores any value for a known index without judging it; drawState() and transformState()
// interpret the values at the next draw. The bound check keeps the write inside the array.
HRESULT Device9::SetRenderState(uint32_t state, uint32_t value) {
    recorder().record("SetRenderState", {state, value});
    if (state >= kRenderStateCount)
        return D3DERR_INVALIDCALL;
    renderStates_[state] = value;
    return D3D_OK;
}

HRESULT Device9::GetRenderState(uint32_t state, uint32_t* value) const {
    if (!value || state >= kRenderStateCount)
        return D3DERR_INVALIDCALL;
    *value = renderStates_[state];
    return D3D_OK;
}

HRESULT Device9::SetTextureStageState(uint32_t stage, uint32_t type, uint32_t value) {
    recorder().record("SetTextureStageState", {stage, type, value});
    if (stage >= Raster::kMaxStages || type >= kStageStateCount)
        return D3DERR_INVALIDCALL;
    stageStates_[stage][type] = value;
    return D3D_OK;
}

HRESULT Device9::GetTextureStageState(uint32_t stage, uint32_t type, uint32_t* value) const {
    if (!value || stage >= Raster::kMaxStages || type >= kStageStateCount)
        return D3DERR_INVALIDCALL;
    *value = stageStates_[stage][type];
    return D3D_OK;
}

HRESULT Device9::SetSamplerState(uint32_t sampler, uint32_t type, uint32_t value) {
    recorder().record("SetSamplerState", {sampler, type, value});
    if (sampler >= Raster::kMaxStages || type >= kSamplerStateCount)
        return D3DERR_INVALIDCALL;
    samplerStates_[sampler][type] = value;
    return D3D_OK;
}

HRESULT Device9::GetSamplerState(uint32_t sampler, uint32_t type, uint32_t* value) const {
    if (!value || sampler >= Raster::kMaxStages || type >= kSamplerStateCount)
        return D3DERR_INVALIDCALL;
    *value = samplerStates_[sampler][type];
    return D3D_OK;
}

// System-memory textures cannot be bound, which matches CreateTexture() exempting them from the
// sampler's size limits. Null empties the stage.
HRESULT Device9::SetTexture(uint32_t stage, Texture9* texture) {
    recorder().record("SetTexture", {stage, reinterpret_cast<uintptr_t>(texture)});
    if (stage >= Raster::kMaxStages || (texture && texture->pool() == D3DPOOL_SYSTEMMEM))
        return D3DERR_INVALIDCALL;
    replaceRef(textures_[stage], texture);
    return D3D_OK;
}

// An empty stage is not an error: the caller gets null and D3D_OK, unlike GetRenderTarget(), which
// answers D3DERR_NOTFOUND.
HRESULT Device9::GetTexture(uint32_t stage, Texture9** texture) {
    if (!texture || stage >= Raster::kMaxStages)
        return D3DERR_INVALIDCALL;
    *texture = textures_[stage];
    if (*texture)
        (*texture)->AddRef();
    return D3D_OK;
}

HRESULT Device9::SetMaterial(const D3DMATERIAL9* material) {
    if (!material)
        return D3DERR_INVALIDCALL;
    material_ = *material;
    return D3D_OK;
}

HRESULT Device9::GetMaterial(D3DMATERIAL9* material) const {
    if (!material)
        return D3DERR_INVALIDCALL;
    *material = material_;
    return D3D_OK;
}

HRESULT Device9::SetLight(uint32_t index, const D3DLIGHT9* light) {
    recorder().record("SetLight", {index});
    if (!light || index >= Raster::kMaxLights)
        return D3DERR_INVALIDCALL;
    lights_[index] = *light;
    return D3D_OK;
}

HRESULT Device9::GetLight(uint32_t index, D3DLIGHT9* light) const {
    if (!light || index >= Raster::kMaxLights)
        return D3DERR_INVALIDCALL;
    *light = lights_[index];
    return D3D_OK;
}

HRESULT Device9::LightEnable(uint32_t index, int32_t enable) {
    recorder().record("LightEnable", {index, static_cast<uint64_t>(enable != 0)});
    if (index >= Raster::kMaxLights)
        return D3DERR_INVALIDCALL;
    lightEnabled_[index] = enable != 0;
    return D3D_OK;
}

HRESULT Device9::GetLightEnable(uint32_t index, int32_t* enable) const {
    if (!enable || index >= Raster::kMaxLights)
        return D3DERR_INVALIDCALL;
    *enable = lightEnabled_[index] ? 1 : 0;
    return D3D_OK;
}

HRESULT Device9::SetPixelShader(PixelShader9* shader) {
    recorder().record("SetPixelShader", {reinterpret_cast<uintptr_t>(shader)});
    replaceRef(pixelShader_, shader);
    return D3D_OK;
}

HRESULT Device9::GetPixelShader(PixelShader9** shader) {
    if (!shader)
        return D3DERR_INVALIDCALL;
    *shader = pixelShader_;
    if (pixelShader_)
        pixelShader_->AddRef();
    return D3D_OK;
}

// Each register is four floats, so data must hold count * 4 values. Writing 2 registers from start
// 10 fills floats 40 to 47.
HRESULT Device9::SetPixelShaderConstantF(uint32_t start, const float* data, uint32_t count) {
    recorder().record("SetPixelShaderConstantF", {start, count});
    constexpr uint32_t kRegisters = 224;
    // Subtracting on the right avoids the overflow that start + count could have. From start 220,
    // 4 registers fit and 5 are refused; the check on start keeps the subtraction from wrapping.
    if (!data || start >= kRegisters || count > kRegisters - start)
        return D3DERR_INVALIDCALL;
    // The register file is allocated in full on first use, with zeros in registers that were not
    // set.
    if (shaderConstants_.size() < kRegisters * 4)
        shaderConstants_.assign(kRegisters * 4, 0.0f);
    std::copy(data, data + count * 4, shaderConstants_.begin() + start * 4);
    return D3D_OK;
}

HRESULT Device9::SetFVF(uint32_t fvf) {
    recorder().record("SetFVF", {fvf});
    fvf_ = fvf;
    return D3D_OK;
}

HRESULT Device9::GetFVF(uint32_t* fvf) const {
    if (!fvf)
        return D3DERR_INVALIDCALL;
    *fvf = fvf_;
    return D3D_OK;
}

// Only stream 0 is supported. Offset and stride are stored unchecked, also when the buffer is
// null; DrawPrimitive() tests them against the buffer.
HRESULT Device9::SetStreamSource(uint32_t stream, VertexBuffer9* buffer, uint32_t offset, uint32_t stride) {
    recorder().record("SetStreamSource", {stream, reinterpret_cast<uintptr_t>(buffer), offset, stride});
    if (stream != 0)
        return D3DERR_INVALIDCALL;
    replaceRef(stream_, buffer);
    streamOffset_ = offset;
    streamStride_ = stride;
    return D3D_OK;
}

// Gathers the pixel side of the current state for one draw. It dereferences the render target
// without a test, so draw() must check it first. The texture entries point into the bound textures
// and are not copies.
Raster::DrawState Device9::drawState() {
    Raster::DrawState st;
    Raster::RasterImage* target = renderTarget_->drawingImage();
    st.target = target;
    st.depth = depthStencil_ ? depthStencil_->drawingImage() : nullptr;
    // Drawing is limited to the part of the viewport inside the target. The result can be empty,
    // which draw() tests for.
    st.scissor.x0 = std::max(0, static_cast<int>(viewport_.X));
    st.scissor.y0 = std::max(0, static_cast<int>(viewport_.Y));
    st.scissor.x1 = std::min(target->width(), static_cast<int>(viewport_.X + viewport_.Width));
    st.scissor.y1 = std::min(target->height(), static_cast<int>(viewport_.Y + viewport_.Height));
    st.blendEnable = renderStates_[D3DRS_ALPHABLENDENABLE] != 0;
    st.srcBlend = static_cast<int>(renderStates_[D3DRS_SRCBLEND]);
    st.destBlend = static_cast<int>(renderStates_[D3DRS_DESTBLEND]);
    // A depth buffer smaller than the drawn area cannot be used (the pipeline would have no
    // depth for some pixels): drawing goes on without the depth test.
    if (st.depth && (st.depth->width() < st.scissor.x1 || st.depth->height() < st.scissor.y1))
        st.depth = nullptr;
    // The depth test needs both the render state and a usable buffer, so this must come after the
    // size check above: a 512 x 512 buffer is dropped when the drawn area reaches x = 640, but
    // kept when it ends at (500, 400).
    st.zEnable = renderStates_[D3DRS_ZENABLE] != 0 && st.depth != nullptr;
    st.zWrite = renderStates_[D3DRS_ZWRITEENABLE] != 0;
    st.zFunc = static_cast<int>(renderStates_[D3DRS_ZFUNC]);
    st.textureFactor = renderStates_[D3DRS_TEXTUREFACTOR];
    for (int s = 0; s < Raster::kMaxStages; ++s) {
        Raster::StageState& stage = st.stages[s];
        stage.colorOp = static_cast<int>(stageStates_[s][D3DTSS_COLOROP]);
        stage.colorArg1 = static_cast<int>(stageStates_[s][D3DTSS_COLORARG1]);
        stage.colorArg2 = static_cast<int>(stageStates_[s][D3DTSS_COLORARG2]);
        stage.alphaOp = static_cast<int>(stageStates_[s][D3DTSS_ALPHAOP]);
        stage.alphaArg1 = static_cast<int>(stageStates_[s][D3DTSS_ALPHAARG1]);
        stage.alphaArg2 = static_cast<int>(stageStates_[s][D3DTSS_ALPHAARG2]);
        // Direct3D keeps the coordinate generation flags in the upper 16 bits; the mask leaves
        // just the set number, so 0x00010002 gives set 2.
        stage.texCoordIndex = static_cast<int>(stageStates_[s][D3DTSS_TEXCOORDINDEX] & 0xFFFF);
        Raster::SamplerState& sampler = st.samplers[s];
        sampler.magFilter = static_cast<int>(samplerStates_[s][D3DSAMP_MAGFILTER]);
        sampler.minFilter = static_cast<int>(samplerStates_[s][D3DSAMP_MINFILTER]);
        sampler.mipFilter = static_cast<int>(samplerStates_[s][D3DSAMP_MIPFILTER]);
        sampler.addressU = static_cast<int>(samplerStates_[s][D3DSAMP_ADDRESSU]);
        sampler.addressV = static_cast<int>(samplerStates_[s][D3DSAMP_ADDRESSV]);
        st.textures[s] = textures_[s] ? &textures_[s]->rasterLevels() : nullptr;
    }
    return st;
}

// Gathers the vertex side of the state: matrices, viewport, lights and material. Unlike
// drawState() it needs no render target and copies everything by value.
Raster::TransformState Device9::transformState() const {
    Raster::TransformState t;
    t.world = toMatrix(world_);
    t.view = toMatrix(view_);
    t.projection = toMatrix(projection_);
    t.viewport.x = static_cast<int>(viewport_.X);
    t.viewport.y = static_cast<int>(viewport_.Y);
    t.viewport.width = static_cast<int>(viewport_.Width);
    t.viewport.height = static_cast<int>(viewport_.Height);
    t.viewport.minZ = viewport_.MinZ;
    t.viewport.maxZ = viewport_.MaxZ;
    t.lighting = renderStates_[D3DRS_LIGHTING] != 0;
    t.ambient = renderStates_[D3DRS_AMBIENT];
    t.colorVertex = renderStates_[D3DRS_COLORVERTEX] != 0;
    t.cullMode = static_cast<int>(renderStates_[D3DRS_CULLMODE]);
    // Disabled lights are copied as well; the enabled flag is what tells them apart.
    for (int i = 0; i < Raster::kMaxLights; ++i) {
        const D3DLIGHT9& l = lights_[i];
        Raster::LightParams& p = t.lights[i];
        p.enabled = lightEnabled_[i];
        p.type = static_cast<int>(l.Type);
        copyColor(p.diffuse, l.Diffuse);
        copyColor(p.specular, l.Specular);
        copyColor(p.ambient, l.Ambient);
        p.position[0] = l.Position.x;
        p.position[1] = l.Position.y;
        p.position[2] = l.Position.z;
        p.direction[0] = l.Direction.x;
        p.direction[1] = l.Direction.y;
        p.direction[2] = l.Direction.z;
        p.range = l.Range;
        p.attenuation0 = l.Attenuation0;
        p.attenuation1 = l.Attenuation1;
        p.attenuation2 = l.Attenuation2;
    }
    copyColor(t.material.diffuse, material_.Diffuse);
    copyColor(t.material.ambient, material_.Ambient);
    copyColor(t.material.specular, material_.Specular);
    copyColor(t.material.emissive, material_.Emissive);
    t.material.power = material_.Power;
    return t;
}

// Common end of both draw calls. The vertex format, count and memory size are checked before the
// device state, so bad arguments fail even on a lost device, while a missing BeginScene() is only
// reported on a working one.
HRESULT Device9::draw(uint32_t type, uint32_t primitiveCount, const uint8_t* data, uint32_t stride,
                      size_t available) {
    Raster::FvfLayout layout = Raster::fvfLayout(fvf_);
    size_t vertices = Raster::vertexCountFor(static_cast<int>(type), primitiveCount);
    if (!layout.valid || vertices == 0 || stride < static_cast<uint32_t>(layout.stride))
        return D3DERR_INVALIDCALL;
    // The last vertex needs only the bytes of its format, not a full stride. Three vertices with
    // stride 32 and a 24-byte format need 2 * 32 + 24 = 88 bytes. A vertex count of zero was
    // refused above, so the subtraction cannot wrap.
    if ((vertices - 1) * stride + layout.stride > available)
        return D3DERR_INVALIDCALL;
    if (state_ != State::Ok)
        return D3D_OK; // a lost device accepts draws and does nothing
    if (!inScene_)
        return D3DERR_INVALIDCALL;
    // A device whose objects are gone (torn down with its window) has nothing to draw into.
    if (!renderTarget_ || !renderTarget_->drawingImage())
        return D3D_OK;
    Raster::assemblePrimitives(transformState(), layout, data, stride, static_cast<int>(type), primitiveCount,
                               assembled_);
    Raster::DrawState st = drawState();
    if (st.scissor.x0 >= st.scissor.x1 || st.scissor.y0 >= st.scissor.y1)
        return D3D_OK;
    // The assembled lists are flat vertex arrays while the rasterizer counts primitives, hence the
    // division: 6 vertices make 2 triangles. Lines divide by 2 and points need no division.
    if (!assembled_.triangles.empty())
        rasterizer_.drawTriangles(st, assembled_.triangles.data(), assembled_.triangles.size() / 3);
    if (!assembled_.lines.empty())
        rasterizer_.drawLines(st, assembled_.lines.data(), assembled_.lines.size() / 2);
    if (!assembled_.points.empty())
        rasterizer_.drawPoints(st, assembled_.points.data(), assembled_.points.size());
    return D3D_OK;
}

HRESULT Device9::DrawPrimitive(uint32_t type, uint32_t startVertex, uint32_t primitiveCount) {
    recorder().record("DrawPrimitive", {type, startVertex, primitiveCount});
    // A locked buffer is refused, as its contents may be changing while it is held.
    if (!stream_ || stream_->locked() || streamStride_ == 0)
        return D3DERR_INVALIDCALL;
    // The byte position is computed in 64 bits so that a large start vertex cannot wrap back into
    // the buffer. Offset 64, start vertex 10 and stride 24 give 304; in a 400-byte buffer that
    // leaves 96 bytes for draw() to check against.
    uint64_t start = streamOffset_ + static_cast<uint64_t>(startVertex) * streamStride_;
    // This also keeps the remaining length passed below above zero.
    if (start >= stream_->length())
        return D3DERR_INVALIDCALL;
    return draw(type, primitiveCount, stream_->data() + start, streamStride_,
                static_cast<size_t>(stream_->length() - start));
}

// Draws straight from the caller's memory, which must hold all the vertices for the whole call.
// The stream is unbound before draw() makes its checks, so even a refused draw loses it, and
// SetStreamSource() is needed before the next DrawPrimitive().
HRESULT Device9::DrawPrimitiveUP(uint32_t type, uint32_t primitiveCount, const void* data, uint32_t stride) {
    recorder().record("DrawPrimitiveUP", {type, primitiveCount, stride});
    if (!data || stride == 0)
        return D3DERR_INVALIDCALL;
    // Drawing from user memory unbinds the stream source.
    replaceRef<VertexBuffer9>(stream_, nullptr);
    streamOffset_ = streamStride_ = 0;
    size_t vertices = Raster::vertexCountFor(static_cast<int>(type), primitiveCount);
    // The size of the caller's memory is not known, so the available size is simply what the
    // vertex count requires. The size check in draw() therefore passes, while its checks on format
    // and stride still apply.
    return draw(type, primitiveCount, static_cast<const uint8_t*>(data), stride, vertices * stride);
}

} // namespace Platform::D3D9
