#pragma once
// One resource declared in a resources file: its kind, id, group, the path it loads from and
// a copy of the attributes it was declared with. The derived records hold what loading made.
#include <map>
#include <string>

namespace Ruba {

class BaseRes {
public:
    enum Type { kImage = 0, kSound = 1, kMusic = 2, kFont = 3, kMovie = 4 };

    explicit BaseRes(int kind) : type(kind) {}
    virtual ~BaseRes() = default;
    BaseRes(const BaseRes&) = delete;
    BaseRes& operator=(const BaseRes&) = delete;

    // Lets go of the loaded object; the record stays declared and can be loaded again.
    virtual void ReleaseResource() {}
    // Whether loading has made the record's object and it is still there.
    virtual bool IsLoaded() const { return false; }

    int type;
    std::u16string id;
    std::u16string group;
    // The default path followed by the "path" attribute, or the attribute itself when it
    // begins with '!'.
    std::u16string path;
    std::map<std::u16string, std::u16string> attributes;
    // The path is exactly "!program": the program makes this resource; it is never loaded.
    bool program = false;
};

} // namespace Ruba
