/*
 * Builds the table that drives the side bar: one row per page with its label, note, picture, tab
 * titles and the function that fills it. The help page comes first, then the pages made from the
 * language table, then the fixed pages. The table is built once, on the first call of
 * workbenchPages(), and shared by reference afterwards.
 */
#include "workbenchpages.h"

#include <editors/languages.h>
#include <locales/localespage.h>
#include <mainwindow/helpauthoringpage.h>
#include <projects/languagepages/languagepages.h>
#include <startup/genv.h>
#include <tools/toolpages.h>

namespace {

// The order of the rows is put together in three steps, so a page's place depends on where it is
// appended here and, for languages, on its place in languages().
PageTable buildTable()
{
    using namespace page;
    PageTable table = {
        {Help, "Help", "Help Authoring for/with:\no doxygen\no Quillery", true, &globalEnv::v__app__helpdev__,
         {"Help Project", "Pre-/Post Actions", "Quillery", "Content"}, handleHelpAuthoring, selectHelpSubPage},
    };
    // The language pages come from the language table, in its order.
    for (const Language &l : languages()) {
        // A language without a page of its own gets no row; its other entries in the language
        // table are not touched.
        if (!l.languagePage)
            continue;
        // Copied by value into the lambda below, which runs long after this loop has ended.
        const QString key = l.key;
        table.append({l.page, l.label, l.note, true, l.picture, l.tabKeys,
                      [key](ApplicationTabWidget &page, PageHost &host) { handleLanguagePage(page, host, key); }, {}});
    }
    table += PageTable{
        {Locales, "Locales",
         "Localization your Application with different supported languages\naround the World.\n"
         "Used by tools like msgfmt - the Unix Tool for generationg .mo files.\n",
         true, &globalEnv::v__app__locales__, {"Locales Project", "Locales Editor", "Locales Designer"}, handleLocales, {}},
        {Console, "Console", "Your classical style of commands", false, &globalEnv::v__app__console__, {"Console"}, handleConsole, {}},
        {Todo, "Todo / Tasks", "Your todo's", false, &globalEnv::v__app__todopro__, {"Todo"}, handleTodo, {}},
        {Setup, "Setup", "Setup your Project", false, &globalEnv::v__app__setupro__, {"Setup Project", "Setup Editor"},
         handleSetup, {}},
        {CertSSL, "SSL Certs", "Setup SSL", false, &globalEnv::v__app__certssl__,
         {"SSL Cert Project", "SSL Cert Editor"}, handleCertSSL, {}},
        {GitHub, "github.com", "Publish Project", false, &globalEnv::v__app__githubp__,
         {"GitHub Project", "GitHub Editor"}, handleGitHub, {}},
        {Apache, "Web Server", "Configure Web Server", false, &globalEnv::v__app__apache2__,
         {"Web Server Configuration"}, handleApache, {}},
        {MySQL, "MySQL", "Configure MySQL", false, &globalEnv::v__app__mysqlcf__, {"MySQL Project", "MySQL Editor"},
         handleMySQL, {}},
        {Squid, "Squid", "Configure Squid", false, &globalEnv::v__app__squidwp__, {"Squid Project", "Squid Editor"},
         handleSquid, {}},
        {C64, "C-64", "The most popular Commodore C-64\from int the 1980er", false, &globalEnv::v__app__com_c64__,
         {"C-64 Project", "C-64 Editor", "C-64 Editor (Sceen)", "C-64 Designer"}, handleCommodoreC64, {}},
        {Settings, "Settings", "Settings for this Application\n\n", true, &globalEnv::v__app__com_set__, {"Settings"},
         handleSettings, {}},
    };
    // Runs on the complete table, after the last rows were added, so that the language rows are
    // checked too.
    checkPageModes(table);
    return table;
}

} // namespace

const PageTable &workbenchPages()
{
    // A local static is initialised once, on first use, and the reference stays valid until the
    // program ends.
    static const PageTable table = buildTable();
    return table;
}
