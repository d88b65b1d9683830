#pragma once
// One attribute of a game XML element: its name and its value as the file holds them (entities
// decoded, bytes unchanged, no code-page conversion).
#include <string>

class CXmlAttribute {
public:
    CXmlAttribute() = default;
    CXmlAttribute(std::string attributeName, std::string attributeValue)
        : name(std::move(attributeName)), value(std::move(attributeValue)) {}

    std::string name;
    std::string value;
};
