#pragma once
// "Save before Run": on, F2 and the run button write the edited text to its
// file before translating. Created checked with each opened file.
#include <QCheckBox>

class EditorSavebBox : public QCheckBox
{
    Q_OBJECT
public:
    // The parent is not used; the editors page puts the box into a layout.
    explicit EditorSavebBox(QWidget *parent = nullptr);
};
