#pragma once
// A value of the descriptor language: one token or a list of values. Values are owned
// through std::unique_ptr; a copy is always deep.
#include <memory>

namespace Ruba {

class DataElement {
public:
    virtual ~DataElement() = default;
    // A new deep copy, owned by the caller.
    virtual std::unique_ptr<DataElement> Duplicate() const = 0;

    bool IsList() const { return isList_; }

protected:
    explicit DataElement(bool isList) : isList_(isList) {}
    DataElement(const DataElement&) = default;
    DataElement& operator=(const DataElement&) = default;

private:
    bool isList_;
};

} // namespace Ruba
