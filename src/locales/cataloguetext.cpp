/*
 * Converts between catalogue bytes and QString with the one QTextCodec that the constructor looks
 * up, so decode() and encode() run only on an object whose codec exists. Each call starts a fresh
 * converter state, whose counters tell whether anything was lost.
 */
#include "cataloguetext.h"

#include <startup/errors.h>

#include <QTextCodec>

CatalogueText::CatalogueText(const QByteArray &charset)
    : m_codec(QTextCodec::codecForName(charset))
    , m_charset(charset)
{
    if (!m_codec)
        throw ValueError(QStringLiteral("the catalogue's charset %1 is not known").arg(QString::fromLatin1(charset)));
}

QString CatalogueText::decode(const QByteArray &bytes, bool *valid) const
{
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    const QString text = m_codec->toUnicode(bytes.constData(), bytes.size(), &state);
    // remainingChars covers a sequence cut off at the end, such as the lone first byte of a
    // two-byte UTF-8 character.
    if (valid)
        *valid = state.invalidChars == 0 && state.remainingChars == 0;
    return text;
}

QByteArray CatalogueText::encode(const QString &text) const
{
    if (text.contains(QChar(0)))
        throw ValueError(QStringLiteral("a translation cannot hold a NUL character"));
    // IgnoreHeader keeps the codec from writing a byte order mark before the text.
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    const QByteArray bytes = m_codec->fromUnicode(text.constData(), text.size(), &state);
    if (state.invalidChars != 0 || state.remainingChars != 0)
        throw ValueError(QStringLiteral("the translation holds characters that %1 cannot store")
                             .arg(QString::fromLatin1(m_charset)));
    return bytes;
}
