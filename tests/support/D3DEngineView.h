#pragma once
// The engine's 2D view on a Direct3D device of either version: game pixels, y down, origin at
// the top left, through the projection and view transforms.
#include "platform/d3d9/D3DValues.h"

template <typename Device> void setEngineOrthoView(Device* device, float width, float height) {
    using namespace Platform::D3D;
    D3DMATRIX projection, view;
    projection.m[0] = 2.0f / width;
    projection.m[5] = 2.0f / height;
    projection.m[10] = 1.0f;
    projection.m[15] = 1.0f;
    view.m[0] = view.m[5] = view.m[10] = view.m[15] = 1.0f;
    view.m[12] = -width / 2;
    view.m[13] = height / 2;
    device->SetTransform(D3DTS_PROJECTION, &projection);
    device->SetTransform(D3DTS_VIEW, &view);
}
