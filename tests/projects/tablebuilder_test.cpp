// The table tools of the dBase page: the field table's rules, the
// structure grid's own rows, the table windows and the "Add Table" dialog.
#include <support/widgettestsupport.h>

#include <projects/tablebuilder/closelabelx.h>
#include <projects/tablebuilder/fielditemdelegate.h>
#include <projects/tablebuilder/myaddtabledialog.h>
#include <projects/tablebuilder/mydatatabwidget.h>
#include <projects/tablebuilder/mysqldialog.h>
#include <projects/tablebuilder/scrollboxtablecreatordbf.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

// Each row must hold an item in this column: item() returns null for a cell that was never set,
// and the result is used unchecked.
QStringList columnTexts(QTableWidget *table, int column)
{
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row)
        texts.append(table->item(row, column)->text());
    return texts;
}

// Delivers the event synchronously, so the widget's handler has finished when this returns. The
// global position is computed from where the widget stands at the time of the call, so a widget
// that has moved gets a matching new one. `button` is the one that caused the event and `buttons`
// those still held: a drag passes NoButton with LeftButton, a release LeftButton with NoButton.
void sendMouse(QWidget *w, QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, local, w->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}

} // namespace

class TableBuilderTest : public QObject
{
    Q_OBJECT

private slots:
    void fieldTable_data();
    void fieldTable();
    void keyCellText_data();
    void keyCellText();
    void fieldEditors();
    void eachGridKeepsItsRows();
    void tableWindowFollowsPointer();
    void closeMarkHides();
    void addTableDialog();
};

void TableBuilderTest::fieldTable_data()
{
    // Steps: "a" add, "r<row>" remove after making <row> current, "r" remove without one.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("three adds count up")
        << QStringList{"a", "a", "a"} << QStringList{"FIELD_1", "FIELD_2", "FIELD_3"};
    // Three adds and the removal of row 1 leave FIELD_1 and FIELD_3. The next name is built from
    // the two rows present plus one, so it is FIELD_3 again: names may repeat, and this row pins
    // that down.
    QTest::newRow("n counts the rows present")
        << QStringList{"a", "a", "a", "r1", "a"} << QStringList{"FIELD_1", "FIELD_3", "FIELD_3"};
    QTest::newRow("remove without a current row does nothing") << QStringList{"r"} << QStringList{};
}

void TableBuilderTest::fieldTable()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, names);
    myDataTabWidget page;
    for (const QString &step : steps) {
        if (step == QLatin1String("a")) {
            page.table_btn_add_clicked();
        } else {
            // "r1" makes row 1 current before the removal, while a bare "r" leaves the current
            // cell alone, which in a fresh table means there is none.
            if (step.size() > 1)
                page.table_widget->setCurrentCell(step.mid(1).toInt(), 0);
            page.table_btn_remove_clicked();
        }
    }
    // Comparing whole lists also fixes the row count. QCOMPARE leaves the function on a mismatch,
    // so the loop below can rely on one table row for each name.
    QCOMPARE(columnTexts(page.table_widget, 0), names);
    for (int row = 0; row < names.size(); ++row) {
        QCOMPARE(page.table_widget->item(row, 1)->text(), QStringLiteral("Option 1"));
        QCOMPARE(page.table_widget->item(row, 2)->text(), QStringLiteral("10"));
        QCOMPARE(page.table_widget->item(row, 3)->text(), QStringLiteral("0"));
        // The key cell can be ticked but not typed into, so a user reaches its text only through
        // the check state.
        QTableWidgetItem *key = page.table_widget->item(row, 4);
        QCOMPARE(key->text(), QStringLiteral("NO"));
        QCOMPARE(key->checkState(), Qt::Unchecked);
        QVERIFY(!(key->flags() & Qt::ItemIsEditable));
        QVERIFY(key->flags() & Qt::ItemIsUserCheckable);
    }
}

