#include "framework/util/XmlEntities.h"

namespace {

struct Entity {
    const char16_t* name;
    char16_t character;
};

constexpr Entity kEntities[] = {
    {u"lt", u'<'},    {u"amp", u'&'},  {u"gt", u'>'},  {u"quot", u'"'},
    {u"apos", u'\''}, {u"nbsp", u' '}, {u"cr", u'\n'},
};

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

std::u16string XmlDecodeEntities(const std::u16string& text) {
    std::u16string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        char16_t c = text[i];
        if (c != u'&') {
            out.push_back(c);
            ++i;
            continue;
        }
        size_t semicolon = text.find(u';', i + 1);
        if (semicolon != std::u16string::npos) {
            std::u16string_view name(text.data() + i + 1, semicolon - i - 1);
            bool known = false;
            for (const Entity& entity : kEntities) {
                if (name == entity.name) {
                    out.push_back(entity.character);
                    i = semicolon + 1;
                    known = true;
                    break;
                }
            }
            if (known)
                continue;
        }
        // Not an entity we know: the ampersand is plain text, and so is what follows it.
        out.push_back(c);
        ++i;
    }
    return out;
}
