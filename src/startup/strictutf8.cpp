/*
 * Checks bytes against the UTF-8 rules by hand and converts them through Qt only after they have
 * passed. The scan stops at the first bad sequence and turns it into the error text, so the codec
 * meets only well-formed input and has nothing to replace.
 */
#include "strictutf8.h"

#include <QTextCodec>

namespace {

QString decodeError(unsigned char byte, qsizetype at, const char *why)
{
    return QStringLiteral("'utf-8' codec can't decode byte 0x%1 in position %2: %3")
        .arg(byte, 2, 16, QLatin1Char('0'))
        .arg(at)
        .arg(QLatin1String(why));
}

} // namespace

std::optional<QString> utf8Error(const QByteArray &bytes)
{
    const auto *s = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char b = s[i];
        int len = 0;
        // These limits narrow the second byte only; later bytes may use the full range 0x80 to
        // 0xBF.
        unsigned char lo = 0x80, hi = 0xBF;
        if (b < 0x80) { ++i; continue; }
        if (b >= 0xC2 && b <= 0xDF) len = 2;
        else if (b >= 0xE0 && b <= 0xEF) {
            len = 3;
            if (b == 0xE0) lo = 0xA0; // overlong forms
            if (b == 0xED) hi = 0x9F; // surrogates
        } else if (b >= 0xF0 && b <= 0xF4) {
            len = 4;
            if (b == 0xF0) lo = 0x90;
            if (b == 0xF4) hi = 0x8F; // beyond U+10FFFF
        } else {
            // Lands here for 0x80 to 0xC1 and for 0xF5 to 0xFF.
            return decodeError(b, i, "invalid start byte");
        }
        for (int k = 1; k < len; ++k) {
            // Errors name the sequence's first byte and its offset: E2 82 at the end of the input
            // reports 0xe2, not 0x82.
            if (i + k >= n)
                return decodeError(b, i, "unexpected end of data");
            const unsigned char c = s[i + k];
            if (c < (k == 1 ? lo : 0x80) || c > (k == 1 ? hi : 0xBF))
                return decodeError(b, i, "invalid continuation byte");
        }
        i += len;
    }
    return std::nullopt;
}

bool decodeUtf8Strict(const QByteArray &bytes, QString *text, QString *error)
{
    // On failure *text is left untouched.
    if (const auto why = utf8Error(bytes)) {
        if (error)
            *error = *why;
        return false;
    }
    if (text) {
        // fromUtf8 would drop a leading byte-order mark without a word; as a
        // header ignored, it stays a character.
        QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
        *text = QTextCodec::codecForMib(106)->toUnicode(bytes.constData(), int(bytes.size()), &state);
    }
    return true;
}
