/*
 * Fills its area with a dark colour, centres the board file name on it when it has a font, and
 * counts its updates for the digest.
 */
#include "game/foundation/boards/CPlaceholderBoard.h"

#include "framework/fonts/ImageFont.h"
#include "framework/graphics/Graphics.h"
#include "framework/math/Color.h"
#include "framework/util/StringUtils.h"
#include "game/foundation/recording/CDigestHasher.h"

CPlaceholderBoard::CPlaceholderBoard(int kind, std::string boardFile, Ruba::ImageFont* font)
    : mKind(kind), mFile(std::move(boardFile)), mFont(font) {}

Ruba::WidgetContainer* CPlaceholderBoard::GetBoardWidget() {
    return this;
}

void CPlaceholderBoard::PlaceBoard(int x, int y, int width, int height) {
    // Invalidated before and after the change, so that both the area left behind and the new one
    // are redrawn.
    Invalidate();
    mX = x;
    mY = y;
    mWidth = width;
    mHeight = height;
    Invalidate();
}

void CPlaceholderBoard::AddToDigest(CDigestHasher& hasher) {
    hasher.AddInt(mUpdates);
}

void CPlaceholderBoard::Update() {
    // A dying board stops counting too, so its part of the digest stays as it was.
    if (mDying)
        return;
    WidgetContainer::Update();
    ++mUpdates;
}

void CPlaceholderBoard::Draw(Ruba::Graphics& graphics) {
    if (mDying)
        return;
    graphics.SetColor(Color(24, 28, 36));
    graphics.FillRect(0, 0, mWidth, mHeight);
    if (mFont == nullptr)
        return;
    const std::u16string text = ToWide(mFile);
    graphics.SetColor(Color(220, 210, 180));
    // Centred by width: text 200 wide on a board 800 wide starts at 300.
    mFont->DrawStringAt(graphics, (mWidth - mFont->StringWidth(text)) / 2, mHeight / 2, text, -10.0f);
}
