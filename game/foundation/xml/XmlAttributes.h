#pragma once
// Typed reads of a node's attributes. An absent attribute (or a null node) gives "", 0,
// false or an all-zero rectangle.
#include <string>

#include "framework/math/IntRect.h"

class CXmlNode;

std::string GetStringAttribute(const CXmlNode* node, const std::string& name);
// atoi of the value.
int GetIntAttribute(const CXmlNode* node, const std::string& name);
// atof of the value, held as a float.
float GetFloatAttribute(const CXmlNode* node, const std::string& name);
// Present and atoi of the value is not 0 ("yes" is false).
bool GetBoolAttribute(const CXmlNode* node, const std::string& name);
// Appends the attribute with the text "0" or "1".
void AddBoolAttribute(CXmlNode* node, const std::string& name, bool value);
// Sets the field from the attribute when it is there (atoi rules: malformed text is 0); an
// absent attribute or a null node leaves the field as it was.
void ReadIntAttribute(const CXmlNode* node, const std::string& name, int& field);
// Four blank-separated numbers x y width height; anything else gives all zeros.
IntRect GetRectAttribute(const CXmlNode* node, const std::string& name);
