#include "lazyiconengine.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>

LazyIconEngine::LazyIconEngine(const LazyIconEngine &other)
    : QIconEngine(other)
    , m_parts(other.m_parts)
    , m_icon(other.m_icon)
    , m_decoded(other.m_decoded)
{
}

QPixmap LazyIconEngine::sharedPixmap(const QString &absolutePath)
{
    const QString key = QStringLiteral("kestrom-icon:") + absolutePath;
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    QImageReader reader(absolutePath);
    const QImage image = reader.read(); // also takes the scale of an "@2x" name
    if (image.isNull())
        return pixmap;
    pixmap = QPixmap::fromImage(image);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QIcon &LazyIconEngine::decoded() const
{
    if (!m_decoded) {
        m_decoded = true;
        // A QIcon made of pictures uses the stock engine: no way back here.
        for (const Part &part : m_parts) {
            const QPixmap pixmap = part.file.isEmpty() ? part.pixmap : sharedPixmap(part.file);
            if (!pixmap.isNull())
                m_icon.addPixmap(pixmap, part.mode, part.state);
        }
    }
    return m_icon;
}

namespace {
// The decoded pictures sit in a QIcon, whose pixmap() and actualSize() scale
// the asked size by the screen's pixel ratio first; an engine is asked in
// the stock engine's own terms, so the ratio is off while it is asked.
class UnscaledIconCalls
{
public:
    UnscaledIconCalls()
        : m_scaled(QCoreApplication::testAttribute(Qt::AA_UseHighDpiPixmaps))
    {
        if (m_scaled)
            QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps, false);
    }
    ~UnscaledIconCalls()
    {
        if (m_scaled)
            QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps, true);
    }
    UnscaledIconCalls(const UnscaledIconCalls &) = delete;
    UnscaledIconCalls &operator=(const UnscaledIconCalls &) = delete;

private:
    bool m_scaled;
};
} // namespace

void LazyIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    // As the stock engine paints: the picture for the rectangle's device
    // pixels, stretched over the rectangle.
    const qreal ratio =
        QCoreApplication::testAttribute(Qt::AA_UseHighDpiPixmaps) ? painter->device()->devicePixelRatioF() : 1.0;
    painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
}

QSize LazyIconEngine::actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    QIcon &icon = decoded();
    const UnscaledIconCalls unscaled;
    return icon.actualSize(size, mode, state);
}

QPixmap LazyIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    QIcon &icon = decoded();
    const UnscaledIconCalls unscaled;
    return icon.pixmap(size, mode, state);
}

void LazyIconEngine::addPixmap(const QPixmap &pixmap, QIcon::Mode mode, QIcon::State state)
{
    if (pixmap.isNull())
        return;
    m_parts.append(Part{QString(), pixmap, mode, state});
    if (m_decoded)
        m_icon.addPixmap(pixmap, mode, state);
}

void LazyIconEngine::addFile(const QString &fileName, const QSize &, QIcon::Mode mode, QIcon::State state)
{
    if (fileName.isEmpty())
        return;
    const QString path = fileName.startsWith(QLatin1Char(':')) ? fileName : QFileInfo(fileName).absoluteFilePath();
    // A missing file still makes a null icon, as it always did.
    if (!QFileInfo::exists(path))
        return;
    m_parts.append(Part{path, QPixmap(), mode, state});
    if (m_decoded) {
        const QPixmap pixmap = sharedPixmap(path);
        if (!pixmap.isNull())
            m_icon.addPixmap(pixmap, mode, state);
    }
}

QString LazyIconEngine::key() const
{
    return QStringLiteral("LazyIconEngine");
}

QIconEngine *LazyIconEngine::clone() const
{
    return new LazyIconEngine(*this);
}

QList<QSize> LazyIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state) const
{
    return decoded().availableSizes(mode, state);
}

void LazyIconEngine::virtual_hook(int id, void *data)
{
    switch (id) {
    case QIconEngine::IsNullHook:
        *static_cast<bool *>(data) = m_parts.isEmpty();
        return;
    case QIconEngine::AvailableSizesHook: {
        auto *arg = static_cast<QIconEngine::AvailableSizesArgument *>(data);
        arg->sizes = decoded().availableSizes(arg->mode, arg->state);
        return;
    }
    default:
        QIconEngine::virtual_hook(id, data);
    }
}

QIconEngine *LazyIconPlugin::create(const QString &)
{
    return new LazyIconEngine;
}
