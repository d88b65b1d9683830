/*
 * Keeps one maker per board kind and falls back to a placeholder board.
 */
#include "game/foundation/boards/CBoardFactory.h"

#include "game/foundation/boards/CPlaceholderBoard.h"

void CBoardFactory::Register(int kind, Maker maker) {
    // An empty maker removes the kind's entry, so Make never calls an empty function.
    if (maker)
        mMakers[kind] = std::move(maker);
    else
        mMakers.erase(kind);
}

std::unique_ptr<CSwitchableBoard> CBoardFactory::Make(int kind, const std::string& boardFile) const {
    auto found = mMakers.find(kind);
    if (found != mMakers.end()) {
        std::unique_ptr<CSwitchableBoard> board = found->second(boardFile);
        // A maker that returns null also ends at the placeholder.
        if (board)
            return board;
    }
    return std::make_unique<CPlaceholderBoard>(kind, boardFile, mPlaceholderFont);
}
