#pragma once
// The 2D drawing context handed to every draw call. It draws to the screen or into a
// framework image used as a render target, keeps a drawing state that callers save and
// restore on a stack, and turns each drawing call into engine calls: untextured primitives
// on the drawing image's surface, textured triangles through a vertex batch, and the render
// target, view transform and clip rectangle on the window before every drawing call.
//
// The order of the virtual operations is part of the interface: the image and the text
// operations are declared at their places below and defined in files of their own.
#include <memory>
#include <vector>

#include "framework/graphics/GraphicsState.h"
#include "framework/graphics/TexturedVertex.h"
#include "framework/widgets/TreeGraphics.h"

class ZBatch;
class ZGraphic;

namespace Ruba {

class Transform;

class Graphics : public GraphicsState, public TreeGraphics {
public:
    // A context on the image, or on the screen when the image is null or has no surface.
    explicit Graphics(RubaImage* image = nullptr);
    // A copy of the other context's current state (not its saved states); the copy never
    // owns the drawing image and has its own batch.
    Graphics(const Graphics& other);
    Graphics& operator=(const Graphics&) = delete;
    ~Graphics() override;

    void PushState() override;
    void PopState() override;

    virtual void SetFont(RubaFont* font);
    virtual RubaFont* GetFont();
    virtual void SetColor(const Color& color);
    virtual const Color& GetColor();
    virtual void SetDrawMode(int mode);
    virtual int GetDrawMode();
    virtual void SetColorizeImages(bool on);
    virtual bool GetColorizeImages();
    virtual void SetColorCodes(bool on);
    virtual bool GetColorCodes();
    virtual void SetLinearFilter(bool on);
    virtual bool GetLinearFilter();

    // The transform's matrix is rebuilt when it is read.
    virtual void SetTransform(Transform& transform);
    virtual void ClearTransforms();
    virtual void PushTransform(Transform& transform);
    virtual void PopTransform();

    void Translate(int dx, int dy) override;
    virtual void TranslateF(float dx, float dy);

    virtual void ClearClipRect();
    virtual void SetClipRectR(const IntRect& rect);
    virtual void SetClipRect(int x, int y, int width, int height);
    virtual void ClipRectR(const IntRect& rect);
    void ClipRect(int x, int y, int width, int height) override;

    virtual void DrawLine(int x1, int y1, int x2, int y2);
    virtual void DrawRectR(const IntRect& rect);
    virtual void DrawRect(int x, int y, int width, int height);
    virtual void FillRectR(const IntRect& rect);
    virtual void FillRect(int x, int y, int width, int height);
    virtual void ClearRectR(const IntRect& rect);
    virtual void ClearRect(int x, int y, int width, int height);
    // points holds count (x, y) pairs.
    virtual void FillPolygon(const int* points, int count);

    // Text operations take their place here.

    // Image operations take their place here.

    virtual void DrawTexturedTriangle(RubaImage* image, const TexturedVertex& first,
                                      const TexturedVertex& second, const TexturedVertex& third);
    virtual void DrawTexturedTriangles(RubaImage* image, const TexturedVertex* vertices, int triangleCount);

    // Matrix image operations take their place here.

    // Run by every drawing operation before it touches the engine; public so that the end of
    // a frame can run it.
    virtual void PrepareDraw();

    // Ends the render target that the last drawing call into an image opened.
    static void EndRenderTargetImage();
    // The image whose surface is the engine's current render target, or null.
    static RubaImage* CurrentRenderTargetImage();

    float GetTranslateX() const { return mTranslateX; }
    float GetTranslateY() const { return mTranslateY; }
    const IntRect& GetClipRect() const { return mClipRect; }
    size_t GetSavedStateCount() const { return mSavedStates.size(); }
    bool OwnsDrawingImage() const { return mOwnsDrawingImage; }

    // Most spans one polygon fill records; the rest are dropped.
    static constexpr int kMaxPolygonSpans = 8192;
    // Vertices in the textured-triangle batch.
    static constexpr int kBatchVertices = 500;

private:
    // The surface used by the polygon, the textured triangles and the images: blit colour
    // (tinted when colourising), blend kind of the draw mode and texture filtering.
    void applyImageStates(ZGraphic* surface, RubaImage* image);
    void createBatch();
    // Width and height of the target for clipping.
    int targetWidth();
    int targetHeight();

    std::vector<GraphicsState> mSavedStates;
    std::unique_ptr<ZBatch> mBatch;
    std::unique_ptr<RubaImage> mOwnedDrawingImage;
    bool mOwnsDrawingImage = false;
};

} // namespace Ruba
