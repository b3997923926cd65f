/*
 * Reads the words, attributes and classes of a single tag, and finds where script or style content
 * ends. The tag arrives without its angle brackets, as parse cuts it. Results are views into the
 * caller's text, so that text must outlive them. Letter case is folded for ASCII only, and on one
 * side of a comparison: the text compared against must already be lower case.
 */
#include "htmltokens.h"

#include <algorithm>

namespace htmltokens {

bool equalsLower(View word, View lowerText)
{
    if (word.size() != lowerText.size())
        return false;
    for (size_t i = 0; i < word.size(); ++i) {
        if (lower(word[i]) != lowerText[i])
            return false;
    }
    return true;
}

bool startsWithLower(View word, View lowerText)
{
    return word.size() >= lowerText.size() && equalsLower(word.substr(0, lowerText.size()), lowerText);
}

bool isBlankText(View text)
{
    return std::all_of(text.begin(), text.end(), isSpace);
}

// For "a  name=x" this gives "a", "name=x" and the offset 3. A tag of one word leaves second empty
// and secondAt at the tag's length.
TagWords tagWords(View tag)
{
    TagWords w;
    size_t i = 0;
    const size_t n = tag.size();
    while (i < n && isSpace(tag[i]))
        ++i;
    size_t s = i;
    while (i < n && !isSpace(tag[i]))
        ++i;
    w.first = tag.substr(s, i - s);
    while (i < n && isSpace(tag[i]))
        ++i;
    s = i;
    while (i < n && !isSpace(tag[i]))
        ++i;
    w.second = tag.substr(s, i - s);
    w.secondAt = s;
    return w;
}

View attributeValue(View tag, size_t at)
{
    if (at >= tag.size())
        return {};
    const char q = tag[at];
    if (q == '"' || q == '\'') {
        const size_t end = tag.find(q, at + 1);
        // Without a closing quote the value runs to the end of the tag. forEachAttribute adds the
        // two quotes back to find where the attribute ends.
        return tag.substr(at + 1, end == View::npos ? View::npos : end - at - 1);
    }
    size_t end = at;
    while (end < tag.size() && !isSpace(tag[end]))
        ++end;
    return tag.substr(at, end - at);
}

bool hasClass(View tag, View word)
{
    bool found = false;
    forEachAttribute(tag, [&](const Attribute &a) {
        // Returning false goes on to the next attribute; the first class attribute ends the
        // search, whether or not it holds the word.
        if (!equalsLower(a.name, "class"))
            return false;
        size_t i = 0;
        const View v = a.value;
        while (i < v.size() && !found) {
            while (i < v.size() && isSpace(v[i]))
                ++i;
            size_t s = i;
            while (i < v.size() && !isSpace(v[i]))
                ++i;
            // Whole words are compared, so "headerlinks" does not match "headerlink".
            found = equalsLower(v.substr(s, i - s), word);
        }
        return true;
    });
    return found;
}

bool opensRawText(View tag)
{
    for (View name : {View("script"), View("style")}) {
        if (tag.size() < name.size())
            continue;
        bool same = true;
        for (size_t i = 0; i < name.size() && same; ++i)
            same = (tag[i] | 0x20) == name[i];
        // The name must end here, or a longer name such as "scripted" would be taken for script.
        if (same && (tag.size() == name.size() || tag[name.size()] == ' ' || tag[name.size()] == '\t'
                     || tag[name.size()] == '\n' || tag[name.size()] == '/'))
            return true;
    }
    return false;
}

size_t rawTextEnd(const char *data, size_t n, size_t from, View tag)
{
    // Relies on a tag that opensRawText accepted: the second letter then tells script (6 letters)
    // from style (5).
    const size_t nameLength = (tag[1] | 0x20) == 'c' ? 6 : 5;
    size_t i = from;
    while (i < n) {
        const void *lt = std::memchr(data + i, '<', n - i);
        if (!lt)
            return n;
        i = static_cast<size_t>(static_cast<const char *>(lt) - data);
        // Keeps the name comparison inside the data: its last read is at i + 1 + nameLength.
        if (i + 1 + nameLength < n && data[i + 1] == '/') {
            bool same = true;
            for (size_t k = 0; k < nameLength && same; ++k)
                same = (data[i + 2 + k] | 0x20) == (tag[k] | 0x20);
            // Returns the place of the "<", so parse reads the closing tag next as an ordinary
            // tag.
            if (same)
                return i;
        }
        ++i;
    }
    return n;
}

} // namespace htmltokens
