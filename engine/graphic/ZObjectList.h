#pragma once
// The three globals of one intrusive list: first element, last element, element count.
// Objects append themselves when they are made and unlink themselves when they go.
#include "engine/graphic/ZObjectListable.h"

class ZObjectList {
public:
    void append(ZObjectListable* object) {
        object->mPrevious = mLast;
        object->mNext = nullptr;
        if (mLast)
            mLast->mNext = object;
        else
            mFirst = object;
        mLast = object;
        ++mCount;
    }

    void unlink(ZObjectListable* object) {
        if (object->mPrevious)
            object->mPrevious->mNext = object->mNext;
        else if (mFirst == object)
            mFirst = object->mNext;
        if (object->mNext)
            object->mNext->mPrevious = object->mPrevious;
        else if (mLast == object)
            mLast = object->mPrevious;
        object->mNext = nullptr;
        object->mPrevious = nullptr;
        --mCount;
    }

    ZObjectListable* first() const { return mFirst; }
    ZObjectListable* last() const { return mLast; }
    int count() const { return mCount; }

private:
    ZObjectListable* mFirst = nullptr;
    ZObjectListable* mLast = nullptr;
    int mCount = 0;
};