// Only the text after the last state is compared. The longer lists pass through both texts, so a
// cell that changes its text just once would fail them.
void TableBuilderTest::keyCellText_data()
{
    QTest::addColumn<QVector<bool>>("states");
    QTest::addColumn<QString>("text");
    QTest::newRow("checking says YES") << QVector<bool>{true} << "YES";
    QTest::newRow("clearing says NO") << QVector<bool>{true, false} << "NO";
    QTest::newRow("checking again says YES") << QVector<bool>{true, false, true} << "YES";
}

void TableBuilderTest::keyCellText()
{
    QFETCH(QVector<bool>, states);
    QFETCH(QString, text);
    myDataTabWidget page;
    page.table_btn_add_clicked();
    page.table_btn_add_clicked();
    // The state is set on the item itself, without a click, so the text has to follow the change
    // of data and not a mouse handler.
    for (bool on : states)
        page.table_widget->item(1, 4)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    QCOMPARE(page.table_widget->item(1, 4)->text(), text);
    // Row 0 was never toggled; it would show a handler that writes to the wrong row.
    QCOMPARE(page.table_widget->item(0, 4)->text(), QStringLiteral("NO"));
}

void TableBuilderTest::fieldEditors()
{
    myDataTabWidget page;
    page.table_btn_add_clicked();
    FieldItemDelegate delegate;
    // The host is declared before the editors' unique_ptrs, so the editors are destroyed first and
    // detach from it. In the reverse order the host would delete its children and the pointers
    // would delete them again.
    QWidget host;
    QStyleOptionViewItem option;
    QAbstractItemModel *model = page.table_widget->model();

    std::unique_ptr<QWidget> name(delegate.createEditor(&host, option, model->index(0, 0)));
    auto *nameEdit = qobject_cast<QLineEdit *>(name.get());
    QVERIFY(nameEdit);
    // Setting 40 characters must leave 30: QLineEdit applies its maximum length to setText() as
    // well as to typing.
    nameEdit->setText(QString(40, QLatin1Char('x')));
    QCOMPARE(nameEdit->text().size(), 30);

    std::unique_ptr<QWidget> type(delegate.createEditor(&host, option, model->index(0, 1)));
    auto *list = qobject_cast<QComboBox *>(type.get());
    QVERIFY(list);
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->itemText(2), QStringLiteral("Option 3"));
    list->setCurrentIndex(2);
    // No view opened this editor, so the commit a view would make is called by hand. The cell
    // starts as "Option 1" and the third entry is chosen, so a commit that wrote nothing would be
    // noticed.
    delegate.setModelData(list, model, model->index(0, 1));
    QCOMPARE(page.table_widget->item(0, 1)->text(), QStringLiteral("Option 3"));
}

void TableBuilderTest::eachGridKeepsItsRows()
{
    scrollBoxTableCreatorDBF first;
    scrollBoxTableCreatorDBF second;
    // A new grid already has one row, so one append makes two here while the first grid must stay
    // at one. Widget lists shared between instances would break these counts or the ancestor
    // checks below.
    second.appendRow();
    QCOMPARE(first.rowCount(), 1);
    QCOMPARE(second.rowCount(), 2);
    // Every row's widgets sit in their own grid.
    for (QWidget *w : first.f_edit + first.t_edit + first.d_push)
        QVERIFY(first.isAncestorOf(w));
    for (QWidget *w : second.f_edit + second.k_edit + second.d_push)
        QVERIFY(second.isAncestorOf(w));
    // Index 1 is the appended row, while the key editor below is taken from index 0, the row the
    // grid started with, so both kinds of row are looked at.
    auto *type = qobject_cast<QComboBox *>(second.t_edit.at(1));
    QCOMPARE(type->count(), 11);
    QCOMPARE(type->itemText(10), QStringLiteral("Y CURRENCY"));
    auto *key = qobject_cast<QComboBox *>(second.k_edit.at(0));
    QCOMPARE(key->count(), 2);
    QCOMPARE(qobject_cast<QPushButton *>(first.d_push.at(0))->text(), QStringLiteral("DEL"));
}

