#pragma once
// What the level's own content says of its dialogs and tutorial hints: whether its first play
// points at something to order with the hint arrow, whether its closing dialog has the
// placeholder profile named before the win, and whether a dialog ended before the first click
// brings the start hint back. The level's scripts implement it.
class CLevelHintRules {
public:
    virtual ~CLevelHintRules() = default;

    virtual bool HasTutorialHintArrow() const = 0;
    virtual bool NamesProfileBeforeWin() const = 0;
    virtual bool ShowsStartHintAfterDialog() const = 0;
};
