// Under a dark desktop palette (light text on dark ground) every text stays
// readable: a widget whose style sheet sets a light background also sets its
// text colour, so no label, check box or field shows light text on light
// ground. Checked on every page, every tab, from the colours the widgets end
// up with once polished.
#include <support/widgettestsupport.h>
#include <support/windowfixture.h>

#include <app/workbenchpages.h>

#include <QAbstractButton>
#include <QApplication>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <cmath>

class DarkPaletteTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyTextIsReadable_data();
    void everyTextIsReadable();

private:
    QPalette m_saved;
};

namespace {
QPalette darkPalette()
{
    QPalette p;
    const QColor window(0x31, 0x36, 0x3b), base(0x1b, 0x1e, 0x20), text(0xfc, 0xfc, 0xfc);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
    p.setColor(QPalette::HighlightedText, text);
    return p;
}

double luminance(const QColor &c)
{
    const auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QString textOf(const QWidget *w)
{
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return label->text().left(30);
    if (const auto *button = qobject_cast<const QAbstractButton *>(w))
        return button->text().left(30);
    return QString();
}

bool showsText(const QWidget *w)
{
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return !label->text().trimmed().isEmpty() && !label->pixmap();
    if (const auto *button = qobject_cast<const QAbstractButton *>(w))
        return !button->text().trimmed().isEmpty();
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w)
           || qobject_cast<const QTextEdit *>(w);
}

// The ground the widget's text is drawn on: the most frequent colour of
// its place in the rendered window.
QColor groundOf(const QImage &window, const QRect &place)
{
    QHash<QRgb, int> counts;
    const QRect r = place.intersected(window.rect());
    for (int y = r.top(); y <= r.bottom(); y += 2)
        for (int x = r.left(); x <= r.right(); x += 2)
            ++counts[window.pixel(x, y)];
    QRgb best = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    }
    return most ? QColor(best) : QColor();
}
} // namespace

void DarkPaletteTest::initTestCase()
{
    m_saved = QApplication::palette();
    QApplication::setPalette(darkPalette());
}

void DarkPaletteTest::cleanupTestCase()
{
    QApplication::setPalette(m_saved);
}

void DarkPaletteTest::everyTextIsReadable_data()
{
    addPageRows();
}

void DarkPaletteTest::everyTextIsReadable()
{
    QFETCH(int, mode);
    WindowFixture f(WindowFixture::BuiltCatalogue);
    FileWatcherGUI *w = f.window.get();
    w->showPage(mode);
    QCoreApplication::processEvents();

    QSet<QString> unreadable;
    const auto check = [&] {
        const QImage window = w->grab().toImage();
        for (QWidget *c : w->pageForMode(mode)->findChildren<QWidget *>()) {
            if (!c->isVisible() || !showsText(c))
                continue;
            const bool field = !qobject_cast<QLabel *>(c) && !qobject_cast<QAbstractButton *>(c);
            const QColor text = c->palette().color(field ? QPalette::Text : c->foregroundRole());
            // Only what can be seen: a widget scrolled out of its view is clipped.
            QRect place = c->visibleRegion().boundingRect().translated(c->mapTo(w, QPoint(0, 0)));
            if (place.width() < 8 || place.height() < 8)
                continue;
            if (field) // the frame and the margins are not the ground of the text
                place.adjust(4, 4, -4, -4);
            const QColor ground = groundOf(window, place);
            if (ground.isValid() && contrast(text, ground) < 3.0)
                unreadable.insert(QStringLiteral("%1 \"%2\" (%3 on %4)").arg(widgetPath(c), textOf(c), text.name(), ground.name()));
        }
    };
    check();
    walkPageStates(w->pageForMode(mode), check);
    const QStringList list = reportFindings(unreadable, "unreadable");
    QVERIFY2(list.isEmpty(), qPrintable(QStringLiteral("%1 texts unreadable").arg(list.size())));
}

KESTROM_QTEST_MAIN(DarkPaletteTest)
#include "darkpalette_test.moc"
