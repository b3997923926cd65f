// The workbench without a mouse: the side bar takes the focus and picks by
// keys, every page is reached by keys alone, and Tab walks a page's controls
// without being caught in one of them.
#include <support/widgettestsupport.h>
#include <support/windowfixture.h>

#include <app/workbenchpages.h>
#include <mainwindow/myiconbutton.h>
#include <widgets/applicationtabwidget.h>

#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSet>
#include <QTextEdit>

class KeyboardTest : public QObject
{
    Q_OBJECT

private slots:
    void sideBarTakesFocusAndArrowsMove();
    void returnOrSpacePicks_data();
    void returnOrSpacePicks();
    void ctrlPageKeysSwitchEveryPage_data();
    void ctrlPageKeysSwitchEveryPage();
    void tabReachesThePageControls();
};

namespace {
int visibleMode(FileWatcherGUI *w)
{
    int shown = -1;
    for (int mode = 0; mode < w->pages().size(); ++mode) {
        if (w->pageForMode(mode)->isVisible()) {
            if (shown >= 0)
                return -2; // two pages at once
            shown = mode;
        }
    }
    return shown;
}

int limeButtons(FileWatcherGUI *w)
{
    int n = 0;
    for (myIconButton *b : w->sideButtons())
        n += b->state == 2 ? 1 : 0;
    return n;
}

void sendKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = QApplication::focusWidget();
    QVERIFY2(target, "no widget has the focus");
    QTest::keyClick(target, key, modifiers);
}
} // namespace

void KeyboardTest::sideBarTakesFocusAndArrowsMove()
{
    WindowFixture f;
    FileWatcherGUI *w = f.window.get();
    w->activateWindow();
    const auto &buttons = w->sideButtons();
    QVERIFY(buttons.first()->pix_label->focusPolicy() & Qt::TabFocus);
    buttons.first()->pix_label->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), buttons.first()->pix_label);

    // Down to the last entry and one beyond: the focus stays on the last.
    for (int i = 1; i < buttons.size() + 1; ++i)
        sendKey(Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), buttons.last()->pix_label);
    sendKey(Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), buttons.at(buttons.size() - 2)->pix_label);
    sendKey(Qt::Key_Home);
    QCOMPARE(QApplication::focusWidget(), buttons.first()->pix_label);
    sendKey(Qt::Key_End);
    QCOMPARE(QApplication::focusWidget(), buttons.last()->pix_label);
    // Moving the focus alone switches nothing.
    QCOMPARE(visibleMode(w), int(page::Help));
    QCOMPARE(buttons.first()->state, 2);
}

void KeyboardTest::returnOrSpacePicks_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void KeyboardTest::returnOrSpacePicks()
{
    QFETCH(int, key);
    WindowFixture f;
    FileWatcherGUI *w = f.window.get();
    w->activateWindow();
    myIconButton *target = w->sideButtons().at(page::Lisp);
    target->pix_label->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), target->pix_label);
    sendKey(Qt::Key(key));
    QCOMPARE(visibleMode(w), int(page::Lisp));
    QCOMPARE(target->state, 2);
    QCOMPARE(limeButtons(w), 1);
    // The picked entry keeps the focus: the next pick is one arrow away.
    QCOMPARE(QApplication::focusWidget(), target->pix_label);
}

void KeyboardTest::ctrlPageKeysSwitchEveryPage_data()
{
    QTest::addColumn<bool>("fromSideBar");
    QTest::newRow("focus in the side bar") << true;
    QTest::newRow("focus in a page") << false;
}

void KeyboardTest::ctrlPageKeysSwitchEveryPage()
{
    QFETCH(bool, fromSideBar);
    WindowFixture f;
    FileWatcherGUI *w = f.window.get();
    w->activateWindow();
    if (fromSideBar)
        w->sideButtons().first()->pix_label->setFocus(Qt::TabFocusReason);
    else
        w->pageForMode(page::Help)->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(QApplication::focusWidget());

    const int count = w->pages().size();
    // Forward through every page and round to the first again.
    for (int step = 1; step <= count; ++step) {
        sendKey(Qt::Key_PageDown, Qt::ControlModifier);
        const int expected = step % count;
        QCOMPARE(visibleMode(w), expected);
        QCOMPARE(w->sideButtons().at(expected)->state, 2);
        QCOMPARE(limeButtons(w), 1);
        // The focus never stays behind on a hidden page.
        QVERIFY2(QApplication::focusWidget() && QApplication::focusWidget()->isVisible(),
                 qPrintable(QStringLiteral("page %1").arg(expected)));
    }
    // Backward, across the first one to the last.
    sendKey(Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(visibleMode(w), count - 1);
    sendKey(Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(visibleMode(w), count - 2);
    // Ctrl+digit goes straight to one of the first nine.
    sendKey(Qt::Key_3, Qt::ControlModifier);
    QCOMPARE(visibleMode(w), 2);
    sendKey(Qt::Key_1, Qt::ControlModifier);
    QCOMPARE(visibleMode(w), 0);
}

void KeyboardTest::tabReachesThePageControls()
{
    WindowFixture f;
    FileWatcherGUI *w = f.window.get();
    w->activateWindow();
    for (int mode = 0; mode < w->pages().size(); ++mode) {
        w->showPage(mode);
        QCoreApplication::processEvents();
        QWidget *page = w->pageForMode(mode);
        QSet<QWidget *> reachable;
        for (QWidget *c : page->findChildren<QWidget *>()) {
            if (c->isVisibleTo(w) && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus) && !c->focusProxy())
                reachable.insert(c);
        }
        // From the picked side-bar entry, Tab walks into the page and,
        // within one round of the window, meets every control on it.
        w->sideButtons().at(mode)->pix_label->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(QApplication::focusWidget());
        QSet<QWidget *> met;
        QWidget *first = QApplication::focusWidget();
        for (int i = 0; i < 2000; ++i) {
            QWidget *current = QApplication::focusWidget();
            QVERIFY(current);
            if (page->isAncestorOf(current))
                met.insert(current);
            if (i > 0 && current == first)
                break;
            // Tab inside a text editor types a tab; Ctrl+Tab leaves it.
            const bool typesTab = (qobject_cast<QTextEdit *>(current) || qobject_cast<QPlainTextEdit *>(current))
                                  && !current->property("tabChangesFocus").toBool();
            QTest::keyClick(current, Qt::Key_Tab, typesTab ? Qt::ControlModifier : Qt::NoModifier);
        }
        // Radio buttons of one group are one stop; the arrow keys choose among them.
        const auto groupMet = [&met](const QWidget *c) {
            const auto *radio = qobject_cast<const QRadioButton *>(c);
            if (!radio || !radio->autoExclusive())
                return false;
            for (QWidget *m : met) {
                const auto *other = qobject_cast<const QRadioButton *>(m);
                if (other && other->autoExclusive() && other->parentWidget() == radio->parentWidget())
                    return true;
            }
            return false;
        };
        QStringList missed;
        for (QWidget *c : reachable) {
            if (!met.contains(c) && !groupMet(c))
                missed << widgetPath(c);
        }
        QVERIFY2(missed.isEmpty(),
                 qPrintable(QStringLiteral("page %1, not reached by Tab:\n").arg(mode) + missed.join('\n')));
    }
}

KESTROM_QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
