#pragma once
// Cutting HTML into tags and text runs at angle brackets, and reading the
// words and attributes of one tag. No parse tree: the topic splitter and the
// copier of linked pages look only at tags one by one.
#include <algorithm>
#include <cstring>
#include <string_view>

namespace htmltokens {

using View = std::string_view;

inline bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

inline char lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalsLower(View word, View lowerText);
bool startsWithLower(View word, View lowerText);
bool isBlankText(View text);

// The first two blank-separated words of a tag, with the second's offset.
struct TagWords
{
    View first;
    View second;
    size_t secondAt = 0;
};
TagWords tagWords(View tag);

// An attribute value starting at `at`: double-quoted, single-quoted or bare.
View attributeValue(View tag, size_t at);

// One attribute of a tag: its name, its value (quotes removed) and the
// span [begin, end) of the whole attribute in the tag.
struct Attribute
{
    View name;
    View value;
    size_t begin = 0;
    size_t end = 0;
};

// Calls f for every attribute after the tag's first word, until f returns true.
template<class F>
void forEachAttribute(View tag, F f)
{
    const size_t n = tag.size();
    size_t i = 0;
    while (i < n && isSpace(tag[i]))
        ++i;
    while (i < n && !isSpace(tag[i]))
        ++i;
    while (i < n) {
        while (i < n && isSpace(tag[i]))
            ++i;
        if (i >= n)
            return;
        Attribute a;
        a.begin = i;
        while (i < n && !isSpace(tag[i]) && tag[i] != '=')
            ++i;
        a.name = tag.substr(a.begin, i - a.begin);
        size_t k = i;
        while (k < n && isSpace(tag[k]))
            ++k;
        if (k < n && tag[k] == '=') {
            ++k;
            while (k < n && isSpace(tag[k]))
                ++k;
            a.value = attributeValue(tag, k);
            i = k + a.value.size();
            if (k < n && (tag[k] == '"' || tag[k] == '\''))
                i = std::min(n, i + 2);
        }
        a.end = i;
        if (f(a))
            return;
    }
}

// Does a class attribute's value hold the word?
bool hasClass(View tag, View word);

// Does a tag open an element whose content is raw text (script, style)?
bool opensRawText(View tag);

// Where the raw text that starts at `from` ends: at "</" followed by the
// element's name in any case, or at the end.
size_t rawTextEnd(const char *data, size_t n, size_t from, View tag);

// The tokenizer: ontoken gets each tag without its brackets, onbody each
// text run, in document order. An unterminated last tag is dropped.
// Comments are delivered whole as one tag ("!-- ... --"); the content of
// script and style elements goes to onraw.
template<class Body, class Token, class Raw>
void parse(View all, Body &&onbody, Token &&ontoken, Raw &&onraw)
{
    // Character by character in effect, but a text run ends only at the next
    // "<", so it is found with memchr.
    const char *data = all.data();
    const size_t n = all.size();
    size_t i = 0;
    while (i < n) {
        const char c = data[i];
        if (c == '<') {
            // A comment is one tag, whatever it holds.
            if (i + 3 < n && data[i + 1] == '!' && data[i + 2] == '-' && data[i + 3] == '-') {
                const size_t end = all.find("-->", i + 4);
                if (end == View::npos)
                    return;  // an open comment is dropped like an open tag
                ontoken(View(data + i + 1, end + 2 - (i + 1)));
                i = end + 3;
                continue;
            }
            // A tag; a "<" inside it restarts it there.
            size_t start = i + 1;
            size_t j = start;
            while (j < n && data[j] != '>') {
                if (data[j] == '<')
                    start = j + 1;
                ++j;
            }
            if (j >= n)
                return;  // an open tag without its ">" is dropped
            const View tag(data + start, j - start);
            ontoken(tag);
            i = j + 1;
            // Script and style content is for the browser, not markup to split.
            if (opensRawText(tag)) {
                const size_t end = rawTextEnd(data, n, i, tag);
                if (end > i)
                    onraw(View(data + i, end - i));
                i = end;
            }
        } else {
            // Text up to the next tag; a ">" right after a tag is text too
            // (the prompt of a shell example).
            const void *lt = std::memchr(data + i, '<', n - i);
            const size_t end = lt ? static_cast<size_t>(static_cast<const char *>(lt) - data) : n;
            onbody(View(data + i, end - i));
            i = end;
        }
    }
}

} // namespace htmltokens
