#pragma once
// The styled single-line field of the property rows and project pages.
#include <QLineEdit>

class myLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    // The object name is set only when one is given.
    explicit myLineEdit(const QString &text = QString(), const QString &name = QString(),
                        QWidget *parent = nullptr);
};
