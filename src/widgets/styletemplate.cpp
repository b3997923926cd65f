/*
 * Fills style templates pair by pair, so a later pair also replaces placeholders brought in by an
 * earlier value.
 */
#include "styletemplate.h"

QString styleImagePath(const QString &path)
{
    QString out = path;
    return out.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QString fillStyleTemplate(QString css, const StyleValues &values)
{
    for (const auto &v : values)
        css.replace(QLatin1Char('{') + v.first + QLatin1Char('}'), v.second);
    return css;
}
