#include "framework/util/XmlEntities.h"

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
    // The first ';' at or after the read position, looked for once and kept until the read
    // passes it: each part of the text is searched once, so a text full of ampersands (with or
    // without a ';' far behind them) is decoded in one pass.
    size_t semicolon = text.find(u';', read);
    while (read < text.size()) {
        const char16_t c = text[read];
        if (c == u'&' && semicolon != std::u16string::npos) {
            if (semicolon < read)
                semicolon = text.find(u';', read);
            if (semicolon != std::u16string::npos) {
                // Everything up to the ';' is the name; one the table does not know leaves a
                // bare ampersand, and the name and its ';' are dropped.
                const std::u16string_view name(text.data() + read + 1, semicolon - read - 1);
                char16_t decoded = u'&';
                for (const Entity& entity : kEntities)
                    if (name == entity.name)
                        decoded = entity.character;
                text[write++] = decoded;
                read = semicolon + 1;
                continue;
            }
        }
        // A character of the text, or an ampersand with no ';' after it.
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
