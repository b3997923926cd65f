#include "c64bildschirm.h"

#include "c64workerthread.h"

#include <QFontInfo>
#include <QPainter>

c64Bildschirm::c64Bildschirm(QWidget *parent) : QWidget(parent)
{
    setFixedSize(620, 515);
    setStyleSheet(QStringLiteral("background-color:blue;color:white;"));
    worker_thread = new c64WorkerThread(this);
}

void c64Bildschirm::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setBrush(QColor(0, 158, 255));
    painter.drawRect(1, 1, 404, 314);
    painter.setBrush(QColor(0, 108, 255));
    painter.drawRect(20, 20, 364, 278);

    QFont font(QStringLiteral("C64 Elite Mono"), 11);
    font.setBold(true);
    // A substitute at 11 points is taller than the 11-pixel rows and wider
    // than the text area; sized in pixels it stays inside them.
    if (!QFontInfo(font).exactMatch()) {
        font.setStyleHint(QFont::Monospace);
        font.setFamily(QStringLiteral("Monospace"));
        font.setPixelSize(11);
    }
    painter.setFont(font);
    painter.setPen(QColor(200, 228, 255));
    painter.drawText(21, 32, QStringLiteral("1234567890123456789012345678901234567890"));
    for (int row = 2; row <= 25; ++row)
        painter.drawText(21, 32 + 11 * (row - 1), QString::number(row));
    painter.drawText(21, 54, QStringLiteral("HUCH"));
}
