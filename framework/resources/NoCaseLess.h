#pragma once
// Orders wide strings without regard to letter case, character by character through the C
// library's wide lower-casing (a shorter prefix first). Group names of the resource manager
// are kept in this order, so "Init" and "INIT" name one group.
#include <cwctype>
#include <string>

namespace Ruba {

struct NoCaseLess {
    bool operator()(const std::u16string& a, const std::u16string& b) const {
        const size_t n = a.size() < b.size() ? a.size() : b.size();
        for (size_t i = 0; i < n; ++i) {
            const std::wint_t x = std::towlower(static_cast<std::wint_t>(a[i]));
            const std::wint_t y = std::towlower(static_cast<std::wint_t>(b[i]));
            if (x != y)
                return x < y;
        }
        return a.size() < b.size();
    }
    static bool Equal(const std::u16string& a, const std::u16string& b) {
        const NoCaseLess less;
        return !less(a, b) && !less(b, a);
    }
};

} // namespace Ruba
