// Direct3D surface drawing, compiled as part of ZGraphicDirect3D.cpp: blend modes, cached
// state binding, the untextured primitives, the blits (plain, rotated and zoomed, stretched,
// onto any quadrilateral, masked) and the walk over the pieces of a tiled picture.
namespace {

struct Vertex {
    float x, y, z;
    uint32_t color;
    float u, v;
};
static_assert(sizeof(Vertex) == 24, "blit vertices are 24 bytes");

struct MaskVertex {
    float x, y, z;
    uint32_t color;
    float u0, v0, u1, v1;
};
static_assert(sizeof(MaskVertex) == 32, "masked-blit vertices are 32 bytes");

constexpr uint32_t kBlitFormat = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;
constexpr uint32_t kMaskedFormat = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX2;
constexpr float kPi = 3.1415927f;

template <typename Api> void sendBlendFactors(int32_t source, int32_t destination) {
    ZD3DSurfaceState<Api>& s = state<Api>();
    if (s.sourceBlend != source) {
        s.device->SetRenderState(D3DRS_SRCBLEND, static_cast<uint32_t>(source));
        s.sourceBlend = source;
    }
    if (s.destinationBlend != destination) {
        s.device->SetRenderState(D3DRS_DESTBLEND, static_cast<uint32_t>(destination));
        s.destinationBlend = destination;
    }
}

template <typename Api> void setBlending(bool on) {
    ZD3DSurfaceState<Api>& s = state<Api>();
    if (s.blending != on) {
        s.device->SetRenderState(D3DRS_ALPHABLENDENABLE, on ? 1 : 0);
        s.blending = on;
    }
}

template <typename Api> void unbindTexture() {
    ZD3DSurfaceState<Api>& s = state<Api>();
    if (s.boundTexture) {
        s.device->SetTexture(0, nullptr);
        s.boundTexture = nullptr;
        s.divisorX = s.divisorY = 1;
    }
}

template <typename Api> void resetWorld() {
    ZD3DSurfaceState<Api>& s = state<Api>();
    if (s.worldChanged && s.device) {
        s.device->SetTransform(D3DTS_WORLD, &s.identity);
        s.worldChanged = false;
    }
}

// Scaling, then rotation about z (counter-clockwise in the y-up space), then translation.
template <typename Api> void sendWorld(float zoom, float angleDegrees, float tx, float ty) {
    ZD3DSurfaceState<Api>& s = state<Api>();
    const float theta = angleDegrees * kPi / 180.0f;
    const float c = std::cos(theta);
    const float sn = std::sin(theta);
    D3DMATRIX m;
    m.m[0] = zoom * c;
    m.m[1] = zoom * sn;
    m.m[4] = -zoom * sn;
    m.m[5] = zoom * c;
    m.m[10] = 1;
    m.m[12] = tx;
    m.m[13] = ty;
    m.m[15] = 1;
    s.device->SetTransform(D3DTS_WORLD, &m);
    s.worldChanged = true;
}

// Right before each draw: a lost device draws nothing and keeps the window's flag raised.
template <typename Api> bool deviceReady() {
    ZD3DSurfaceState<Api>& s = state<Api>();
    if (!s.device || !s.host)
        return false;
    if (s.host->isDeviceLost() || s.device->TestCooperativeLevel() != D3D_OK) {
        s.host->setDeviceLost();
        return false;
    }
    return true;
}

template <typename Api, typename V>
void draw(uint32_t type, uint32_t primitives, const V* vertices, uint32_t format) {
    if (!deviceReady<Api>())
        return;
    Api::setVertexFormat(state<Api>().device, format);
    state<Api>().device->DrawPrimitiveUP(type, primitives, vertices, sizeof(V));
}

Vertex plain(float x, float y, uint32_t color) {
    return Vertex{x, y, 0, color, 0, 0};
}

} // namespace

template <typename Api> void ZGraphicDirect3D<Api>::setBlendMode(int mode) {
    ZGraphicBlend::Factors f{mSourceBlend, mDestinationBlend};
    if (ZGraphicBlend::factorsForMode(mode, f)) {
        mSourceBlend = f.source;
        mDestinationBlend = f.destination;
    }
    state<Api>().sourceBlend = state<Api>().destinationBlend = -1;
}

template <typename Api> void ZGraphicDirect3D<Api>::setBlendFunctions(int sourceKind, int destinationKind) {
    mSourceBlend = ZGraphicBlend::sourceFactorForKind(sourceKind);
    mDestinationBlend = ZGraphicBlend::destinationFactorForKind(destinationKind);
    state<Api>().sourceBlend = state<Api>().destinationBlend = -1;
}

