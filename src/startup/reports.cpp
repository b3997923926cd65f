/*
 * Builds the texts of error reports by joining fixed labels with the caller's values, keeping no
 * state. Both kinds of report pass the message through boundedMessage and set the error apart from
 * its source place with 40 dashes; the KestromError overload only unpacks the error for the longer
 * one.
 */
#include "reports.h"

#include "catalogue.h"
#include "errors.h"
#include "excerpt.h"

QString StringRepeat(const QString &text, int count)
{
    return text.repeated(count);
}

QString consoleErrorReport(const QString &heading, const QString &type, const QString &value,
                           const QString &file, int line, const QString &lineLabel)
{
    return heading + QLatin1Char('\n')
        + QStringLiteral("type : ") + type + QLatin1Char('\n')
        + QStringLiteral("value: ") + boundedMessage(value) + QLatin1Char('\n')
        + StringRepeat(QStringLiteral("-"), 40) + QLatin1Char('\n')
        + QStringLiteral("file : ") + file + QLatin1Char('\n')
        + lineLabel + QString::number(line) + QLatin1Char('\n');
}

QString consoleErrorReport(const QString &heading, const KestromError &e)
{
    return consoleErrorReport(heading, e.typeName(), e.message(), e.file(), e.line());
}

// Unlike the console report, this one ends without a line feed. The script position goes into the
// reason, while the last two lines name the source place.
QString parseErrorReport(const QString &message, int scriptLine, const QString &script,
                         const QString &sourceFile, int sourceLine)
{
    // Ends in its own line feed, so a blank line stands before the dashes.
    const QString reason = boundedMessage(message) + QStringLiteral(" at line: '") + QString::number(scriptLine)
        + QStringLiteral("' in: '") + script + QStringLiteral("'.\n");
    return _("Exception occur at parsing:\n")
        + _("type").leftJustified(10) + QStringLiteral(": unexpectedParserException\n")
        + _("value").leftJustified(10) + QStringLiteral(": 1\n")
        + _("reason").leftJustified(10) + QStringLiteral(": ") + reason + QLatin1Char('\n')
        + StringRepeat(QStringLiteral("-"), 40) + QLatin1Char('\n')
        + QStringLiteral("file : ") + sourceFile + QLatin1Char('\n')
        + QStringLiteral("line : ") + QString::number(sourceLine);
}
