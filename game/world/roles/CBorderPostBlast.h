#pragma once
// A level's border post whose keeper blasts the border open once the post is settled: at the
// first work on the post the dynamite lying ready gives way to the charge set at the rock, and
// when the post is done the keeper's figure plays the blast (whose frames set off the
// explosion on the level) and fades away. The level decides which of its posts does this.
struct CBorderPostBlast {
    // Level objects: the dynamite lying ready (faded out) and the charge at the rock (faded in),
    // and what the blast opens (revived by the blast's frames). The level's scene keeps the
    // charge and the opening out of sight until their moments come.
    const char* readyDynamite;
    const char* placedCharge;
    const char* opening;
    // The keeper's figure plays this sequence once, then fades out.
    const char* blastImage;
};
