#include "workbenchpages.h"

#include <locales/localespage.h>
#include <mainwindow/helpauthoringpage.h>
#include <projects/languagepages/languagepages.h>
#include <startup/genv.h>
#include <tools/toolpages.h>

const PageTable &workbenchPages()
{
    using namespace page;
    static const PageTable table = {
        {Help, "Help", "Help Authoring for/with:\no doxygen\no Quillery", true, &globalEnv::v__app__helpdev__,
         {"Help Project", "Pre-/Post Actions", "Quillery", "Content"}, handleHelpAuthoring, selectHelpSubPage},
        {DBase, "dBASE", "dBASE data base programming\nlike in the old days...\nbut with SQLite -- dBase keep alive !",
         true, &globalEnv::v__app__dbasedb__,
         {"dBASE Project", "dBASE Editor", "dBASE Designer", "dBASE SQL Builder", "dBASE Data Tables", "dBASE Reports"},
         handleDBase, {}},
        {Pascal, "Pascal", "Pascal old school programming\no Delphi\no FPC", true, &globalEnv::v__app__freepas__,
         {"Pascal Project", "Pascal Editor", "Pascal Designer"}, handlePascal, {}},
        {IsoC, "ISO C", "C / C++ embeded programming\nor cross platform", true, &globalEnv::v__app__cpp1dev__,
         {"ISO-C Project", "ISO-C Editor", "ISO-C Designer"}, handleIsoC, {}},
        {Java, "Java", "Java modern cross programming\nfor any device", true, &globalEnv::v__app__javadev__,
         {"Java Project", "Java Editor", "Java Designer"}, handleJava, {}},
        {Python, "Python", "Python modern GUI programming\nlets rock AI\nand TensorFlow", true,
         &globalEnv::v__app__pythonc__, {"Python Project", "Python Editor", "Python Designer"}, handlePython, {}},
        {JavaScript, "JavaScript", "JavaScript programming", true, &globalEnv::v__app__javascr__,
         {"JavaScript Project", "JavaScript Editor", "JavaScript Designer"}, handleJavaScript, {}},
        {Lisp, "LISP", "LISP traditional programming\nultimate old school", true, &globalEnv::v__app__lispmod__,
         {"LISP Project", "LISP Editor", "LISP Designer"}, handleLISP, {}},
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
    return table;
}
