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
#include <string>
#include <vector>

#include "framework/graphics/GraphicsState.h"
#include "framework/graphics/TexturedVertex.h"
#include "framework/math/DoubleRect.h"
#include "framework/widgets/TreeGraphics.h"

class ZBatch;
class ZGraphic;
class ZTextFace;

namespace Ruba {

class Matrix3x3;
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

    // Text, drawn with the current font's text face in the current colour. Justification:
    // -1 left, 0 centred, 1 right (anything else left). With colour codes on, "^RRGGBB^"
    // sets the colour (keeping the alpha), "^oldclr^" sets the old colour, "^^" draws one
    // caret, and a caret too near the end stops the text. An old colour of 0xFFFFFFFF
    // stands for the colour current when the call starts.
    virtual void DrawString(const std::u16string& text, int x, int y);
    // With colour codes, whatever the flag says; returns the drawn width.
    virtual int WriteString(const std::u16string& text, int x, int y, uint32_t oldColor = 0xFFFFFFFFu);
    // One line cut at the right and bottom edges of the clip.
    virtual void DrawStringInRect(const std::u16string& text, int x, int y);
    // Characters first .. first + length - 1 (a negative length runs to the end); returns
    // their width.
    virtual int WriteStringEx(const std::u16string& text, int x, int y, int width, int justification,
                              bool draw, int first = 0, int length = -1, uint32_t oldColor = 0xFFFFFFFFu);
    // Word-wrapped into the width; a line spacing of -1 is the font's line height. Returns
    // the text's height plus one line height.
    virtual int WriteWordWrapped(const std::u16string& text, int x, int y, int width, int lineSpacing = -1,
                                 int justification = -1, bool draw = true);
    // As WriteWordWrapped; with a positive height, trailing words are dropped until the text
    // fits.
    virtual int WriteWordWrappedRect(const IntRect& rect, const std::u16string& text, int lineSpacing = -1,
                                     int justification = -1, bool draw = true);
    virtual int GetWordWrappedHeight(const std::u16string& text, int width, int lineSpacing = -1,
                                     int justification = -1);
    virtual int GetWordWrappedHeightR(const std::u16string& text, const IntRect& rect, int lineSpacing = -1,
                                      int justification = -1);

    // Images. Parts are source rectangles in image pixels, clamped at the image's right and
    // bottom edges. Position and rectangle draws put the part's top-left corner at the
    // position; rotated draws turn about the part's centre; transform and matrix draws apply
    // the matrix to the part centred on the origin and put the origin at the position.
    virtual void DrawImageStretched(RubaImage* image, int x, int y, int width, int height);
    virtual void DrawImageRectF(RubaImage* image, const DoubleRect& destination, const DoubleRect& source);
    virtual void DrawImageRect(RubaImage* image, const IntRect& destination, const IntRect& source);
    virtual void DrawImagePartAt(RubaImage* image, int x, int y, const IntRect& part);
    virtual void DrawImageAt(RubaImage* image, int x, int y);
    virtual void DrawImagePartAtF(RubaImage* image, float x, float y, const IntRect& part);
    virtual void DrawImageAtF(RubaImage* image, float x, float y);
    // Nine cells: the corners keep a third of the source each way, the edges and the centre
    // stretch.
    virtual void DrawImageBox(const IntRect& source, const IntRect& destination, RubaImage* image);
    virtual void DrawImageBoxFull(const IntRect& destination, RubaImage* image);
    virtual void DrawImageCelRect(RubaImage* image, const IntRect& destination, int column, int row);
    virtual void DrawImageCel(RubaImage* image, int x, int y, int column, int row);
    virtual void DrawImageAnimCel(RubaImage* image, int x, int y, int time);
    // Mirrored left-right within the same rectangle when the flag is set.
    virtual void DrawImageMirrorRect(RubaImage* image, const IntRect& destination, const IntRect& source,
                                     bool mirror);
    virtual void DrawImageMirrorPart(RubaImage* image, int x, int y, const IntRect& part, bool mirror);
    virtual void DrawImageMirror(RubaImage* image, int x, int y, bool mirror);
    // Angles in degrees. The centre arguments are accepted for callers that pass one; the
    // turn is always about the part's centre. A null part is the whole image.
    virtual void DrawImageRotatedAround(RubaImage* image, int x, int y, float angle, int centreX, int centreY,
                                        const IntRect* part = nullptr);
    virtual void DrawImageRotated(RubaImage* image, int x, int y, float angle, const IntRect* part = nullptr);
    virtual void DrawImageRotatedAroundF(RubaImage* image, float x, float y, float angle, float centreX,
                                         float centreY, const IntRect* part = nullptr);
    virtual void DrawImageRotatedF(RubaImage* image, float x, float y, float angle,
                                   const IntRect* part = nullptr);
    virtual void DrawImageTransformedPart(RubaImage* image, Transform& transform, const IntRect& part,
                                          float x, float y);
    virtual void DrawImageTransformed(RubaImage* image, Transform& transform, float x, float y);

    virtual void DrawTexturedTriangle(RubaImage* image, const TexturedVertex& first,
                                      const TexturedVertex& second, const TexturedVertex& third);
    virtual void DrawTexturedTriangles(RubaImage* image, const TexturedVertex* vertices, int triangleCount);

    // The two cores of the image draws: the source part, centred on the origin, mapped
    // through the matrix and moved to (x, y) plus the translation, as one quadrilateral. The
    // destination rectangle is carried along and not used.
    virtual void DrawImageMatrixPart(RubaImage* image, const Matrix3x3& matrix, const DoubleRect& source,
                                     const DoubleRect& destination, float x, float y);
    virtual void DrawImageMatrixRect(RubaImage* image, const Matrix3x3& matrix, const IntRect& source,
                                     const IntRect& destination, float x, float y);
    virtual void DrawImageMatrixAt(RubaImage* image, const Matrix3x3& matrix, const IntRect& part, float x,
                                   float y);
    virtual void DrawImageMatrix(RubaImage* image, const Matrix3x3& matrix, float x, float y);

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
    // The shared last step of the two matrix cores.
    void drawImageQuad(RubaImage* image, const Matrix3x3& matrix, double sx, double sy, double sw, double sh,
                       float x, float y);
    // The text face of the current font with the context's colour and blend mode, after the
    // drawing preparation; null without a font or face.
    ZTextFace* prepareText();
    void setTextColors(ZTextFace* face);
    // Width and height of the target for clipping.
    int targetWidth();
    int targetHeight();

    std::vector<GraphicsState> mSavedStates;
    std::unique_ptr<ZBatch> mBatch;
    std::unique_ptr<RubaImage> mOwnedDrawingImage;
    bool mOwnsDrawingImage = false;
};

} // namespace Ruba
