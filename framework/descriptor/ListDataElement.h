#pragma once
// An ordered list of values of the descriptor language; the list owns its elements.
#include "framework/descriptor/DataElement.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Ruba {

class ListDataElement : public DataElement {
public:
    ListDataElement() : DataElement(true) {}
    // Tears nested lists down without recursion, so that no depth of nesting can exhaust the
    // stack.
    ~ListDataElement() override;
    ListDataElement(const ListDataElement&) = delete;
    ListDataElement& operator=(const ListDataElement&) = delete;

    std::unique_ptr<DataElement> Duplicate() const override;
    // Replaces the contents by duplicates of the other list's elements (a list may be given
    // itself: its elements are then duplicated in place).
    void CopyFrom(const ListDataElement& other);

    size_t Size() const { return elements_.size(); }
    bool Empty() const { return elements_.empty(); }
    const DataElement& At(size_t index) const { return *elements_[index]; }
    DataElement& At(size_t index) { return *elements_[index]; }
    // A null value is not stored.
    void Append(std::unique_ptr<DataElement> element);
    void Clear();

    const std::vector<std::unique_ptr<DataElement>>& Elements() const { return elements_; }

private:
    std::vector<std::unique_ptr<DataElement>> elements_;
};

} // namespace Ruba
