// A full Convert from the help page, as a user does it: the Doxygen picture,
// the project file picked with the "..." button, then Convert on the first
// settings page. The Doxyfile that the project file names (a real one, from
// `doxygen -g`) fills the pages, and the help compiler builds the help file
// with its output in the console; a failing compiler is a failure.
#include <helpdoc/interpreter_doxygen.h>
#include <helpdoc/settings/convert.h>
#include <helpdoc/settings/optionstore.h>
#include <helpdoc/settings/settingspages.h>
#include <mainwindow/imagetrackers.h>
#include <startup/catalogue.h>
#include <startup/genv.h>
#include <widgets/pagetable.h>

#include <support/programcopy.h>
#include <support/testcatalogue.h>
#include <support/widgettestsupport.h>
#include <support/windowfixture.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

namespace {
// Values changed from what `doxygen -g` writes, one per kind of widget.
const char kOverrides[] = "PROJECT_NAME           = \"Convert test\"\n"
                          "CREATE_SUBDIRS         = YES\n"
                          "TAB_SIZE               = 8\n"
                          "OUTPUT_LANGUAGE        = German\n"
                          "DOT_IMAGE_FORMAT       = svg\n";

// A program directory of its own, a generated Doxyfile in a sub-folder and a
// project file naming it relative to itself; the main window on top.
struct ConvertSetup
{
    QTemporaryDir dir;
    std::unique_ptr<WindowFixture> fixture;
    QString projectFile;

    QString internal() const { return dir.filePath(QStringLiteral("_internal")); }
    QString chm() const { return internal() + QStringLiteral("/temp/A Temporary Project.chm"); }

    bool prepare(const QString &compiler)
    {
        QDir root(dir.path());
        if (!root.mkpath(QStringLiteral("_internal/temp")) || !root.mkpath(QStringLiteral("help/conf")))
            return false;
        for (const char *name : {"test.html", "formate.css"})
            if (!QFile::copy(sourceData() + QStringLiteral("/temp/") + QLatin1String(name),
                             internal() + QStringLiteral("/temp/") + QLatin1String(name)))
                return false;
        const QString doxyfile = dir.filePath(QStringLiteral("help/conf/Doxyfile"));
        if (QProcess::execute(QStringLiteral("/usr/bin/doxygen"), {QStringLiteral("-g"), doxyfile}) != 0)
            return false;
        writeFile(doxyfile, readFile(doxyfile) + kOverrides);
        projectFile = dir.filePath(QStringLiteral("help/help.pro"));
        writeFile(projectFile, "[doxygen]\nconfig = conf/Doxyfile\n");

        fixture = std::make_unique<WindowFixture>();
        // The real catalogue: the pages' tables and the accepted keys.
        installCatalog(builtCatalogue());
        doxygenOptions().clear();
        genv.v__app__internal__ = internal();
        genv.hhc_compiler = compiler;
        genv.HelpAuthoringConverterMode = 0;
        doxygen_project_file = QStringLiteral(" ");
        return true;
    }

    FileWatcherGUI *window() const { return fixture->window.get(); }

    // What a user does before Convert: the help tool, the project file, the page.
    customScrollView_1 *chooseToolAndProject()
    {
        QTest::mouseClick(window()->findChild<doxygenImageTracker *>(), Qt::LeftButton);
        scriptAnswers({projectFile});
        QTest::mouseClick(window()->findChild<QPushButton *>(QStringLiteral("tab0_fold_push2")), Qt::LeftButton);
        scriptAnswers({});
        if (!window()->selectPage(PageAddress{0, 2, 1}).isEmpty())
            return nullptr;
        return window()->findChild<customScrollView_1 *>();
    }

    template<class W>
    W *widget(const QString &name) const
    {
        return window()->findChild<W *>(name);
    }
};

QString helpCompiler()
{
    return QStandardPaths::findExecutable(QStringLiteral("chmcmd"));
}
} // namespace

class ConvertTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void convertFillsThePagesAndBuildsTheHelpFile();
    void failingCompilerIsAFailure();
};

void ConvertTest::initTestCase()
{
    if (!QFileInfo(QStringLiteral("/usr/bin/doxygen")).isExecutable())
        QSKIP("doxygen is not installed");
}

