#pragma once
// The selected building's action buttons and the worker hire as world objects touch them. The
// level's action buttons implement it.

class CWorldActionButtons {
public:
    virtual ~CWorldActionButtons() = default;

    // Refreshes the selected building's action buttons (later: at the board's next update).
    virtual void UpdateWorkerButtons(bool later) = 0;
    // The pointer is over a visible, fully shown action button.
    virtual bool IsMouseOverActionButton() const = 0;
    // The size of the button of the action; 0 when there is none.
    virtual int GetActionButtonWidth(int action) const = 0;
    virtual int GetActionButtonHeight(int action) const = 0;
    // 0 while no hire runs, else the part done (at least 0.01).
    virtual float GetWorkerHireProgress() const = 0;
};
