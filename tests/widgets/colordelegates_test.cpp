// The colour dots of the certificate page's delegates: where each dot lands
// in a cell and which colour the cell's text gives it.
#include <support/widgettestsupport.h>

#include <widgets/colorcomboboxdelegate.h>
#include <widgets/colorcomboboxdelegatetree.h>

#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>

namespace {

const QRect cell(10, 20, 120, 20);

// Paints one cell of the given column and text; the colour at `dotCentre`.
QColor paintedDot(QStyledItemDelegate &delegate, int column, const QString &text, QPoint dotCentre)
{
    QStandardItemModel model(1, 6);
    model.setData(model.index(0, column), text);
    QImage image(200, 60, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = cell;
        delegate.paint(&painter, option, model.index(0, column));
    }
    return image.pixelColor(dotCentre);
}

} // namespace

class ColorDelegatesTest : public QObject
{
    Q_OBJECT

private slots:
    void treeDot_data();
    void treeDot();
    void listDot_data();
    void listDot();
};

void ColorDelegatesTest::treeDot_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("status S is yellow") << 5 << "S" << QColor(Qt::yellow);
    QTest::newRow("status F is red") << 5 << "F" << QColor(Qt::red);
    QTest::newRow("any other status is red") << 5 << "valid" << QColor(Qt::red);
    QTest::newRow("S outside the status column is red") << 4 << "S" << QColor(Qt::red);
}

void ColorDelegatesTest::treeDot()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QColor, colour);
    ColorComboBoxDelegateTree delegate;
    // Dot at (left + 25, top + 5), 10 x 10: its centre.
    QCOMPARE(paintedDot(delegate, column, text, cell.topLeft() + QPoint(30, 10)), colour);
    QCOMPARE(ColorComboBoxDelegateTree::dotColor(column, text), colour);
}

void ColorDelegatesTest::listDot_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("256 is blue") << "256" << QColor(Qt::blue);
    QTest::newRow("512 is red") << "512" << QColor(Qt::red);
    QTest::newRow("1024 is green") << "1024" << QColor(0, 128, 0);
    QTest::newRow("2048 is lime") << "2048" << QColor(0, 255, 0);
    QTest::newRow("4096 is yellow") << "4096" << QColor(Qt::yellow);
    QTest::newRow("other text is blue") << "8192" << QColor(Qt::blue);
}

void ColorDelegatesTest::listDot()
{
    QFETCH(QString, text);
    QFETCH(QColor, colour);
    ColorComboBoxDelegate delegate;
    // Dot at (right - 25, top + 5).
    QCOMPARE(paintedDot(delegate, 0, text, QPoint(cell.right() - 20, cell.top() + 10)), colour);
    // Nothing of it at the left end.
    QVERIFY(paintedDot(delegate, 0, text, cell.topLeft() + QPoint(30, 10)) != colour);
}

KESTROM_QTEST_MAIN(ColorDelegatesTest)
#include "colordelegates_test.moc"
