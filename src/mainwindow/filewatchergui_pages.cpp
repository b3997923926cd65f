// The side bar and the pages of the main window, both made from its page
// table; the pages' contents come from the libraries that own them.
#include "filewatchergui.h"

#include "imagehelperoverlay.h"
#include "myiconbutton.h"

#include <startup/catalogue.h>
#include <widgets/applicationtabwidget.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

// Needs main_layout to exist. Adds one button per table row, in table order. Other methods use a
// mode directly as an index into m_sideButtons, so the rows must run 0, 1, 2 and so on without
// gaps; otherwise a key or a press would mark the wrong entry.
void FileWatcherGUI::handleSideBar()
{
    auto *scroll = new QScrollArea(this);
    m_sideBar = scroll;
    scroll->setFixedWidth(130);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(_("ScrollBarCSS"));
    auto *contents = new QWidget;
    contents->setMaximumWidth(120);
    contents->setContentsMargins(0, 0, 0, 0);
    side_layout = new QVBoxLayout(contents);
    side_layout->setContentsMargins(0, 0, 0, 0);
    side_layout->setSpacing(2);
    // Placed before it is filled: every move of a styled widget re-reads its pictures.
    scroll->setWidget(contents);

    for (const PageRow &row : m_table) {
        auto *button = new myIconButton(contents, row.mode, row.sideBarLabel(), row.sideBarNote(), row.pictureBase());
        connect(button, &myIconButton::picked, this, &FileWatcherGUI::showPage);
        connect(button, &myIconButton::focusStepRequested, this, &FileWatcherGUI::moveSideBarFocus);
        side_layout->addWidget(button);
        m_sideButtons.append(button);
    }
    side_layout->addStretch();
    // Marks the first entry without going through showPage, so no page is shown or hidden here.
    if (!m_sideButtons.isEmpty())
        m_sideButtons.first()->setSelected(true);
    main_layout->addWidget(scroll);
    buildPageKeys();
}

void FileWatcherGUI::buildPageKeys()
{
    // Window-wide, so they work wherever the focus is inside the window.
    const auto addKey = [this](const QKeySequence &keys, std::function<void()> action) {
        auto *shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, std::move(action));
    };
    // The index of the marked entry is read from the buttons each time a key is pressed, so no
    // separate "current mode" can drift from what is on screen. With nothing marked it counts as
    // 0.
    const auto current = [this] {
        for (int i = 0; i < m_sideButtons.size(); ++i) {
            if (m_sideButtons.at(i)->state == 2)
                return i;
        }
        return 0;
    };
    const auto count = [this] { return int(m_sideButtons.size()); };
    addKey(QKeySequence(QStringLiteral("Ctrl+PgDown")),
           [this, current, count] { showPageByKey((current() + 1) % count()); });
    // The count is added before the 1 is taken off so the remainder cannot be negative: with 19
    // entries, going back from 0 gives (0 + 19 - 1) % 19 = 18.
    addKey(QKeySequence(QStringLiteral("Ctrl+PgUp")),
           [this, current, count] { showPageByKey((current() + count() - 1) % count()); });
    // Ctrl+1 shows mode 0 and Ctrl+9 mode 8; later modes have no digit key.
    for (int i = 0; i < 9 && i < m_sideButtons.size(); ++i)
        addKey(QKeySequence(QStringLiteral("Ctrl+%1").arg(i + 1)), [this, i] { showPageByKey(i); });
}

void FileWatcherGUI::moveSideBarFocus(int from, int step)
{
    if (m_sideButtons.isEmpty())
        return;
    // Stops at both ends instead of wrapping: a step of -1 from entry 0 stays at 0. A step of 0
    // focuses the entry itself, which showPageByKey relies on.
    const int to = std::clamp(from + step, 0, int(m_sideButtons.size()) - 1);
    myIconButton *button = m_sideButtons.at(to);
    button->pix_label->setFocus(Qt::OtherFocusReason);
    m_sideBar->ensureWidgetVisible(button, 0, 0);
}

void FileWatcherGUI::showPageByKey(int mode)
{
    if (mode < 0 || mode >= m_sideButtons.size())
        return;
    // Read before showPage, because hiding the page that holds the focus makes Qt move it
    // elsewhere.
    QWidget *focus = QApplication::focusWidget();
    const bool inSideBar = focus && m_sideBar->isAncestorOf(focus);
    showPage(mode);
    if (inSideBar) {
        moveSideBarFocus(mode, 0);
    } else if (ApplicationTabWidget *page = pageForMode(mode)) {
        page->setFocus(Qt::OtherFocusReason);
    }
}

void FileWatcherGUI::buildPage(const PageRow &row)
{
    auto *page = new ApplicationTabWidget(row.tabLabels(), this);
    main_layout->addWidget(page, 1);
    // m_pages must already be large enough for this mode. The page is stored before its build
    // function runs, so a call to showPage from there finds it.
    m_pages[row.mode] = page;
    if (row.build)
        row.build(*page, *this);
}

QBoxLayout *FileWatcherGUI::mainLayout()
{
    return main_layout;
}

// Null for a mode out of range and for a slot not yet filled, so callers test the result.
ApplicationTabWidget *FileWatcherGUI::pageForMode(int mode) const
{
    return mode >= 0 && mode < m_pages.size() ? m_pages.at(mode) : nullptr;
}

// An unknown mode changes nothing. A valid mode without a page still hides the others and marks
// its entry.
void FileWatcherGUI::showPage(int mode)
{
    if (mode < 0 || mode >= m_sideButtons.size())
        return;
    stopC64Worker();
    hide_tabs();
    if (ApplicationTabWidget *page = pageForMode(mode))
        page->show();
    set_null_state();
    m_sideButtons.at(mode)->setSelected(true);
    if (helper_overlay)
        helper_overlay->update();
}

QString FileWatcherGUI::selectPage(const PageAddress &address)
{
    return selectPageAddress(m_table, m_pages, *this, address);
}

void FileWatcherGUI::hide_tabs()
{
    for (ApplicationTabWidget *page : m_pages) {
        if (page)
            page->hide();
    }
}

void FileWatcherGUI::set_null_state()
{
    for (myIconButton *button : m_sideButtons)
        button->setSelected(false);
}
