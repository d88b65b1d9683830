#pragma once
// The ordered record of calls the test widgets and the test manager receive.
#include <algorithm>
#include <string>
#include <vector>

struct CallLog {
    std::vector<std::string> calls;

    void Add(const std::string& call) { calls.push_back(call); }
    void Clear() { calls.clear(); }
    // The recorded calls that start with `prefix`, without the prefix.
    std::vector<std::string> With(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& call : calls) {
            if (call.compare(0, prefix.size(), prefix) == 0)
                out.push_back(call.substr(prefix.size()));
        }
        return out;
    }
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
};
