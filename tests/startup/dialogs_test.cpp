// The boxes as a user sees them (no batch seam): whatever text a caller
// hands over, the box lays out a short one, so it opens at once.
#include <startup/batchseam.h>
#include <startup/dialogs.h>
#include <support/widgettestsupport.h>

#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTimer>

class DialogsTest : public QObject
{
    Q_OBJECT
private:
    // Runs `show` and returns the text of the box it opened, closing it.
    static QString shownText(const std::function<void()> &show)
    {
        QString text;
        // The timer has to be queued before show() is called, because show() blocks in the event
        // loop of the modal box. The timer fires inside that loop, reads the text and closes the
        // box, which lets show() return.
        QTimer::singleShot(0, [&text] {
            QWidget *box = QApplication::activeModalWidget();
            // Without a modal box the text stays empty, which the callers' checks turn into a
            // failure.
            if (!box)
                return;
            if (auto *m = qobject_cast<QMessageBox *>(box))
                text = m->text();
            else if (auto *edit = box->findChild<QPlainTextEdit *>())
                text = edit->toPlainText();
            box->close();
        });
        show();
        return text;
    }

private slots:
    void initTestCase()
    {
        // The variable must be changed before reload(), since the check that follows expects the
        // reloaded state to show no batch mode.
        qunsetenv("KESTROM_BATCH");
        seam::reload();
        QVERIFY(!seam::isBatch());
    }
    void cleanupTestCase()
    {
        qputenv("KESTROM_BATCH", "1");
        seam::reload();
    }

    void boxesShowAShortText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("messageBox");
        const QString hugeLine = "Error: line 1: '" + QString(10 * 1000 * 1000, QLatin1Char('x')) + "'";
        QByteArray binary(4096, '\0');
        // The multiplier is odd, so each run of 256 bytes holds every byte value once, and NUL and
        // the control characters all occur.
        for (int i = 0; i < binary.size(); ++i)
            binary[i] = char(i * 31 % 256);
        // Passing the size keeps the text going past the NUL bytes.
        const QString garbage = QString::fromLatin1(binary.constData(), binary.size());
        const QString manyLines = QStringLiteral("line\n").repeated(100000);
        QTest::newRow("dialog_huge_line") << hugeLine << false;
        QTest::newRow("dialog_binary") << garbage << false;
        QTest::newRow("dialog_many_lines") << manyLines << false;
        QTest::newRow("box_huge_line") << hugeLine << true;
        QTest::newRow("box_binary") << garbage << true;
        QTest::newRow("box_many_lines") << manyLines << true;
    }
    void boxesShowAShortText()
    {
        QFETCH(QString, text);
        QFETCH(bool, messageBox);
        const QString shown = shownText([&] {
            if (messageBox)
                ::messageBox(nullptr, QMessageBox::Information, QStringLiteral("Information"), text);
            else
                showError(text);
        });
        QVERIFY(!shown.isEmpty());
        // The bound is 30400 characters, against ten million in the huge line and 500000 in the
        // many lines. The binary text is shorter than the bound to begin with, so for it the "..."
        // check below is what shows the cut.
        QVERIFY2(shown.size() <= 100 * 304, qPrintable(QString::number(shown.size())));
        QVERIFY(shown.contains("..."));
        // Line breaks and tabs may remain because they lay out the message; other unprintable
        // characters may not reach the box.
        for (QChar c : shown)
            QVERIFY2(c.isPrint() || c == '\n' || c == '\t', qPrintable(QString::number(c.unicode())));
    }

    void anOrdinaryMessageIsShownAsItIs()
    {
        // Three short lines stay under the limits, so both kinds of box must keep the text and its
        // line breaks exactly.
        const QString text = QStringLiteral("Error: file could not be open in write mode.\n/home/u/p.pro\nCommand aborted");
        QCOMPARE(shownText([&] { showError(text); }), text);
        QCOMPARE(shownText([&] { ::messageBox(nullptr, QMessageBox::Warning, QStringLiteral("Warning"), text); }),
                 text);
    }
};

KESTROM_QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
