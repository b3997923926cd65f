/*
 * Builds a main window in a known state and leads tests through what it can show. The constructor
 * sets process-wide state first (the catalogue, the genv paths, the scripted answers) and creates
 * the window after that; the destructor takes the window down before it clears the system opener
 * and the answers. The page walk goes depth first: it makes a tab current, lets events run so that
 * lazily built parts appear, calls the visitor and then descends into that tab.
 */
#include "windowfixture.h"

#include <support/testcatalogue.h>
#include <support/widgettestsupport.h>

#include <app/workbenchpages.h>
#include <startup/catalogue.h>
#include <startup/genv.h>
#include <widgets/systemopen.h>

#include <QApplication>
#include <QStackedWidget>
#include <QTabWidget>

void installWindowCatalogue()
{
    // The plain texts map to themselves, so a text looked up here comes back equal to its key.
    installTestCatalogue({
        {"labelico_css", "QLabel { image: url(\"{fg}\"); border: 3px solid {bc}; }"},
        {"overlaycss", "QLabel { background: #102040; color: white; }"},
        {"Confirmation", "Confirmation"},
        {"Would you close the Application?", "Would you close the Application?"},
        {"Exit Dialog", "Exit Dialog"},
        {"Would you realy exit the Application?", "Would you realy exit the Application?"},
        {"The help file for the Application\nCould not be found !",
         "The help file for the Application\nCould not be found !"},
        {"Help", "Help"},
        {"Step:", "Step:"},
        {"Select Project", "Select Project"},
        {"dBASE Project", "dBASE Project"},
    });
}

WindowFixture::WindowFixture(Catalogue catalogue)
{
    if (catalogue == BuiltCatalogue)
        installCatalog(builtCatalogue());
    else
        installWindowCatalogue();
    genv.v__app__img__int__ = QStringLiteral(KESTROM_SOURCE_DIR "/data/img");
    // The help page reads its topics file from here.
    genv.v__app__internal__ = QStringLiteral(KESTROM_SOURCE_DIR "/data");
    // The batch answers live in the environment and outlast a test; an empty list removes what an
    // earlier one left.
    scriptAnswers({});
    window = std::make_unique<FileWatcherGUI>(workbenchPages());
    // Both callbacks write into this fixture through `this`, so it must stay at its address while
    // the window lives.
    window->setC64WorkerStopper([this] { ++workerStops; });
    window->setExitAction([this](int code) { exits << code; });
    window->setGeometry(startGeometry);
    window->show();
    QTest::qWaitForWindowExposed(window.get());
    // The deferred placement of the step hint runs on the next turn.
    QCoreApplication::processEvents();
}

// The window goes first, in the body: as a member it is declared before the counters and would
// otherwise be destroyed after `exits`, which its callback uses.
WindowFixture::~WindowFixture()
{
    // Closing asks; tests that keep the window open must not see that box.
    window.reset();
    // The opener is global, so one set by a test would still be called in the next.
    setSystemOpener({});
    scriptAnswers({});
}

void sendMouse(QWidget *w, QEvent::Type type, QPoint local, QPoint global, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    // sendEvent() delivers at once and does not take ownership, so the event can live on the
    // stack.
    QMouseEvent e(type, local, global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void addPageRows()
{
    QTest::addColumn<int>("mode");
    for (const PageRow &row : workbenchPages())
        QTest::newRow(qPrintable(QString::fromLatin1(row.label))) << row.mode;
}

QStringList reportFindings(const QSet<QString> &found, const char *what)
{
    // A QSet has no fixed order; sorting makes the output the same from run to run.
    QStringList list = found.values();
    list.sort();
    for (const QString &finding : list)
        qInfo("%s: %s", what, qPrintable(finding));
    return list;
}

QString widgetPath(const QWidget *w)
{
    // Climbs from the widget up to its window, which is left out, giving for example
    // "QTabWidget/QWidget#page". Null or a window itself gives an empty string.
    QStringList parts;
    for (const QWidget *p = w; p && !p->isWindow(); p = p->parentWidget())
        parts.prepend(QString::fromLatin1(p->metaObject()->className())
                      + (p->objectName().isEmpty() ? QString() : QLatin1Char('#') + p->objectName()));
    return parts.join(QLatin1Char('/'));
}

namespace {
void walkStates(QWidget *root, const std::function<void()> &visit, QSet<QWidget *> &seen)
{
    // findChildren() does not return the root itself, so a root that is a tab widget is added by
    // hand.
    QList<QTabWidget *> all = root->findChildren<QTabWidget *>();
    if (auto *self = qobject_cast<QTabWidget *>(root))
        all.prepend(self);
    for (QTabWidget *tabs : all) {
        // A hidden tab widget is skipped without being marked as seen, so it can still be walked
        // once the page around it is current.
        if (seen.contains(tabs) || !tabs->isVisible())
            continue;
        seen.insert(tabs);
        for (int i = 0; i < tabs->count(); ++i) {
            // A page in the web view speaks through the browser engine's
            // own accessibility and colours.
            if (tabs->tabText(i) == QLatin1String("HTML"))
                continue;
            tabs->setCurrentIndex(i);
            QCoreApplication::processEvents();
            visit();
            // The recursion searches the page again after it was shown, and so finds tab widgets
            // that were created just now.
            walkStates(tabs->widget(i), visit, seen);
        }
    }
    for (QStackedWidget *stack : root->findChildren<QStackedWidget *>()) {
        // QTabWidget keeps its pages in a stacked widget of its own; the loop above has already
        // stepped through those.
        if (seen.contains(stack) || !stack->isVisible() || qobject_cast<QTabWidget *>(stack->parentWidget()))
            continue;
        seen.insert(stack);
        for (int i = 0; i < stack->count(); ++i) {
            stack->setCurrentIndex(i);
            QCoreApplication::processEvents();
            visit();
        }
    }
}
} // namespace

void walkPageStates(QWidget *root, const std::function<void()> &visit)
{
    // One set for the whole recursion: nested widgets turn up in the outer search too and would be
    // walked twice.
    QSet<QWidget *> seen;
    walkStates(root, visit, seen);
}
