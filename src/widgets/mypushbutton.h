#pragma once
// A picture button of the project pages: a label whose whole look comes from
// the push_css template filled with the two pictures of its mode. It has no
// click behaviour of its own.
#include <QLabel>

class MyPushButton : public QLabel
{
    Q_OBJECT
public:
    MyPushButton(const QString &caption, int mode, QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    int mode() const { return m_mode; }

    // The pictures of a mode (1 create, 2 open, 3 repro, 4 build), full paths;
    // empty for any other mode.
    static QPair<QString, QString> images(int mode);

private:
    QString m_caption;
    int m_mode;
};
