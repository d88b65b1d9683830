// The file level of a resources file: one root element "ResourceManifest" whose children are
// the sections, each a "Resources" element whose "id" names its group.
#include "framework/resources/ResourceManager.h"

namespace Ruba {

bool ResourceManager::ParseResourcesFile(const std::u16string& path) {
    XMLParser reader;
    if (!reader.OpenFile(path)) {
        mErrorText.clear();
        mHasFailed = false;
        return Fail(reader.HasFailed() ? reader.GetErrorText() : u"Unable to open file " + path);
    }
    return ParseWith(reader);
}

bool ResourceManager::ParseResourcesBytes(const uint8_t* bytes, size_t count) {
    XMLParser reader;
    if (!reader.OpenBytes(bytes, count)) {
        mErrorText.clear();
        mHasFailed = false;
        return Fail(reader.HasFailed() ? reader.GetErrorText() : u"Unexpected End of File");
    }
    return ParseWith(reader);
}

bool ResourceManager::ParseWith(XMLParser& reader) {
    // Every file starts afresh: no earlier failure, no defaults of another file, and no
    // group left half way through loading.
    mErrorText.clear();
    mHasFailed = false;
    mDefaultPath.clear();
    mDefaultIdPrefix.clear();
    mReader = &reader;
    const bool ok = ParseManifest();
    mReader = nullptr;
    mCurrentGroup.clear();
    mLoadList = nullptr;
    mLoadPosition = 0;
    return ok;
}

bool ResourceManager::FailRead() {
    if (mHasFailed)
        return false;
    return Fail(mReader->HasFailed() ? mReader->GetErrorText() : u"Unexpected End of File");
}

bool ResourceManager::ParseManifest() {
    XMLElement element;
    // The prolog, up to the root element.
    while (true) {
        if (!mReader->NextElement(element))
            return FailRead();
        if (element.type == XMLElement::kInstruction)
            continue;
        if (element.type == XMLElement::kText)
            return Fail(u"ERROR : Element Not Expected '" + element.value + u"'.");
        if (element.value != u"ResourceManifest")
            return Fail(u"ERROR : Unknown root element '" + element.value + u"'.");
        break;
    }
    // The sections.
    while (true) {
        if (!mReader->NextElement(element))
            return FailRead();
        if (element.type == XMLElement::kInstruction)
            continue;
        if (element.type == XMLElement::kText)
            return Fail(u"ERROR : Element Not Expected '" + element.value + u"'.");
        if (element.type == XMLElement::kEnd)
            break; // the root's end tag
        if (element.value != u"Resources")
            return Fail(u"ERROR : Invalid Section '" + element.value + u"'.");
        const auto id = element.attributes.find(u"id");
        if (id == element.attributes.end() || id->second.empty())
            return Fail(u"ERROR : Section without id.");
        mCurrentGroup = id->second;
        mLoadList = &mGroups[mCurrentGroup];
        mLoadPosition = 0;
        if (!ParseResources())
            return mHasFailed ? false : FailRead();
    }
    // Nothing but processing instructions may follow the root.
    while (mReader->NextElement(element)) {
        if (element.type != XMLElement::kInstruction)
            return Fail(u"ERROR : Unexpected element found '" + element.value + u"'.");
    }
    return mReader->HasFailed() ? FailRead() : true;
}

} // namespace Ruba
