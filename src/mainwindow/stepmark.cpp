#include "stepmark.h"

#include <QFontDatabase>
#include <QRawFont>

namespace {
constexpr char32_t kCircledDigitOne = 0x2460;

QFont markFont(const QString &family)
{
    QFont font(family, 16);
    font.setBold(true);
    return font;
}
} // namespace

bool fontHasGlyph(const QFont &font, char32_t character)
{
    const QRawFont raw = QRawFont::fromFont(font);
    return raw.isValid() && raw.supportsCharacter(static_cast<quint32>(character));
}

const StepMark &stepMark()
{
    static const StepMark mark = [] {
        const QString text = QString::fromUcs4(&kCircledDigitOne, 1);
        const QStringList installed = QFontDatabase().families();
        // Known holders first, so the mark looks the same from run to run.
        QStringList candidates = {QStringLiteral("DejaVu Sans"), QStringLiteral("Segoe UI Symbol"),
                                  QStringLiteral("Noto Sans Symbols"), QStringLiteral("FreeSerif")};
        candidates += installed;
        for (const QString &family : candidates) {
            if (!installed.contains(family, Qt::CaseInsensitive))
                continue;
            const QFont font = markFont(family);
            if (fontHasGlyph(font, kCircledDigitOne))
                return StepMark{font, text};
        }
        // No installed font holds it: the toolkit's fallback may still draw it.
        return StepMark{markFont(QFont().family()), text};
    }();
    return mark;
}