void TableBuilderTest::tableWindowFollowsPointer()
{
    QWidget surface;
    surface.resize(400, 300);
    auto *window = new MySQLDialog(QStringLiteral("Table A"), &surface);
    window->move(10, 10);
    surface.show();
    QVERIFY(QTest::qWaitForWindowExposed(&surface));

    const QPoint grab(30, 8);
    sendMouse(window, QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton);
    // The window starts at (10, 10). The pointer moves by (50, 30) from where it was pressed, so
    // the window must land on (60, 40).
    sendMouse(window, QEvent::MouseMove, grab + QPoint(50, 30), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(window->pos(), QPoint(60, 40));
    // The local point is now relative to the moved window, so the offset from the grab point adds
    // to the new position: (60, 40) plus (-5, 10) gives (55, 50). Measuring from the starting
    // position would give a different result.
    sendMouse(window, QEvent::MouseMove, grab + QPoint(-5, 10), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(window->pos(), QPoint(55, 50));
    sendMouse(window, QEvent::MouseButtonRelease, grab, Qt::LeftButton, Qt::NoButton);
    // With the button released, a further move must leave the window where it was dropped.
    sendMouse(window, QEvent::MouseMove, grab + QPoint(70, 70), Qt::NoButton, Qt::NoButton);
    QCOMPARE(window->pos(), QPoint(55, 50));
}

void TableBuilderTest::closeMarkHides()
{
    QWidget surface;
    auto *a = new MySQLDialog(QStringLiteral("Table A"), &surface);
    auto *b = new MySQLDialog(QStringLiteral("Table B"), &surface);
    surface.show();
    auto *mark = a->findChild<closeLabelX *>();
    QVERIFY(mark);
    QCOMPARE(mark->text(), QStringLiteral(" X "));
    QCOMPARE(mark->parentWidget(), a->close_btn);
    // The press alone must hide the window, as no release is sent. Checking the second window
    // shows that the mark acts on its own table only.
    sendMouse(mark, QEvent::MouseButtonPress, QPoint(3, 3), Qt::LeftButton, Qt::LeftButton);
    QVERIFY(a->isHidden());
    QVERIFY(!b->isHidden());
}

void TableBuilderTest::addTableDialog()
{
    QTemporaryDir dir;
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(dir.filePath("data.db")).constData(), &db), SQLITE_OK);
    // One table gets a row and the other stays empty. The list expected below names only "people",
    // so a table without rows is not offered.
    sqlite3_exec(db, "CREATE TABLE people(x); INSERT INTO people VALUES(1); CREATE TABLE none(x);", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);

    // The second round builds a new dialog over the same folder after the first was destroyed, so
    // entries or state left behind by the first would show up as a different list.
    for (int round = 0; round < 2; ++round) {
        myAddTableDialog dialog(nullptr, dir.path());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Add Table"));
        QStringList texts;
        for (int i = 0; i < dialog.available->count(); ++i)
            texts.append(dialog.available->item(i)->text());
        // The headings stay in the list even when nothing follows them. They are bold and cannot
        // be selected, unlike the table entry, so a heading can never be picked as a table.
        QCOMPARE(texts, (QStringList{"Local Data Files:", "./data.db => people", "Local Data Sources:",
                                     "Remote Data Sources:"}));
        QVERIFY(!(dialog.available->item(0)->flags() & Qt::ItemIsSelectable));
        QVERIFY(dialog.available->item(0)->font().bold());
        QVERIFY(dialog.available->item(1)->flags() & Qt::ItemIsSelectable);
        QVERIFY(!dialog.available->item(1)->font().bold());
        dialog.show();
        QPushButton *close = nullptr;
        for (QPushButton *b : dialog.findChildren<QPushButton *>())
            if (b->text() == QLatin1String("Close"))
                close = b;
        QVERIFY(close);
        close->click();
        // A QDialog's result is Rejected before anything is clicked, so it is the visibility check
        // that proves the button closed the dialog.
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
}

KESTROM_QTEST_MAIN(TableBuilderTest)
#include "tablebuilder_test.moc"
