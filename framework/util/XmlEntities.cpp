#include "framework/util/XmlEntities.h"

#include <algorithm>
#include <string_view>

namespace {

struct Entity {
    const char16_t* name;
    char16_t character;
};

constexpr Entity kEntities[] = {
    {u"lt", u'<'},    {u"amp", u'&'},  {u"gt", u'>'},  {u"quot", u'"'},
    {u"apos", u'\''}, {u"nbsp", u' '}, {u"cr", u'\n'},
};

constexpr size_t LongestName() {
    size_t longest = 0;
    for (const Entity& entity : kEntities)
        longest = std::max(longest, std::char_traits<char16_t>::length(entity.name));
    return longest;
}
constexpr size_t kLongestName = LongestName();

} // namespace

std::u16string XmlEncodeEntities(const std::u16string& text) {
    std::u16string out;
    out.reserve(text.size());
    char16_t previous = 0;
    for (char16_t c : text) {
        switch (c) {
        case u'\n':
            out += u"&cr;";
            break;
        case u'"':
            out += u"&quot;";
            break;
        case u'&':
            out += u"&amp;";
            break;
        case u'\'':
            out += u"&apos;";
            break;
        case u'<':
            out += u"&lt;";
            break;
        case u'>':
            out += u"&gt;";
            break;
        case u' ':
            if (previous == u' ')
                out += u"&nbsp;";
            else
                out.push_back(c);
            break;
        default:
            out.push_back(c);
            break;
        }
        previous = c;
    }
    return out;
}

void XmlDecodeEntitiesInPlace(std::u16string& text) {
    size_t read = text.find(u'&');
    if (read == std::u16string::npos)
        return;
    // Every entity is longer than the character it stands for, so the decoded text is
    // written over the text being read, behind the read position.
    size_t write = read;
    while (read < text.size()) {
        const char16_t c = text[read];
        if (c == u'&') {
            // The ';' is looked for only as far as the longest name reaches, which keeps a
            // text full of bare ampersands linear.
            const size_t limit = std::min(text.size(), read + 2 + kLongestName);
            size_t semicolon = read + 1;
            while (semicolon < limit && text[semicolon] != u';')
                ++semicolon;
            if (semicolon < limit) {
                const std::u16string_view name(text.data() + read + 1, semicolon - read - 1);
                const Entity* found = nullptr;
                for (const Entity& entity : kEntities)
                    if (name == entity.name)
                        found = &entity;
                if (found) {
                    text[write++] = found->character;
                    read = semicolon + 1;
                    continue;
                }
            }
        }
        // Not an entity we know: the ampersand is plain text, and so is what follows it.
        text[write++] = c;
        ++read;
    }
    text.resize(write);
}

std::u16string XmlDecodeEntities(const std::u16string& text) {
    std::u16string out = text;
    XmlDecodeEntitiesInPlace(out);
    return out;
}
