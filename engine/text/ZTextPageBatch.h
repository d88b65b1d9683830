#pragma once
// Keeps the shared text batch open on one glyph page while a string is drawn, and switches it
// only when the page changes, so a string costs one batch per page it touches.
#include "engine/batch/ZBatch.h"
#include "engine/graphic/ZGraphic.h"

class ZTextPageBatch {
public:
    explicit ZTextPageBatch(ZBatch* batch) : mBatch(batch) {}
    ~ZTextPageBatch() { end(); }
    ZTextPageBatch(const ZTextPageBatch&) = delete;
    ZTextPageBatch& operator=(const ZTextPageBatch&) = delete;

    bool use(ZGraphic* page) {
        if (mBatch == nullptr || page == nullptr) {
            return false;
        }
        if (page != mOpen) {
            end();
            mBatch->beginBatch(page);
            mOpen = page;
        }
        return true;
    }
    void end() {
        if (mOpen != nullptr) {
            mBatch->endBatch();
            mOpen = nullptr;
        }
    }
    ZBatch* batch() const { return mBatch; }

private:
    ZBatch* mBatch;
    ZGraphic* mOpen = nullptr;
};