template <typename Api> void ZGraphicDirect3D<Api>::setBlitColor(float r, float g, float b, float a) {
    const float values[4] = {r, g, b, a};
    for (int i = 0; i < 4; ++i)
        mBlitColor[i] = std::clamp(values[i], 0.0f, 1.0f);
}

template <typename Api> void ZGraphicDirect3D<Api>::bindUntextured() {
    if (!state<Api>().device)
        return;
    unbindTexture<Api>();
    setBlending<Api>(true);
    sendBlendFactors<Api>(mSourceBlend, mDestinationBlend);
}

template <typename Api> void ZGraphicDirect3D<Api>::bindOpaque(int index) {
    bindTexture(index, false);
}

template <typename Api> void ZGraphicDirect3D<Api>::bindTexture(int index, bool blended) {
    ZD3DSurfaceState<Api>& s = state<Api>();
    if (!s.device || index < 0 || index >= ZTextureLayout::kMaxTextures)
        return;
    Texture* texture = mTextures[index];
    if (texture != s.boundTexture) {
        s.device->SetTexture(0, texture);
        s.boundTexture = texture;
        s.divisorX = texture ? mTextureWidths[index] : 1;
        s.divisorY = texture ? mTextureHeights[index] : 1;
    }
    if (s.filter != mFilter) {
        Api::setFilter(s.device, 0, static_cast<uint32_t>(mFilter), true);
        s.filter = mFilter;
    }
    if (s.wrap != mWrap) {
        Api::setAddress(s.device, 0, static_cast<uint32_t>(mWrap));
        s.wrap = mWrap;
    }
    setBlending<Api>(blended);
    if (blended)
        sendBlendFactors<Api>(mSourceBlend, mDestinationBlend);
}

template <typename Api> void ZGraphicDirect3D<Api>::bindBlended(ZGraphic* surface, int index) {
    if (auto* d3d = dynamic_cast<ZGraphicDirect3D*>(surface))
        d3d->bindTexture(index, true);
}

template <typename Api>
void ZGraphicDirect3D<Api>::plotPixel(float x, float y, float r, float g, float b, float a) {
    bindUntextured();
    resetWorld<Api>();
    Vertex v = plain(x, -y, ZGraphicBlend::packColor(r, g, b, a));
    draw<Api>(D3DPT_POINTLIST, 1, &v, kBlitFormat);
}

template <typename Api>
void ZGraphicDirect3D<Api>::drawLine(float x1, float y1, float x2, float y2, float r, float g, float b,
                                     float a) {
    bindUntextured();
    resetWorld<Api>();
    const uint32_t color = ZGraphicBlend::packColor(r, g, b, a);
    Vertex v[2] = {plain(x1, -y1, color), plain(x2, -y2, color)};
    draw<Api>(D3DPT_LINELIST, 1, v, kBlitFormat);
}

template <typename Api>
void ZGraphicDirect3D<Api>::drawRect(float x1, float y1, float x2, float y2, float r, float g, float b,
                                     float a) {
    bindUntextured();
    resetWorld<Api>();
    const uint32_t color = ZGraphicBlend::packColor(r, g, b, a);
    Vertex v[4] = {plain(x1, -y1, color), plain(x2, -y1, color), plain(x1, -y2, color),
                   plain(x2, -y2, color)};
    draw<Api>(D3DPT_TRIANGLESTRIP, 2, v, kBlitFormat);
}

template <typename Api>
void ZGraphicDirect3D<Api>::fillQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                                     float y4, float r, float g, float b, float a) {
    bindUntextured();
    resetWorld<Api>();
    const uint32_t color = ZGraphicBlend::packColor(r, g, b, a);
    Vertex v[4] = {plain(x1, -y1, color), plain(x2, -y2, color), plain(x4, -y4, color),
                   plain(x3, -y3, color)};
    draw<Api>(D3DPT_TRIANGLESTRIP, 2, v, kBlitFormat);
}

template <typename Api>
void ZGraphicDirect3D<Api>::drawFadeRect(float x1, float y1, float x2, float y2, float r, float g, float b,
                                         float a) {
    ZD3DSurfaceState<Api>& s = state<Api>();
    if (!(a > 0) || !s.device)
        return;
    unbindTexture<Api>();
    setBlending<Api>(true);
    sendBlendFactors<Api>(ZGraphicBlend::kSourceAlpha, ZGraphicBlend::kInverseSourceAlpha);
    resetWorld<Api>();
    const uint32_t color = ZGraphicBlend::packColor(r, g, b, a);
    Vertex v[4] = {plain(x1, -y1, color), plain(x2, -y1, color), plain(x1, -y2, color),
                   plain(x2, -y2, color)};
    draw<Api>(D3DPT_TRIANGLESTRIP, 2, v, kBlitFormat);
}

