#pragma once
// The one vertex batch every text face draws its glyphs through (room for 200 quads). Made on first
// use through the renderer factory; the window deletes it when it tears its device down, and the next
// face that needs it makes a new one.
class ZBatch;

class ZTextBatch {
public:
    static constexpr int kQuads = 200;

    // The shared batch, made when missing; null when the renderer makes no batches.
    static ZBatch* acquire();
    // The shared batch or null, never made here.
    static ZBatch* current();
    static void release();
};
