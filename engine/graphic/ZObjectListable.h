#pragma once
// An engine object that sits in an intrusive doubly linked list, so that device loss and
// shutdown can visit every live object of a kind.
#include "engine/graphic/ZObjectBase.h"

class ZObjectListable : public ZObjectBase {
public:
    ZObjectListable* nextInList() const { return mNext; }
    ZObjectListable* previousInList() const { return mPrevious; }

private:
    friend class ZObjectList;
    ZObjectListable* mNext = nullptr;
    ZObjectListable* mPrevious = nullptr;
};
