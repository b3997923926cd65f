#pragma once
// The design surface: a dot every 10 pixels, and the place where the
// surface's own movable controls are dropped. Drops of anything else (a
// palette icon, a file) are refused, so their source keeps what it had.
#include <QVector>
#include <QWidget>

class myGridViewerOverlay : public QWidget
{
    Q_OBJECT
public:
    explicit myGridViewerOverlay(QWidget *parent = nullptr);

    // The grid points for a surface of the given size, row by row.
    static QVector<QPoint> gridPoints(QSize size);

signals:
    void controlMoved(QWidget *control, QPoint topLeft);

protected:
    void paintEvent(QPaintEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QWidget *ownControl(const QDropEvent *event) const;

    QVector<QPoint> m_points;
    QSize m_pointsSize;
};
