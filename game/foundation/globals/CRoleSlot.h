#pragma once
// The slot behind each service role (text, images, sounds, profiles, ...): the application
// installs its own implementation; until it does, and in tests that install none, a do-nothing
// instance of the role itself answers, so callers never test for null.
// A role declares `static Role& Get()` and `static Role* Install(Role*)` forwarding here.

template <class Role> class CRoleSlot {
public:
    // The installed one, or the do-nothing one.
    static Role& Get() { return installed_ != nullptr ? *installed_ : Nothing(); }

    // Installs source (null: the do-nothing one again) and returns the one it replaces (null
    // for the do-nothing one).
    static Role* Install(Role* source) {
        Role* replaced = installed_;
        installed_ = source;
        return replaced;
    }

private:
    // Made on first use, so no role depends on the order of static initialisation.
    static Role& Nothing() {
        static Role nothing;
        return nothing;
    }

    static inline Role* installed_ = nullptr;
};
