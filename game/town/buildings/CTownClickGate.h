#pragma once
// The one question the town's buildings ask before the pointer may pick one: whether the
// first building's tutorial lets it be clicked now. The purchases (CTownEconomy), which know
// whether the first building stands and what the tutorial shows, answer it.
class CTownBuilding;

class CTownClickGate {
public:
    virtual ~CTownClickGate() = default;

    // Until the first building stands only it may be clicked; while its tutorial is open,
    // nothing may be clicked but on the page that asks for it.
    virtual bool MayPick(const CTownBuilding& building) const = 0;
};