template <typename Api>
void ZGraphicDirect3D<Api>::drawTexturedQuad(float sx1, float sy1, float sx2, float sy2, float x, float y,
                                             bool flipX, bool flipY, float blend) {
    drawTexturedQuadTo(sx1, sy1, sx2, sy2, x, y, x + (sx2 - sx1), y - (sy2 - sy1), flipX, flipY, blend);
}

template <typename Api>
void ZGraphicDirect3D<Api>::drawTexturedQuadTo(float sx1, float sy1, float sx2, float sy2, float left,
                                               float top, float right, float bottom, bool flipX, bool flipY,
                                               float blend) {
    ZD3DSurfaceState<Api>& s = state<Api>();
    if (!s.boundTexture)
        return;
    const uint32_t color =
        ZGraphicBlend::packColor(mBlitColor[0], mBlitColor[1], mBlitColor[2], mBlitColor[3] * blend);
    const float u1 = sx1 / s.divisorX;
    const float u2 = sx2 / s.divisorX;
    const float v1 = sy1 / s.divisorY;
    const float v2 = sy2 / s.divisorY;
    if (flipX)
        std::swap(left, right);
    if (flipY)
        std::swap(top, bottom);
    Vertex v[4] = {{left, top, 0, color, u1, v1},
                   {right, top, 0, color, u2, v1},
                   {left, bottom, 0, color, u1, v2},
                   {right, bottom, 0, color, u2, v2}};
    draw<Api>(D3DPT_TRIANGLESTRIP, 2, v, kBlitFormat);
}

template <typename Api>
void ZGraphicDirect3D<Api>::blitRectF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                                      bool flipX, bool flipY) {
    if (isTiled()) {
        blitTiledRectFxF(sx1, sy1, sx2, sy2, dx, dy, 0, 1, flipX, flipY, 0, 0);
        return;
    }
    bindOpaque(0);
    resetWorld<Api>();
    drawTexturedQuad(sx1, sy1, sx2, sy2, dx - 0.5f, 0.5f - dy, flipX, flipY, 1);
}

template <typename Api>
void ZGraphicDirect3D<Api>::blitAlphaRectF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                                           bool flipX, bool flipY) {
    if (isTiled()) {
        blitTiledAlphaRectFxF(sx1, sy1, sx2, sy2, dx, dy, 0, 1, 1, flipX, flipY, 0, 0);
        return;
    }
    bindTexture(0, true);
    resetWorld<Api>();
    drawTexturedQuad(sx1, sy1, sx2, sy2, dx - 0.5f, 0.5f - dy, flipX, flipY, 1);
}

template <typename Api>
void ZGraphicDirect3D<Api>::fxBlit(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                                   float angle, float zoom, float blend, bool blended, bool flipX, bool flipY,
                                   float centreX, float centreY) {
    if (!(zoom > 0) || !(blend > 0) || !state<Api>().device)
        return;
    const float hw = (sx2 - sx1) / 2 + centreX;
    const float hh = (sy2 - sy1) / 2 + centreY;
    bindTexture(0, blended);
    sendWorld<Api>(zoom, angle, dx + hw - 0.5f, 0.5f - dy - hh);
    drawTexturedQuad(sx1, sy1, sx2, sy2, -hw, hh, flipX, flipY, blend);
}

template <typename Api>
void ZGraphicDirect3D<Api>::stretchAlphaRect(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1,
                                             float dx2, float dy2, float blend, float angle, bool flipX,
                                             bool flipY, float centreX, float centreY) {
    if (!state<Api>().device)
        return;
    const float w = dx2 - dx1;
    const float h = dy2 - dy1;
    const float hw = w / 2 + centreX;
    const float hh = h / 2 + centreY;
    bindTexture(0, true);
    sendWorld<Api>(1, angle, dx1 + hw - 0.5f, 0.5f - dy1 - hh);
    drawTexturedQuadTo(sx1, sy1, sx2, sy2, -hw, hh, w - hw, hh - h, flipX, flipY, blend);
}

