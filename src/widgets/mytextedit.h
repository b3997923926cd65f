#pragma once
// A text edit whose links open with the system's handler for addresses: a
// press on a link shows the pointing hand, the release opens the link.
// Presses elsewhere keep the ordinary editing behaviour.
#include <QTextEdit>

class myTextEdit : public QTextEdit
{
    Q_OBJECT
public:
    explicit myTextEdit(const QString &text = QString(), QWidget *parent = nullptr);
    ~myTextEdit() override;

    // The link under the pointer at the last press; empty when there was none.
    QString anchor;

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    void endPointing();

    bool m_pointing = false;
};
