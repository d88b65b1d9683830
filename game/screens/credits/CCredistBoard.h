#pragma once
// The credits: a painted scene, a letter-spaced title and an endless upward scroll of the
// credit lines (game texts 1100, 1101, ... up to the first missing id, at most 1199), with a
// back button to the town. When the game setting "show_more_games" is on, the scene's objects
// are picked by their rectangles and light up under the pointer, and a click on one opens the
// web address of its link file (see LinkFiles.h) in the user's browser.
//
// The scroll is a float of pixels that grows by 40 x the update step each update, and a row
// stands at the truncated 20 j + 780 - scroll, all in float, so every machine places the lines
// alike. The float sum moves a little unevenly once it is large (from 2^20 pixels, about seven
// hours, a step adds 0.375), and at 2^23 pixels (about fifty hours) adding a step no longer
// changes it: only there the scroll steps back by whole rounds of the lines, which shows the
// same picture, so the lines never stop.
#include <memory>
#include <string>
#include <vector>

#include "game/world/board/CBaseBoard.h"

namespace Ruba {

class CMyButton;

class CCredistBoard : public CBaseBoard {
public:
    static constexpr int kTitleText = 130;
    static constexpr int kFirstLine = 1100;
    static constexpr int kLastLine = 1199;
    // Pixels a second, pixels between lines, and where a line enters.
    static constexpr float kScrollSpeed = 40.0f;
    static constexpr int kLineSpacing = 20;
    static constexpr int kLineStartY = 780;
    static constexpr int kLineTopLimit = -15;

    explicit CCredistBoard(const std::string& file);
    ~CCredistBoard() override;

    int GetBoardKind() override;
    void OnAttachedToManager(WidgetManagerBase* manager) override;
    void OnDetachedFromManager(WidgetManagerBase* manager) override;
    void Update() override;
    void Draw(Graphics& graphics) override;
    void OnMouseDown(int x, int y, int buttonCode) override;
    void OnButtonRelease(int id) override;
    void OnButtonEnter(int id) override;
    void AddToDigest(CDigestHasher& hasher) override;

    struct LinePlacement {
        int line;     // index into the credit lines
        int baseline; // y
    };
    // The rows drawn at the current scroll, top to bottom.
    std::vector<LinePlacement> VisibleLines() const;
    // The x of the title's first character and of the lines' centre for the screen width.
    int TitleStartX(int titleWidth, int characters) const;
    int LineCentreX() const;

    const std::vector<std::u16string>& GetLines() const { return mLines; }
    // Pixels scrolled.
    float GetScroll() const { return mScroll; }
    void SetScroll(float scroll) { mScroll = scroll; }
    CMyButton* GetBackButton() const { return mBackButton.get(); }

private:
    bool IsWide() const;

    // Pixels scrolled.
    float mScroll = 0.0f;
    std::unique_ptr<CMyButton> mBackButton;
    std::vector<std::u16string> mLines;
};

} // namespace Ruba
