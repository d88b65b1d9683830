/*
 * Implements the list's copying and teardown. Duplicate and CopyFrom rebuild the elements one by
 * one, recursing through nested lists, while Clear, which the destructor and CopyFrom rely on,
 * walks nested lists with a work stack instead.
 */
#include "framework/descriptor/ListDataElement.h"

#include <utility>

namespace Ruba {

ListDataElement::~ListDataElement() {
    Clear();
}

void ListDataElement::Clear() {
    std::vector<std::unique_ptr<DataElement>> pending = std::move(elements_);
    elements_.clear();
    while (!pending.empty()) {
        std::unique_ptr<DataElement> element = std::move(pending.back());
        pending.pop_back();
        // Children move to the work stack before their list dies at the end of this pass, so its
        // destructor finds nothing to descend into.
        if (element->IsList()) {
            auto& list = static_cast<ListDataElement&>(*element);
            for (auto& child : list.elements_)
                pending.push_back(std::move(child));
            list.elements_.clear();
        }
    }
}

std::unique_ptr<DataElement> ListDataElement::Duplicate() const {
    auto copy = std::make_unique<ListDataElement>();
    copy->elements_.reserve(elements_.size());
    for (const auto& element : elements_)
        copy->elements_.push_back(element->Duplicate());
    return copy;
}

void ListDataElement::CopyFrom(const ListDataElement& other) {
    std::vector<std::unique_ptr<DataElement>> copies;
    copies.reserve(other.elements_.size());
    for (const auto& element : other.elements_)
        copies.push_back(element->Duplicate());
    // Clearing only once the copies exist keeps the source readable when other is this list.
    Clear();
    elements_ = std::move(copies);
}

void ListDataElement::Append(std::unique_ptr<DataElement> element) {
    if (element)
        elements_.push_back(std::move(element));
}

} // namespace Ruba
