#pragma once
// The game's in-memory XML element: a tag name, attributes in document order and child
// elements in document order. Element text, comments and declarations are not kept. Every
// game XML file is read into such a tree and written from one. A node owns its attributes and
// children; names are compared byte for byte, case-sensitively.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/xml/CXmlAttribute.h"

class CXmlNode {
public:
    CXmlNode() = default;
    explicit CXmlNode(std::string nodeName) : name(std::move(nodeName)) {}
    // Attributes go first, then the children, each in list order.
    ~CXmlNode();
    CXmlNode(const CXmlNode&) = delete;
    CXmlNode& operator=(const CXmlNode&) = delete;

    // A new child of that name, appended to the children.
    CXmlNode* AddChild(const std::string& childName);
    // Appends the node to the children and takes ownership of it.
    CXmlNode* AdoptChild(std::unique_ptr<CXmlNode> node);
    // Appends a new attribute; an attribute of the same name is not replaced, so a second one
    // is added.
    CXmlAttribute* AddAttribute(const std::string& attributeName, const std::string& value);

    // The first attribute (or child) of that name in list order, or null.
    CXmlAttribute* FindAttribute(const std::string& attributeName) const;
    CXmlNode* FindChild(const std::string& childName) const;
    // A null name finds nothing.
    CXmlNode* FindChild(const char* childName) const;

    // Null when the index is outside the list.
    CXmlAttribute* GetAttributeAt(size_t index) const;
    CXmlNode* GetChild(int index) const;

    size_t GetAttributeCount() const { return attributes.size(); }
    int GetChildCount() const { return static_cast<int>(children.size()); }

    std::string name;
    CXmlNode* parent = nullptr; // the enclosing element, null for a root
    std::vector<std::unique_ptr<CXmlAttribute>> attributes;
    std::vector<std::unique_ptr<CXmlNode>> children;
};
