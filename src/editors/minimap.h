#pragma once
// A boxed, word-wrapping text beside the editor; nothing fills it yet.
#include <QFrame>

class QLabel;

class MiniMap : public QFrame
{
    Q_OBJECT
public:
    explicit MiniMap(QWidget *parent = nullptr);
    void set_text(const QString &text);

private:
    QLabel *m_label;
};
