#pragma once
// One row of the language list: the source flag, "USA", "to:" and the
// target's name, and the target's flag. It inserts itself into the list.
#include <QWidget>

class QListWidget;

class MyCountryProject : public QWidget
{
    Q_OBJECT
public:
    // itemA and itemB: the source and target names; their flags are
    // "<name>.gif" in the flags folder of the image directory.
    MyCountryProject(QWidget *class_parent, QListWidget *parent, const QString &itemA, const QString &itemB);

    // The flag picture of a name, or a label "Image not found".
    static QWidget *flagLabel(const QString &name, QWidget *parent);
};

// The three-letter name in a flag address ("http://x/DEU.gif" gives "DEU").
QString flagCode(const QString &address);
