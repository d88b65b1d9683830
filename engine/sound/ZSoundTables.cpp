/*
 * Builds both tables once, on first use, and answers lookups from them with the index clamped to
 * its range.
 */
#include "engine/sound/ZSoundTables.h"

#include <algorithm>
#include <cmath>

ZSoundTables::ZSoundTables() {
    volume_[0] = -10000;
    for (int i = 1; i <= 100; ++i) {
        // Index 50 gives -831 and index 100 gives 0; index 0 is set by hand because log(0) has no
        // finite value.
        double v = -std::trunc(100.0 * std::log(i / 100.0) / std::log(0.92));
        volume_[i] = std::max(-10000, static_cast<int>(v));
    }
    pan_[100] = 0;
    for (int d = 1; d <= 99; ++d) {
        double p = std::trunc(100.0 * std::log((100 - d) / 100.0) / std::log(0.954999));
        // Distance 50 gives 1505 to either side; 99 comes to 10001 and is cut to 10000.
        int value = std::min(10000, static_cast<int>(p));
        pan_[100 + d] = value;
        pan_[100 - d] = -value;
    }
    pan_[0] = -10000;
    pan_[200] = 10000;
}

const ZSoundTables& ZSoundTables::instance() {
    static const ZSoundTables tables;
    return tables;
}

int ZSoundTables::volume(int index) {
    return instance().volume_[std::clamp(index, 0, 100)];
}

int ZSoundTables::pan(int index) {
    return instance().pan_[std::clamp(index, -100, 100) + 100];
}
