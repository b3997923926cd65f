#pragma once
// Catalogue style sheets may be templates with brace placeholders ({fg},
// {bg}, {bc}, {1i}, ...). Image paths put into a style always carry forward
// slashes, since the style-sheet parser reads a backslash as an escape.
#include <QPair>
#include <QString>
#include <QVector>

using StyleValues = QVector<QPair<QString, QString>>;

// Every backslash of the path turned into a forward slash.
QString styleImagePath(const QString &path);

// The template with every "{name}" of each pair replaced by its value, in
// the order given.
QString fillStyleTemplate(QString css, const StyleValues &values);
