/*
 * Keeps the side bar's texts in one constant table indexed by mode, and turns a row into display
 * text either through the catalogue or directly from UTF-8.
 */
#include "sidebarentries.h"

#include <startup/catalogue.h>

namespace {
// The position in the table is the mode number, so moving a row changes which mode its texts
// belong to.
const SideBarEntry entries[19] = {
    {"Help", "Help Authoring for/with:\no doxygen\no Quillery", true},
    {"dBASE", "dBASE data base programming\nlike in the old days...\nbut with SQLite -- dBase keep alive !", true},
    {"Pascal", "Pascal old school programming\no Delphi\no FPC", true},
    {"ISO C", "C / C++ embeded programming\nor cross platform", true},
    {"Java", "Java modern cross programming\nfor any device", true},
    {"Python", "Python modern GUI programming\nlets rock AI\nand TensorFlow", true},
    {"JavaScript", "JavaScript programming", true},
    {"LISP", "LISP traditional programming\nultimate old school", true},
    {"Locales",
     "Localization your Application with different supported languages\naround the World.\n"
     "Used by tools like msgfmt - the Unix Tool for generationg .mo files.\n",
     true},
    {"Console", "Your classical style of commands", false},
    {"Todo / Tasks", "Your todo's", false},
    {"Setup", "Setup your Project", false},
    {"SSL Certs", "Setup SSL", false},
    {"github.com", "Publish Project", false},
    {"Web Server", "Configure Web Server", false},
    {"MySQL", "Configure MySQL", false},
    {"Squid", "Configure Squid", false},
    {"C-64", "The most popular Commodore C-64\from int the 1980er", false},
    {"Settings", "Settings for this Application\n\n", true},
};
} // namespace

// The mode is used as an index unchecked and must be 0 to 18. The reference stays valid for the
// whole run.
const SideBarEntry &sideBarEntry(int mode)
{
    return entries[mode];
}

QString sideBarLabel(int mode)
{
    // Mode 3 has the flag set, so "ISO C" is looked up as a catalogue key; mode 9 has it clear, so
    // "Console" is returned as written.
    const SideBarEntry &e = entries[mode];
    return e.fromCatalogue ? _(e.label) : QString::fromUtf8(e.label);
}

QString sideBarNote(int mode)
{
    const SideBarEntry &e = entries[mode];
    return e.fromCatalogue ? _(e.note) : QString::fromUtf8(e.note);
}
