// The side bar and the page builders of the main window. Each builder puts
// one hidden page into the main area; the pages' contents come from the
// subsystems that own them.
#include "filewatchergui.h"

#include "myiconbutton.h"
#include "sidebarentries.h"

#include <startup/catalogue.h>
#include <startup/genv.h>
#include <widgets/applicationtabwidget.h>

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
QStringList translated(std::initializer_list<const char *> keys)
{
    QStringList out;
    for (const char *k : keys)
        out << _(k);
    return out;
}
} // namespace

ApplicationTabWidget *FileWatcherGUI::addPage(const QStringList &labels)
{
    auto *page = new ApplicationTabWidget(labels, this);
    main_layout->addWidget(page, 1);
    return page;
}

void FileWatcherGUI::handleSideBar()
{
    auto *scroll = new QScrollArea(this);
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

    myIconButton **fields[pageCount] = {
        &side_btn0, &side_btn1, &side_btn2, &side_btn3, &side_btn4, &side_btn5, &side_btn6,
        &side_btn7, &side_btn8, &side_btn9, &side_btnA, &side_btnB, &side_btnC, &side_btnD,
        &side_btnE, &side_btnF, &side_btnG, &side_btnH, &side_btnI};
    for (int mode = 0; mode < pageCount; ++mode) {
        *fields[mode] = new myIconButton(this, mode, sideBarLabel(mode), sideBarNote(mode));
        m_sideButtons.append(*fields[mode]);
    }
    side_layout->addStretch();
    side_btn0->setSelected(true);

    scroll->setWidget(contents);
    main_layout->addWidget(scroll);
}

QVector<QTabWidget *> FileWatcherGUI::pages() const
{
    return {help_tabs,    dbase_tabs,   pascal_tabs,   isoc_tabs,   java_tabs,
            python_tabs,  javascript_tabs, lisp_tabs,  locale_tabs, console_tabs,
            todo_tabs,    setup_tabs,   certssl_tabs,  github_tabs, apache_tabs,
            mysql_tabs,   squid_tabs,   c64_tabs,      settings_tabs};
}

QTabWidget *FileWatcherGUI::pageForMode(int mode) const
{
    const auto all = pages();
    return mode >= 0 && mode < all.size() ? all.at(mode) : nullptr;
}

void FileWatcherGUI::showPage(int mode)
{
    if (mode < 0 || mode >= m_sideButtons.size())
        return;
    myIconButton *button = m_sideButtons.at(mode);
    button->pix_label->btn_clicked(button, pageForMode(mode));
}

void FileWatcherGUI::hide_tabs()
{
    for (QTabWidget *page : pages()) {
        if (page)
            page->hide();
    }
}

void FileWatcherGUI::set_null_state()
{
    for (myIconButton *button : m_sideButtons)
        button->setSelected(false);
}

void FileWatcherGUI::handleDBase()
{
    dbase_tabs = addPage(translated({"dBASE Project", "dBASE Editor", "dBASE Designer",
                                     "dBASE SQL Builder", "dBASE Data Tables", "dBASE Reports"}));
}

void FileWatcherGUI::handlePascal()
{
    pascal_tabs = addPage(translated({"Pascal Project", "Pascal Editor", "Pascal Designer"}));
}

void FileWatcherGUI::handleIsoC()
{
    isoc_tabs = addPage(translated({"ISO-C Project", "ISO-C Editor", "ISO-C Designer"}));
}

void FileWatcherGUI::handleJava()
{
    java_tabs = addPage(translated({"Java Project", "Java Editor", "Java Designer"}));
}

void FileWatcherGUI::handlePython()
{
    python_tabs = addPage(translated({"Python Project", "Python Editor", "Python Designer"}));
}

void FileWatcherGUI::handleJavaScript()
{
    javascript_tabs = addPage(translated({"JavaScript Project", "JavaScript Editor", "JavaScript Designer"}));
}

void FileWatcherGUI::handleLISP()
{
    lisp_tabs = addPage(translated({"LISP Project", "LISP Editor", "LISP Designer"}));
}

void FileWatcherGUI::handleLocales()
{
    locale_tabs = addPage(translated({"Locales Project", "Locales Editor", "Locales Designer"}));
}

void FileWatcherGUI::handleConsole()
{
    console_tabs = addPage(translated({"Console"}));
}

void FileWatcherGUI::handleTodo()
{
    todo_tabs = addPage(translated({"Todo"}));
}

void FileWatcherGUI::handleSetup()
{
    setup_tabs = addPage(translated({"Setup Project", "Setup Editor"}));
}

void FileWatcherGUI::handleCertSSL()
{
    certssl_tabs = addPage(translated({"SSL Cert Project", "SSL Cert Editor"}));
}

void FileWatcherGUI::handleGitHub()
{
    github_tabs = addPage(translated({"GitHub Project", "GitHub Editor"}));
}

void FileWatcherGUI::handleApache()
{
    apache_tabs = addPage(translated({"Web Server Configuration"}));
}

void FileWatcherGUI::handleMySQL()
{
    mysql_tabs = addPage(translated({"MySQL Project", "MySQL Editor"}));
}

void FileWatcherGUI::handleSquid()
{
    squid_tabs = addPage(translated({"Squid Project", "Squid Editor"}));
}

void FileWatcherGUI::handleCommodoreC64()
{
    c64_tabs = addPage(translated({"C-64 Project", "C-64 Editor", "C-64 Editor (Sceen)", "C-64 Designer"}));
}

void FileWatcherGUI::handleSettings()
{
    settings_tabs = addPage(translated({"Settings"}));
}
