#pragma once
// globalEnv: the one environment every subsystem shares (paths, image base
// names, fonts, style-sheet key names, console colours, translator state and
// generated-text buffers, the editor hand-over). `genv` is its only instance;
// it lives for the whole process and is reached directly, never passed.
#include "inidocument.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include "sourcelocation.h"
#include <optional>

class QApplication;
class QCheckBox;
class QLayout;
class QWidget;
class Logger;

// Widget fields are guarded: once the widget is gone they read as none.
struct EditorHandOver
{
    QPointer<QWidget> rightBox;
    QPointer<QWidget> obj_1; // main source editor; object name = file path
    QPointer<QWidget> obj_2;
    QPointer<QWidget> obj_3;
    QPointer<QLayout> hlayout;
    QPointer<QLayout> vlayout;
};

class globalEnv
{
public:
    globalEnv();

    // Paths, names, settings
    QString v__app__app_dir__;
    QString v__app__name = QStringLiteral("kestrom");
    QString v__app__name_mo;
    QString v__app__internal__;
    QString v__app__logfile;
    QString v__app__config_ini;
    std::optional<IniDocument> v__app__config;
    Logger *v__app__logging = nullptr;
    QString v__app__img__int__;
    QString v__app__img_ext__ = QStringLiteral(".png");
    QString v__app__favorites;
    // The locales page's favourites file; empty: favorites.ini of the working directory.
    QString v__app__locales_favorites;
    // Writable places beside the settings when they lie outside
    // v__app__internal__ (programfolders.h chooses them); empty: inside it.
    // Read them through cacheFolder(), helpProjectFolder(), databaseFile().
    QString v__app__cache__;
    QString v__app__temp__;
    QString v__app__database;
    QString v__app__locales;
    QString v__app__scriptname__ = QStringLiteral("./examples/dbase/example1.prg");
    QString v__app__parameter;
    QString doxyfile;
    QString doxy_path;
    QString hhc__path;
    QString doxy_env = QStringLiteral("DOXYGEN_PATH");
    QString doxy_hhc = QStringLiteral("DOXYHHC_PATH");
    QString hhc_compiler = QStringLiteral("E:/doxygen/hhc/hhc.exe");
    QString v__app__cdn_host = QStringLiteral("http://localhost:8080");
    int HelpAuthoringConverterMode = 0;
    QString v__app__font = QStringLiteral("Arial");
    QString v__app__font_edit = QStringLiteral("Consolas");

    // Image base names (append "1"/"2" and v__app__img_ext__), C64 pictures whole.
    QString v__app__doxygen__, v__app__quillery__, v__app__helpdev__, v__app__pythonc__,
        v__app__lispmod__, v__app__ccpplus__, v__app__cpp1dev__, v__app__dbasedb__,
        v__app__javadev__, v__app__javascr__, v__app__javadoc__, v__app__freepas__,
        v__app__locales__, v__app__console__, v__app__todopro__, v__app__setupro__,
        v__app__certssl__, v__app__githubp__, v__app__apache2__, v__app__mysqlcf__,
        v__app__squidwp__, v__app__com_c64__, v__app__com_set__, v__app__keybc64__,
        v__app__discc64__, v__app__datmc64__, v__app__logoc64__;

    // Catalogue keys of shared style sheets
    QString toolbar_css = QStringLiteral("toolbar_css");
    QString css__widget_item = QStringLiteral("listview_css");
    QString css_model_header = QStringLiteral("model_hadr");
    QString css_tabs = QStringLiteral("tabs_css");
    QString css_button_style = QStringLiteral("button_style_css");
    QString html_content = QStringLiteral("html_content");
    // Filled by the main window from the catalogue keys of the same names.
    QString css_menu_item_style, css_menu_label_style, css_menu_item;

    // Application objects
    QApplication *v__app_object = nullptr;
    QPointer<QWidget> v__app_win;
    QPointer<QWidget> sv_help;

    // Set by the graphical start-up: [name, flag address] pairs, Doxyfile rule line.
    QVector<QStringList> v__app__cdn_flags;
    QString v__app__comment_hdr;

    // Editor hand-over
    EditorHandOver editor;
    QPointer<QCheckBox> editor_check;
    QPointer<QCheckBox> editor_saveb;

    // Translator state
    int line_row = 1;
    int line_col = 1;
    const int ptNoMoreData = 2000;
    bool have_errors = false;
    QString text_code, temp_code, header_code, class_code;
    int counter_indent = 1;
    int counter_for = 0;
    int counter_brace = 0;
    QString text_paren;
    bool last_command = true;
    int start_idx = 1, end_idx = 1;
    bool isGuiApplication = false;
    QStringList parser_op;
    QStringList ascii_charset;
    QStringList dbase_keywords;
    QStringList concolors;
    QStringList convalues;

    // Compiled program images: v__app__cache__, else _internal/__cache__.
    QString cacheFolder() const;
    // The help project and its output: v__app__temp__, else _internal/temp.
    QString helpProjectFolder() const;
    // data.db: v__app__database, else in _internal.
    QString databaseFile() const;
    // The image base names below v__app__img__int__.
    void setImageBaseNames();
    // Console colour of a code such as "gb+"; empty when the code is unknown.
    QString consoleColor(const QString &code) const;
    // A translator's start: names the script, clears the generated text and
    // the error flag, logs "start parse: ".
    void startTranslation(const QString &scriptName);
    // The counters a parse starts from (line and column back to 1).
    void resetParseCounters();

    // Parse-error reports; each ends in unexpectedError, which hands the report
    // to the registered reporter (parsereporter.h) and returns. `where` names the place in our source that raised it.
    void unexpectedToken(const QString &text, SourceLocation where = SourceLocation::current());
    void unexpectedChar(const QString &character, SourceLocation where = SourceLocation::current());
    void unexpectedEndOfLine(SourceLocation where = SourceLocation::current());
    void unexpectedEscapeSign(SourceLocation where = SourceLocation::current());
    void unexpectedError(const QString &message, SourceLocation where = SourceLocation::current());

    // Settings value, or fallback when missing.
    QString config(const QString &section, const QString &key, const QString &fallback = QString()) const;
};

extern globalEnv genv;

// Path of the current Doxygen project file of the help-authoring page.
extern QString doxygen_project_file;
