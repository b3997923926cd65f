#pragma once
// The data of a control's move drag: no formats at all, only the control
// that is being moved, so a drop can tell its own controls from anything
// else dragged over it (palette icons, files, text).
#include <QMimeData>
#include <QPointer>
#include <QWidget>

class MoveMimeData : public QMimeData
{
public:
    explicit MoveMimeData(QWidget *source)
        : m_source(source)
    {
    }
    QWidget *source() const { return m_source; }

private:
    QPointer<QWidget> m_source;
};
