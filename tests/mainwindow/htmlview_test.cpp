// The HTML view's web engine comes from a plugin beside the program: nothing
// of the engine is mapped until the view is built, and without the plugin
// the view says why instead of failing.
#include <mainwindow/htmlview.h>
#include <startup/genv.h>

#include <support/streamcapture.h>
#include <support/widgettestsupport.h>

#include <QCoreApplication>
#include <QFile>
#include <QOpenGLContext>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QUrl>

namespace {
bool webEngineMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt5WebEngine");
}
} // namespace

class HtmlViewTest : public QObject
{
    Q_OBJECT
private slots:
    void withoutThePluginTheViewSaysWhy();
    void thePluginBesideTheProgramGivesAWebView();
};

void HtmlViewTest::withoutThePluginTheViewSaysWhy()
{
    QVERIFY(!webEngineMapped());
    const QString internal = genv.v__app__internal__;
    const QString appDir = genv.v__app__app_dir__;
    QTemporaryDir empty;
    genv.v__app__internal__ = empty.filePath("_internal");
    genv.v__app__app_dir__ = empty.path();
    StreamCapture err(StreamCapture::Stderr);
    QWidget parent;
    QWidget *view = createHtmlView(&parent, QStringLiteral("<p>hello</p>"), QUrl());
    genv.v__app__internal__ = internal;
    genv.v__app__app_dir__ = appDir;
    auto *plain = qobject_cast<QTextBrowser *>(view);
    QVERIFY(plain);
    QCOMPARE(plain->parent(), &parent);
    QVERIFY(plain->toPlainText().contains("The web view could not be loaded."));
    QVERIFY(err.text().contains("The web view could not be loaded:"));
    QVERIFY(err.text().contains("kestrom_htmlview"));
    QVERIFY(!webEngineMapped());
}

void HtmlViewTest::thePluginBesideTheProgramGivesAWebView()
{
    // As the program's start does for root, who may not use the sandbox.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QWidget parent;
    QWidget *view = createHtmlView(&parent, QStringLiteral("<p>hello</p>"), QUrl());
    QCOMPARE(view->metaObject()->className(), "QWebEngineView");
    QCOMPARE(view->parent(), &parent);
    QVERIFY(webEngineMapped());
    // The application does not ask for the engine's shared graphics context
    // at its start (it costs every start); the view makes it.
    QVERIFY(QOpenGLContext::globalShareContext());
    QVERIFY(QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts));
}

KESTROM_QTEST_MAIN(HtmlViewTest)
#include "htmlview_test.moc"
