// Icons named by a file: decoded only when drawn, and drawn exactly as the
// stock engine draws them, at every size, mode and pixel ratio.
#include <widgets/lazyiconengine.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtPlugin>
#include <QtTest>

Q_IMPORT_PLUGIN(LazyIconPlugin)

namespace {

// A picture with detail in every corner, so a wrong scale or offset shows.
QImage pattern(int side, QColor ink)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setPen(ink);
    for (int i = 0; i < side; i += 3)
        p.drawLine(0, i, i, 0);
    p.fillRect(side / 4, side / 4, side / 3, side / 5, ink.darker());
    return image;
}

QImage flat(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// An icon of the given pictures; files named ".stock" hold the same PNG but
// no engine claims their suffix, so they get the stock engine.
QIcon iconOf(const QStringList &files)
{
    QIcon icon;
    for (const QString &file : files)
        icon.addFile(file);
    return icon;
}

QStringList asStock(QStringList files)
{
    return files.replaceInStrings(QStringLiteral(".png"), QStringLiteral(".stock"));
}

} // namespace

class LazyIconEngineTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_small = m_dir.filePath(QStringLiteral("pic.png"));
        m_large = m_dir.filePath(QStringLiteral("pic@2x.png"));
        m_other = m_dir.filePath(QStringLiteral("other.png"));
        for (const QString &file : {m_small, m_large, m_other}) {
            const int side = file == m_small ? 24 : file == m_large ? 48 : 32;
            const QImage picture = pattern(side, file == m_large ? Qt::blue : Qt::red);
            QVERIFY(picture.save(file, "PNG"));
            QVERIFY(picture.save(asStock({file}).first(), "PNG"));
        }
    }

    void decodesOnlyWhenDrawn()
    {
        auto *engine = new LazyIconEngine;
        const QIcon icon(engine);
        engine->addFile(m_small, QSize(), QIcon::Normal, QIcon::Off);
        QVERIFY(!icon.isNull());
        QVERIFY(!engine->isDecoded());
        QVERIFY(!icon.pixmap(24).isNull());
        QVERIFY(engine->isDecoded());
    }

    void aMissingFileMakesANullIcon()
    {
        QVERIFY(QIcon(m_dir.filePath(QStringLiteral("missing.png"))).isNull());
        QVERIFY(!QIcon(m_small).isNull());
    }

    void drawsAsTheStockEngine_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("mode");
        QTest::addColumn<qreal>("density");
        const QStringList one{m_small}, two{m_small, m_other};
        for (int side : {8, 16, 24, 30, 32, 64}) {
            QTest::addRow("one picture at %d", side) << one << side << int(QIcon::Normal) << 1.0;
            QTest::addRow("two sizes at %d", side) << two << side << int(QIcon::Normal) << 1.0;
            QTest::addRow("disabled at %d", side) << two << side << int(QIcon::Disabled) << 1.0;
            QTest::addRow("dense device at %d", side) << two << side << int(QIcon::Normal) << 2.0;
        }
    }
    void drawsAsTheStockEngine()
    {
        QFETCH(QStringList, files);
        QFETCH(int, side);
        QFETCH(int, mode);
        const auto m = QIcon::Mode(mode);
        const QIcon stock = iconOf(asStock(files)), lazy = iconOf(files);
        QCOMPARE(lazy.availableSizes(), stock.availableSizes());
        QCOMPARE(lazy.actualSize(QSize(side, side), m), stock.actualSize(QSize(side, side), m));
        QCOMPARE(flat(lazy.pixmap(side, m)), flat(stock.pixmap(side, m)));

        // Painted into a rectangle (as a style sheet's picture is), also on
        // a device of twice the pixel density.
        QImage a(140, 100, QImage::Format_ARGB32), b(140, 100, QImage::Format_ARGB32);
        a.fill(Qt::white);
        b.fill(Qt::white);
        QFETCH(qreal, density);
        a.setDevicePixelRatio(density);
        b.setDevicePixelRatio(density);
        {
            QPainter p(&a);
            stock.paint(&p, QRect(3, 5, side, side / 2 + 1), Qt::AlignCenter, m);
        }
        {
            QPainter p(&b);
            lazy.paint(&p, QRect(3, 5, side, side / 2 + 1), Qt::AlignCenter, m);
        }
        QCOMPARE(b, a);
    }

    // A second icon of the same file reuses the first one's decoding.
    void oneDecodingPerFile()
    {
        const QPixmap first = LazyIconEngine::sharedPixmap(m_other);
        const QPixmap second = LazyIconEngine::sharedPixmap(m_other);
        QVERIFY(!first.isNull());
        QCOMPARE(first.cacheKey(), second.cacheKey());
        QVERIFY(LazyIconEngine::sharedPixmap(m_dir.filePath(QStringLiteral("missing.png"))).isNull());
    }

private:
    QTemporaryDir m_dir;
    QString m_small, m_large, m_other;
};

// Run once as is and once with QT_SCALE_FACTOR=2, where QIcon scales every
// asked size and adds the "@2x" pictures.
int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QApplication app(argc, argv);
    LazyIconEngineTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "lazyiconengine_test.moc"
