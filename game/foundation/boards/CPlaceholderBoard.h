#pragma once
// The board shown for a board kind whose class is not part of the program: a dark screen
// naming the board file. It lets every switch succeed and keeps the game's loop, input and
// recording working around it. It has no scene, so it is no scene board.
#include <string>

#include "framework/widgets/WidgetContainer.h"
#include "game/foundation/boards/CSwitchableBoard.h"

namespace Ruba {
class ImageFont;
}

class CPlaceholderBoard : public Ruba::WidgetContainer, public CSwitchableBoard {
public:
    CPlaceholderBoard(int kind, std::string boardFile, Ruba::ImageFont* font);

    Ruba::WidgetContainer* GetBoardWidget() override;
    int GetBoardKind() override { return mKind; }
    std::string GetBoardFile() override { return mFile; }
    void PlaceBoard(int x, int y, int width, int height) override;
    void MarkDying() override { mDying = true; }
    void StopSoundsForSwitch(const std::vector<std::string>&) override {}
    void AddToDigest(CDigestHasher& hasher) override;

    void Update() override;
    void Draw(Ruba::Graphics& graphics) override;

    bool IsDying() const { return mDying; }
    int GetUpdates() const { return mUpdates; }

private:
    int mKind;
    std::string mFile;
    Ruba::ImageFont* mFont;
    bool mDying = false;
    int mUpdates = 0;
};