template <typename Api>
void ZGraphicDirect3D<Api>::blitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3,
                                              float sy3, float sx4, float sy4, float dx1, float dy1,
                                              float dx2, float dy2, float dx3, float dy3, float dx4,
                                              float dy4) {
    ZD3DSurfaceState<Api>& s = state<Api>();
    if (!s.device || !s.host)
        return;
    const uint32_t color =
        ZGraphicBlend::packColor(mBlitColor[0], mBlitColor[1], mBlitColor[2], mBlitColor[3]);
    if (!isTiled()) {
        bindTexture(0, true);
        resetWorld<Api>();
        if (!s.boundTexture)
            return;
        auto vertex = [&](float dx, float dy, float sx, float sy) {
            return Vertex{dx - 0.5f, 0.5f - dy, 0, color, sx / s.divisorX, sy / s.divisorY};
        };
        Vertex v[4] = {vertex(dx1, dy1, sx1, sy1), vertex(dx2, dy2, sx2, sy2), vertex(dx4, dy4, sx4, sy4),
                       vertex(dx3, dy3, sx3, sy3)};
        draw<Api>(D3DPT_TRIANGLESTRIP, 2, v, kBlitFormat);
        return;
    }
    const float source[8] = {sx1, sy1, sx2, sy2, sx3, sy3, sx4, sy4};
    const float destination[8] = {dx1, dy1, dx2, dy2, dx3, dy3, dx4, dy4};
    forEachTiledQuadTriangle(
        source, destination,
        [&](int texture) {
            bindTexture(texture, true);
            resetWorld<Api>();
            return s.boundTexture != nullptr;
        },
        [&](const QuadCorner(&corners)[3]) {
            Vertex v[3];
            for (int k = 0; k < 3; ++k)
                v[k] = Vertex{corners[k].x - 0.5f,       0.5f - corners[k].y,      0, color,
                              corners[k].u / s.divisorX, corners[k].v / s.divisorY};
            draw<Api>(D3DPT_TRIANGLELIST, 1, v, kBlitFormat);
        },
        [&] { return !s.host->isDeviceLost(); });
}

template <typename Api>
void ZGraphicDirect3D<Api>::blitMaskedRect(float sx1, float sy1, float sx2, float sy2, ZGraphic* mask,
                                           float mx1, float my1, float mx2, float my2, float dx1, float dy1,
                                           float dx2, float dy2, bool flipX, bool flipY) {
    auto* maskSurface = dynamic_cast<ZGraphicDirect3D*>(mask);
    ZD3DSurfaceState<Api>& s = state<Api>();
    if (!maskSurface || !s.device || !maskSurface->mTextures[0])
        return;
    bindTexture(0, true);
    resetWorld<Api>();
    if (!s.boundTexture)
        return;
    const uint32_t color =
        ZGraphicBlend::packColor(mBlitColor[0], mBlitColor[1], mBlitColor[2], mBlitColor[3]);
    float left = dx1 - 0.5f, right = dx2 - 0.5f, top = 0.5f - dy1, bottom = 0.5f - dy2;
    if (flipX)
        std::swap(left, right);
    if (flipY)
        std::swap(top, bottom);
    const float u1 = sx1 / s.divisorX, u2 = sx2 / s.divisorX, v1 = sy1 / s.divisorY, v2 = sy2 / s.divisorY;
    const float mw = maskSurface->mTextureWidths[0], mh = maskSurface->mTextureHeights[0];
    const float mu1 = mx1 / mw, mu2 = mx2 / mw, mv1 = my1 / mh, mv2 = my2 / mh;
    MaskVertex v[4] = {{left, top, 0, color, u1, v1, mu1, mv1},
                       {right, top, 0, color, u2, v1, mu2, mv1},
                       {left, bottom, 0, color, u1, v2, mu1, mv2},
                       {right, bottom, 0, color, u2, v2, mu2, mv2}};
    typename Api::Device* device = s.device;
    device->SetTexture(1, maskSurface->mTextures[0]);
    Api::setFilter(device, 1, static_cast<uint32_t>(maskSurface->mFilter), false);
    Api::setAddress(device, 1, static_cast<uint32_t>(maskSurface->mWrap));
    device->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_CURRENT);
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(1, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(1, D3DTSS_ALPHAARG2, D3DTA_CURRENT);
    device->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    draw<Api>(D3DPT_TRIANGLESTRIP, 2, v, kMaskedFormat);
    device->SetTexture(1, nullptr);
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    device->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
}

template <typename Api>
void ZGraphicDirect3D<Api>::tiledBlit(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                                      float angle, float zoom, float blend, bool blended, bool flipX,
                                      bool flipY, float centreX, float centreY) {
    if (mTileCount == 0 || !(zoom > 0) || !state<Api>().device)
        return;
    const float hw = (sx2 - sx1) / 2 + centreX;
    const float hh = (sy2 - sy1) / 2 + centreY;
    sendWorld<Api>(zoom, angle, dx + hw - 0.5f, 0.5f - dy - hh);
    forEachTilePiece(sx1, sy1, sx2, sy2, hw, hh, flipX, flipY,
                     [&](int texture, float u1, float v1, float u2, float v2, float x, float y) {
                         bindTexture(texture, blended);
                         drawTexturedQuad(u1, v1, u2, v2, x, y, flipX, flipY, blend);
                     });
}
