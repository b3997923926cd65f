#pragma once
// The step hint: a picture with a short instruction floating over the main
// window, transparent to the mouse. It paints only while its anchor (the
// Project-Name ellipsis button) is visible, and repaints whenever the anchor
// is shown or hidden.
#include <QPixmap>
#include <QPointer>
#include <QWidget>

class imageHelperOverlay : public QWidget
{
    Q_OBJECT
public:
    // The picture is drawn at (x, y) of the overlay; the overlay takes the
    // parent's size of this moment.
    imageHelperOverlay(const QString &imagePath, int x, int y, QWidget *parent);

    void setAnchor(QWidget *anchor);
    QWidget *anchor() const { return m_anchor; }
    QPoint imageOffset() const { return m_offset; }
    QSize imageSize() const { return m_image.size(); }
    // True when a paint now would draw the hint.
    bool isHintShown() const;

protected:
    void paintEvent(QPaintEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    QPixmap m_image;
    QPoint m_offset;
    QPointer<QWidget> m_anchor;
};
