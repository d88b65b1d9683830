#pragma once
// An intrusive doubly linked list of sound objects with head, tail and count. It owns nothing.
#include "engine/sound/ZSoundBase.h"

class ZSoundList {
public:
    ZSoundBase* head = nullptr;
    ZSoundBase* tail = nullptr;
    int count = 0;

    void append(ZSoundBase* item) {
        item->listNext = nullptr;
        item->listPrev = tail;
        if (tail)
            tail->listNext = item;
        else
            head = item;
        tail = item;
        ++count;
    }

    // The item must be in this list.
    void remove(ZSoundBase* item) {
        if (item->listPrev)
            item->listPrev->listNext = item->listNext;
        else
            head = item->listNext;
        if (item->listNext)
            item->listNext->listPrev = item->listPrev;
        else
            tail = item->listPrev;
        item->listNext = nullptr;
        item->listPrev = nullptr;
        --count;
    }

    bool contains(const ZSoundBase* item) const {
        for (const ZSoundBase* p = head; p; p = p->listNext)
            if (p == item)
                return true;
        return false;
    }
};
