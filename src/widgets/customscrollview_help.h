#pragma once
// The help text panel under the Doxygen settings pages: a fixed 100-pixel
// high text view. Pages set its text; the shared instance is genv.sv_help.
#include <QTextEdit>

class customScrollView_help : public QTextEdit
{
    Q_OBJECT
public:
    explicit customScrollView_help(QWidget *parent = nullptr);
};
