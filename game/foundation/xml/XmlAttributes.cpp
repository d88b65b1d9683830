/*
 * Turns attribute text into strings, numbers, flags and rectangles through one shared lookup that
 * accepts a null node, so the result of a failed FindChild can go straight into a read. The
 * getters return 0 both for an absent attribute and for text that is no number; ReadIntAttribute
 * is the one to use where a preset value must survive absence.
 */
#include "game/foundation/xml/XmlAttributes.h"

#include <vector>

#include "game/foundation/texts/TextNumbers.h"
#include "game/foundation/texts/TextSplitting.h"
#include "game/foundation/xml/CXmlNode.h"

namespace {

const CXmlAttribute* Find(const CXmlNode* node, const std::string& name) {
    return node ? node->FindAttribute(name) : nullptr;
}

} // namespace

std::string GetStringAttribute(const CXmlNode* node, const std::string& name) {
    const CXmlAttribute* attribute = Find(node, name);
    return attribute ? attribute->value : std::string();
}

int GetIntAttribute(const CXmlNode* node, const std::string& name) {
    const CXmlAttribute* attribute = Find(node, name);
    return attribute ? AtoI(attribute->value) : 0;
}

void ReadIntAttribute(const CXmlNode* node, const std::string& name, int& field) {
    if (const CXmlAttribute* attribute = Find(node, name))
        field = AtoI(attribute->value);
}

float GetFloatAttribute(const CXmlNode* node, const std::string& name) {
    const CXmlAttribute* attribute = Find(node, name);
    return attribute ? AtoF(attribute->value) : 0.0f;
}

bool GetBoolAttribute(const CXmlNode* node, const std::string& name) {
    const CXmlAttribute* attribute = Find(node, name);
    // "-1" gives true; "0.5" gives false, because reading stops at the point.
    return attribute && AtoI(attribute->value) != 0;
}

void AddBoolAttribute(CXmlNode* node, const std::string& name, bool value) {
    // AddAttribute does not replace and lookups return the first match, so a second call for the
    // same name does not change what GetBoolAttribute reads.
    if (node)
        node->AddAttribute(name, value ? "1" : "0");
}

IntRect GetRectAttribute(const CXmlNode* node, const std::string& name) {
    const CXmlAttribute* attribute = Find(node, name);
    if (!attribute)
        return IntRect();
    std::vector<std::string> words;
    SplitBySpaces(attribute->value, words);
    // "10 20 300 40" passes, while "10 20 300" has three words and gives zeros. A word that is no
    // number still counts and becomes 0.
    if (words.size() != 4)
        return IntRect();
    return IntRect(AtoI(words[0]), AtoI(words[1]), AtoI(words[2]), AtoI(words[3]));
}
