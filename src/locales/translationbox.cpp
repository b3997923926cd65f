/*
 * Carries text through a plain text document unchanged by swapping carriage returns for a visible
 * sign on the way in and back on the way out. setTranslation() tries the round trip at once and
 * locks the box if it fails; translation() returns the given string itself until the document is
 * modified.
 */
#include "translationbox.h"

#include <QSyntaxHighlighter>

namespace {

constexpr QChar kCarriageReturnSign(0x240d);
constexpr QChar kNoBreakSpace(0x00a0);
constexpr QChar kNarrowNoBreakSpace(0x202f);
constexpr QChar kLineSeparator(0x2028);

// Shades the characters that look like others: no-break spaces and the CR sign.
class InvisibleCharacters : public QSyntaxHighlighter
{
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
    void highlightBlock(const QString &text) override
    {
        QTextCharFormat shade;
        shade.setBackground(QColor(0xd8, 0xe4, 0xf0));
        for (int i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c == kNoBreakSpace || c == kNarrowNoBreakSpace || c == kCarriageReturnSign || c == kLineSeparator)
                setFormat(i, 1, shade);
        }
    }
};

} // namespace

TranslationBox::TranslationBox(QWidget *parent)
    : QPlainTextEdit(parent)
{
    // The document is the parent and owns the highlighter.
    new InvisibleCharacters(document());
}

QString TranslationBox::shown(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('\r'), kCarriageReturnSign);
    return out;
}

QString TranslationBox::typed(const QString &raw)
{
    QString out = raw;
    out.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    out.replace(kCarriageReturnSign, QLatin1Char('\r'));
    return out;
}

bool TranslationBox::setTranslation(const QString &text, bool editable)
{
    m_given = text;
    setPlainText(shown(text));
    // Text already holding U+240D fails here, because typed() turns that sign into a carriage
    // return; a U+2029 fails likewise, coming back as a line feed.
    const bool exact = typed(document()->toRawText()) == text;
    setReadOnly(!editable || !exact);
    document()->setModified(false);
    return exact;
}

QString TranslationBox::translation() const
{
    return isEdited() ? typed(document()->toRawText()) : m_given;
}

bool TranslationBox::isEdited() const
{
    return document()->isModified();
}
