#pragma once
// Pictures named by a file (a style sheet's url(), a QIcon made from a path)
// are decoded when first drawn, and each file once: the stock engine decodes
// every file at once, hidden widgets and hover states included, which was
// the largest single cost of opening the window.
#include <QIcon>
#include <QIconEngine>
#include <QIconEnginePlugin>
#include <QVector>

class LazyIconEngine : public QIconEngine
{
public:
    LazyIconEngine() = default;
    LazyIconEngine(const LazyIconEngine &other);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    void addPixmap(const QPixmap &pixmap, QIcon::Mode mode, QIcon::State state) override;
    void addFile(const QString &fileName, const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QString key() const override;
    QIconEngine *clone() const override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) const override;
    void virtual_hook(int id, void *data) override;

    // Whether the files have been decoded (for tests).
    bool isDecoded() const { return m_decoded; }

    // The decoded picture of a file, shared by every icon naming it.
    static QPixmap sharedPixmap(const QString &absolutePath);

private:
    struct Part
    {
        QString file; // empty: the picture was given
        QPixmap pixmap;
        QIcon::Mode mode;
        QIcon::State state;
    };
    QIcon &decoded() const;

    QVector<Part> m_parts;
    mutable QIcon m_icon;
    mutable bool m_decoded = false;
};

// Hands out a LazyIconEngine for every .png named to QIcon; registered as a
// static plugin by the program (Q_IMPORT_PLUGIN(LazyIconPlugin)).
class LazyIconPlugin : public QIconEnginePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QIconEngineFactoryInterface" FILE "lazyiconengine.json")
public:
    QIconEngine *create(const QString &fileName = QString()) override;
};
