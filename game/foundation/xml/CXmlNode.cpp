/*
 * Builds, searches and takes down the element tree. Nodes and attributes are separate heap objects
 * held by unique_ptr, so the raw pointers returned here stay valid while the lists grow, for as
 * long as the entry stays in its list. Lookups by name are linear and stop at the first match.
 */
#include "game/foundation/xml/CXmlNode.h"

#include <cstring>

CXmlNode::~CXmlNode() {
    attributes.clear();
    // Children are released one level at a time, so that a tall tree built by code does not
    // take one stack frame per level.
    std::vector<std::unique_ptr<CXmlNode>> pending;
    pending.swap(children);
    while (!pending.empty()) {
        std::unique_ptr<CXmlNode> node = std::move(pending.back());
        pending.pop_back();
        node->attributes.clear();
        for (auto& child : node->children)
            pending.push_back(std::move(child));
        // The moves left null pointers in this list; the node's own destructor would take them
        // over and dereference them if they stayed.
        node->children.clear();
    }
}

CXmlNode* CXmlNode::AddChild(const std::string& childName) {
    return AdoptChild(std::make_unique<CXmlNode>(childName));
}

CXmlNode* CXmlNode::AdoptChild(std::unique_ptr<CXmlNode> node) {
    // Null is kept out because the searches, the destructor and the XML writer dereference each
    // child unchecked.
    if (!node)
        return nullptr;
    node->parent = this;
    children.push_back(std::move(node));
    return children.back().get();
}

CXmlAttribute* CXmlNode::AddAttribute(const std::string& attributeName, const std::string& value) {
    attributes.push_back(std::make_unique<CXmlAttribute>(attributeName, value));
    return attributes.back().get();
}

CXmlAttribute* CXmlNode::FindAttribute(const std::string& attributeName) const {
    for (const auto& attribute : attributes)
        if (attribute->name == attributeName)
            return attribute.get();
    return nullptr;
}

CXmlNode* CXmlNode::FindChild(const std::string& childName) const {
    for (const auto& child : children)
        if (child->name == childName)
            return child.get();
    return nullptr;
}

CXmlNode* CXmlNode::FindChild(const char* childName) const {
    if (!childName)
        return nullptr;
    // The std::string argument selects the other overload; passing childName itself would call
    // this one again without end.
    return FindChild(std::string(childName, std::strlen(childName)));
}

CXmlAttribute* CXmlNode::GetAttributeAt(size_t index) const {
    return index < attributes.size() ? attributes[index].get() : nullptr;
}

CXmlNode* CXmlNode::GetChild(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= children.size())
        return nullptr;
    return children[static_cast<size_t>(index)].get();
}