void ConvertTest::convertFillsThePagesAndBuildsTheHelpFile()
{
    if (helpCompiler().isEmpty())
        QSKIP("chmcmd is not installed");
    ConvertSetup s;
    QVERIFY(s.prepare(helpCompiler()));
    customScrollView_1 *page1 = s.chooseToolAndProject();
    QVERIFY(page1);
    QCOMPARE(genv.HelpAuthoringConverterMode, 1);
    QCOMPARE(doxygen_project_file, s.projectFile);
    // The Expert pages have not been shown, and Convert builds none of them.
    QVERIFY(!s.widget<QSpinBox>("TAB_SIZE:QSpinBox"));

    StreamCapture out(StreamCapture::Stdout);
    StreamCapture err(StreamCapture::Stderr);
    QTest::mouseClick(page1->convertButton, Qt::LeftButton);
    const QString printed = out.text();
    const QString dialogs = err.text();

    // Every value of a real Doxyfile fits its widget: nothing was reported.
    QVERIFY2(!dialogs.contains(QStringLiteral("unexpected")), qPrintable(dialogs));
    QVERIFY2(!dialogs.contains(QStringLiteral("Error")), qPrintable(dialogs));
    QVERIFY(!s.widget<QSpinBox>("TAB_SIZE:QSpinBox"));
    QCOMPARE(doxygenOptions().value(QStringLiteral("TAB_SIZE")), QStringLiteral("8"));
    // Shown now, each page shows what was read.
    for (const char *option : {"PROJECT_NAME", "CASE_SENSE_NAMES", "TOC_INCLUDE_HEADINGS", "DOT_IMAGE_FORMAT"})
        QVERIFY(s.window()->selectPage(PageAddress{0, 2, doxygenOptions().option(QLatin1String(option))->page}).isEmpty());
    const auto *name = s.widget<QLineEdit>("PROJECT_NAME:5");
    const auto *subdirs = s.widget<QCheckBox>("CREATE_SUBDIRS:QCheckBox");
    const auto *tabSize = s.widget<QSpinBox>("TAB_SIZE:QSpinBox");
    const auto *headings = s.widget<QSpinBox>("TOC_INCLUDE_HEADINGS:QSpinBox");
    const auto *language = s.widget<QComboBox>("OUTPUT_LANGUAGE:QComboBox");
    const auto *imageFormat = s.widget<QComboBox>("DOT_IMAGE_FORMAT:QComboBox");
    const auto *caseSense = s.widget<QComboBox>("CASE_SENSE_NAMES:QComboBox");
    QVERIFY(name && subdirs && tabSize && headings && language && imageFormat && caseSense);
    QCOMPARE(name->text(), QStringLiteral("Convert test"));
    QVERIFY(subdirs->isChecked());
    QCOMPARE(tabSize->value(), 8);
    QCOMPARE(language->currentText(), QStringLiteral("German"));
    QCOMPARE(imageFormat->currentText(), QStringLiteral("svg"));
    // Doxygen 1.9.4 writes these where the pages' defaults are 6 and SYSTEM.
    QCOMPARE(headings->value(), 5);
    QCOMPARE(caseSense->currentText(), QStringLiteral("YES"));

    QVERIFY2(printed.contains(QStringLiteral("\nend of data\n")), qPrintable(printed));
    const int console = printed.indexOf(QStringLiteral("--- console ---"));
    const int end = printed.indexOf(QStringLiteral("--- end console ---"));
    QVERIFY2(console >= 0 && end > console, qPrintable(printed));
    const QString screen = printed.mid(console, end - console);
    QVERIFY2(screen.contains(_("generationg chm file...")), qPrintable(screen));
    // The unsplit document stays out of the help file: chmcmd never meets it.
    QVERIFY2(!screen.contains(QStringLiteral("test.html")), qPrintable(screen));
    QVERIFY2(screen.contains(_("Command finished.")), qPrintable(screen));
    QVERIFY(QFileInfo(s.chm()).size() > 0);
}

void ConvertTest::failingCompilerIsAFailure()
{
    ConvertSetup s;
    const QString compiler = s.dir.filePath(QStringLiteral("failing-compiler"));
    writeFile(compiler, "#!/bin/sh\necho 'bad project file' >&2\nexit 3\n");
    QFile::setPermissions(compiler, QFile::permissions(compiler) | QFileDevice::ExeOwner);
    QVERIFY(s.prepare(compiler));
    customScrollView_1 *page1 = s.chooseToolAndProject();
    QVERIFY(page1);

    StreamCapture out(StreamCapture::Stdout);
    StreamCapture err(StreamCapture::Stderr);
    QCOMPARE(int(page1->widget_10_button_1_click()), int(ConvertOutcome::Failed));
    // The values were read all the same; the build is what failed.
    QVERIFY(s.window()->selectPage(PageAddress{0, 2, 5}).isEmpty());
    const auto *name = s.widget<QLineEdit>("PROJECT_NAME:5");
    QVERIFY(name);
    QCOMPARE(name->text(), QStringLiteral("Convert test"));
    QVERIFY2(out.text().contains(QStringLiteral("bad project file")), qPrintable(out.text()));
    QVERIFY2(err.text().contains(QStringLiteral("exit code 3")), qPrintable(err.text()));
    QVERIFY(!err.text().contains(QStringLiteral("help file is ready")));
    QVERIFY(!QFileInfo::exists(s.chm()));
}

KESTROM_QTEST_MAIN(ConvertTest)
#include "convert_test.moc"
