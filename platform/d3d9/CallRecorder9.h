#pragma once
// Records the calls made on the software device and the values they carried, so tests can
// check which states were actually sent and in which order. Off until enabled.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace Platform::D3D9 {

struct RecordedCall {
    std::string name;
    std::vector<uint64_t> args;
    bool operator==(const RecordedCall&) const = default;
};

class CallRecorder9 {
public:
    void setEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }
    void clear() { calls_.clear(); }
    void record(const char* name, std::initializer_list<uint64_t> args = {}) {
        if (enabled_)
            calls_.push_back({name, std::vector<uint64_t>(args)});
    }
    const std::vector<RecordedCall>& calls() const { return calls_; }
    // Number of recorded calls of that name.
    int count(const std::string& name) const {
        int n = 0;
        for (const auto& c : calls_)
            n += c.name == name ? 1 : 0;
        return n;
    }
    // Names only, in order.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& c : calls_)
            out.push_back(c.name);
        return out;
    }

private:
    bool enabled_ = false;
    std::vector<RecordedCall> calls_;
};

} // namespace Platform::D3D9
