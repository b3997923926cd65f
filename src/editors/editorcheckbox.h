#pragma once
// "Run as DOS Application": on, the dBase translator reads the source as a
// form program with a header block. Created checked with each opened file.
#include <QCheckBox>

class EditorCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    // The parent is not used; the editors page puts the box into a layout.
    explicit EditorCheckBox(QWidget *parent = nullptr);
};
