/*
 * Drives the project manager through its slots, as clicks would, and checks its fields, its tree
 * and the files it leaves behind. Choosers and questions take their replies from scriptAnswers in
 * the order they are asked, and message boxes are read back from captured stderr, so both must be
 * set up before the slot runs. The widget reads the favourites while it is constructed, which
 * makes the global favourites path and that file's content part of the setup before a widget
 * exists. Test files share one temporary directory, and init clears the favourites and the pending
 * answers between runs.
 */
#include <projects/projectmanager/applicationprojectwidget.h>
#include <projects/projectmanager/customlistwidget.h>
#include <projects/projectmanager/myprojectlineedit.h>
#include <projects/projectmanager/newprojectdialog.h>
#include <projects/projectmanager/projectmanagerpage.h>
#include <projects/projectmanager/projectstore.h>
#include <startup/genv.h>
#include <support/fullfolder.h>
#include <support/widgettestsupport.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeView>

class ProjectManagerTest : public QObject
{
    Q_OBJECT
private:
    // Lives as long as the test object, so files stay from one test to the next. Tests that need a
    // name to be free remove it first.
    QTemporaryDir m_dir;

    // Opening with WriteOnly cuts an existing file to nothing, and the file is closed on return,
    // so the bytes are complete before a widget opens the path.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    // Returns the bytes undecoded, so comparisons also catch changed line ends or encoding.
    static QByteArray read(const QString &path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    // Writes the same file anew on each call and returns the same path, which undoes changes of
    // earlier tests. Each folder has its own value, so a mix-up between kinds shows. The names
    // cover both quote styles, empty lists and a trailing comma.
    QString samplePro()
    {
        return write("sample.pro", "[paths]\nPath = /base\nForms = /f\nPrograms = /p\nReports = /r\nTables = /t\n"
                                   "Images = /i\nSQL = /q\nOther = /o\n\n[dBaseProject]\n"
                                   "Forms = 'a.wfm', \"b.wfm\"\nPrograms = \nReports = \nTables = \nImages = x.png, \n"
                                   "SQL = \nOther = \n");
    }

private slots:
    // QtTest calls this before each test function and each data row, so no row sees the favourites
    // or leftover answers of the one before.
    void init()
    {
        genv.v__app__favorites = m_dir.filePath("favorites.ini");
        QFile::remove(genv.v__app__favorites);
        scriptAnswers({});
    }

    // DIR, TXT and PRO stand for paths that the test fills in itself, together with the files
    // behind them. An empty message means the project must load without a box.
    void openProject_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("message");
        QTest::newRow("cancel_names_no_file") << QString() << "No Project file selected.";
        QTest::newRow("folder_is_not_a_project") << QStringLiteral("DIR") << "Selection is not a Project file.";
        QTest::newRow("other_suffix_refused") << QStringLiteral("TXT")
                                              << "Project files must have a postfix with .pro at end of name\nCommand aborted.";
        QTest::newRow("pro_file_loads_silently") << QStringLiteral("PRO") << QString();
    }
    void openProject()
    {
        QFETCH(QString, answer);
        QFETCH(QString, message);
        if (answer == "DIR")
            answer = m_dir.path();
        else if (answer == "TXT")
            answer = write("notes.txt", "x");
        else if (answer == "PRO")
            answer = samplePro();
        applicationProjectWidget widget;
        // A null answer stands for a cancelled chooser, since the first row passes an empty
        // QString through unchanged.
        scriptAnswers({answer});
        StreamCapture err(StreamCapture::Stderr);
        widget.pro_open_clicked();
        if (message.isEmpty()) {
            // Looks for the box's title tag, so an information box with an unexpected text also
            // fails.
            QVERIFY2(!err.text().contains("[Information]"), qPrintable(err.text()));
            QCOMPARE(widget.hlay_edit->text(), answer);
            QCOMPARE(widget.kindNames(ProjectKind::Forms), QStringList({"a.wfm", "b.wfm"}));
            QCOMPARE(widget.kindNames(ProjectKind::Images), QStringList({"x.png"}));
            // The SQL entry of [paths] ends up in the member for queries: /q from the sample.
            QCOMPARE(widget.dbase_path_queries, QStringLiteral("/q"));
        } else {
            QVERIFY2(err.text().contains(message), qPrintable(err.text()));
            // A refused choice must not appear in the path field as if it were loaded.
            QVERIFY(widget.hlay_edit->text().isEmpty());
        }
    }

    // Loading appends to the tree and does not replace it: two forms loaded twice give four names.
    void loadingTwiceShowsNamesTwiceAndClearEmpties()
    {
        applicationProjectWidget widget;
        const QString pro = samplePro();
        widget.setup_favorites(pro);
        widget.setup_favorites(pro);
        QCOMPARE(widget.kindNames(ProjectKind::Forms).size(), 4);
        // setup_favorites is given the path as an argument, so the field is filled by hand to let
        // the clearing show.
        widget.hlay_edit->setText(pro);
        widget.pro_clear_clicked();
        QVERIFY(widget.kindNames(ProjectKind::Forms).isEmpty());
        QVERIFY(widget.hlay_edit->text().isEmpty());
    }

    // [dBaseProject] ends after Forms, so loading breaks at the next kind. What was already added
    // stays in the tree, while the path field is emptied because the project did not load
    // completely.
    void malformedProjectKeepsEarlierNamesAndClearsPath()
    {
        applicationProjectWidget widget;
        const QString pro = write("bad.pro", "[paths]\nPath = ./\nForms = ./\nPrograms = ./\nReports = ./\n"
                                             "Tables = ./\nImages = ./\nSQL = ./\nOther = ./\n[dBaseProject]\n"
                                             "Forms = a.wfm\n");
        // Filled beforehand, since an empty field at the end would otherwise prove nothing.
        widget.hlay_edit->setText(pro);
        StreamCapture err(StreamCapture::Stderr);
        widget.setup_favorites(pro);
        QVERIFY(err.text().contains("Error: .pro file have not the needed format.\n" + pro + "\nCommand aborted."));
        QCOMPARE(widget.kindNames(ProjectKind::Forms), QStringList({"a.wfm"}));
        QVERIFY(widget.hlay_edit->text().isEmpty());
    }

    // The parse error quotes the line; a 10 MB line must reach the box as a short excerpt.
    void hugeFirstLineIsQuotedShort()
    {
        applicationProjectWidget widget;
        // The long line comes before the section header, which is what makes it the quoted line of
        // the parse error.
        const QString pro = write("huge.pro", "Path" + QByteArray(10 * 1000 * 1000, 'x') + "\n[paths]\n");
        StreamCapture err(StreamCapture::Stderr);
        widget.setup_favorites(pro);
        const QString shown = err.text();
        QVERIFY2(shown.contains("Error: no section header before '" + pro + "', line 1: 'Pathxxx"), qPrintable(shown));
        QVERIFY2(shown.contains("xxx...'"), qPrintable(shown));
        // The limit covers the whole captured text, path included. A failure prints only the first
        // 400 characters, so the test log stays short too.
        QVERIFY2(shown.size() < 400, qPrintable(shown.left(400)));
    }

    void missingProjectIsCreatedFromTemplate()
    {
        applicationProjectWidget widget;
        const QString pro = m_dir.filePath("fresh.pro");
        // The directory is shared, so a file of this name is removed to be sure the load starts
        // without one.
        QFile::remove(pro);
        widget.setup_favorites(pro);
        QCOMPARE(read(pro), ProjectStore::templateBytes());
        // The template's folder is in the widget after the same call, so the new file is loaded as
        // well as written.
        QCOMPARE(widget.dbase_path_forms, QStringLiteral("./"));
    }

    // overwritten means that the file holds the template afterwards, which is also true for a
    // newly created one. Only an existing file leads to a question and so needs an answer.
    void newProjectChooser_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("overwritten");
        QTest::addColumn<QString>("message");
        QTest::newRow("new_name_is_created") << "created.pro" << QString() << true << QString();
        QTest::newRow("bare_new_name_gets_suffix") << "bare" << QString() << true << QString();
        QTest::newRow("existing_kept_on_no") << "EXISTING" << "No" << false << "Did you would like overwrite it ?";
        QTest::newRow("existing_overwritten_on_yes") << "EXISTING" << "Yes" << true
                                                     << "Did you would like overwrite it ?";
        QTest::newRow("other_suffix_refused") << "x.txt" << QString() << false
                                              << "Error: Project file must have .pro as suffix in file name.\nCommand aborted.";
    }
    void newProjectChooser()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, answer);
        QFETCH(bool, overwritten);
        QFETCH(QString, message);
        const bool existing = chosen == "EXISTING";
        // The /kept line differs from the template, so a file left alone can be told from one
        // written anew.
        QString path = existing ? write("existing.pro", "[paths]\nPath = /kept\n") : m_dir.filePath(chosen);
        if (!existing)
            QFile::remove(path);
        applicationProjectWidget widget;
        widget.pro_new_clicked();
        NewProjectDialog *dialog = widget.newProjectDialog();
        QVERIFY(dialog);
        // The first answer goes to the file chooser, the second to the overwrite question. A new
        // name raises no question, so only the path is queued.
        scriptAnswers(answer.isEmpty() ? QStringList{path} : QStringList{path, answer});
        StreamCapture err(StreamCapture::Stderr);
        dialog->dialog_push_clicked();
        if (!message.isEmpty())
            QVERIFY2(err.text().contains(message), qPrintable(err.text()));
        // Changed only after the click, because the chooser has to return the name without its
        // suffix: bare is typed, bare.pro is written.
        if (chosen == "bare")
            path += ".pro";
        if (overwritten)
            QCOMPARE(read(path), ProjectStore::templateBytes());
        else if (existing)
            QCOMPARE(read(path), QByteArray("[paths]\nPath = /kept\n"));
        else
            QVERIFY(!QFile::exists(path));
        // Answering No still puts the existing file into the field; only the refused suffix leaves
        // it empty.
        QCOMPARE(dialog->nameField()->text(), overwritten || existing ? path : QString());
    }

    // A name made of blanks counts as no name. For the undecodable file only the start of the
    // message is compared, because the reason follows on the next line.
    void newProjectOk_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty_name") << "  " << "Error: no project file given.\nCommand aborted.";
        QTest::newRow("missing_file") << "MISSING" << "Error: project file does not exists.\nCommand aborted.";
        QTest::newRow("folder_clears_field") << "DIR" << "Error: project file is not a normal file object.\nCommand aborted.";
        QTest::newRow("not_utf8") << "LATIN1" << "Error: file could not be open:\n";
        QTest::newRow("valid_loads") << "PRO" << QString();
    }
    void newProjectOk()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        if (name == "MISSING")
            name = m_dir.filePath("missing.pro");
        else if (name == "DIR")
            name = m_dir.path();
        else if (name == "LATIN1")
            name = write("latin.pro", "[paths]\nPath = \xe9t\xe9\n");
        else if (name == "PRO")
            name = samplePro();
        applicationProjectWidget widget;
        widget.pro_new_clicked();
        NewProjectDialog *dialog = widget.newProjectDialog();
        dialog->nameField()->setText(name);
        StreamCapture err(StreamCapture::Stderr);
        dialog->dialog_push_ok_clicked();
        if (message.isEmpty()) {
            // The dialog loads into the widget that opened it, but only the tree is filled and the
            // widget's own path field stays empty.
            QCOMPARE(widget.kindNames(ProjectKind::Forms), QStringList({"a.wfm", "b.wfm"}));
            QVERIFY(widget.hlay_edit->text().isEmpty());
        } else {
            QVERIFY2(err.text().contains(message), qPrintable(err.text()));
        }
        // A folder can never become a project file, so its name is removed from the field.
        if (name == m_dir.path())
            QVERIFY(dialog->nameField()->text().isEmpty());
    }

    // Saving goes to the file the store was loaded from. The path field is only text and may have
    // been changed since.
    void folderIsWrittenToTheLoadedFileNotTheTypedOne()
    {
        applicationProjectWidget widget;
        const QString pro = samplePro();
        const QString other = write("other.pro", "[other]\nx = 1\n");
        widget.hlay_edit->setText(pro);
        widget.setup_favorites(pro);
        // The folder button acts on the kind selected in the tree, so Images has to be clicked
        // first.
        widget.on_item_clicked(widget.kindItem(ProjectKind::Images)->index());
        widget.hlay_edit->setText(other);
        scriptAnswers({m_dir.path()});
        widget.path_push_clicked();
        QCOMPARE(widget.path_edit->text(), m_dir.path());
        // The folder is stored under the key image, not under the Images key that the sample has
        // in [paths].
        QVERIFY(QString::fromUtf8(read(pro)).contains("image = " + m_dir.path()));
        QCOMPARE(read(other), QByteArray("[other]\nx = 1\n"));
    }

    // No answer is scripted, because the refusal has to come before a folder is asked for.
    void folderRefusedWithoutProject()
    {
        applicationProjectWidget widget;
        widget.path_edit->setText("before");
        StreamCapture err(StreamCapture::Stderr);
        widget.path_push_clicked();
        QVERIFY(err.text().contains("You must open a Project before you can add Element's\nCommand aborted."));
        QCOMPARE(widget.path_edit->text(), QStringLiteral("before"));
    }

    // Remarks belong to one widget: they outlast a change of selection there and do not show up in
    // a second widget.
    void remarksStayWithTheirWidget()
    {
        applicationProjectWidget first;
        applicationProjectWidget second;
        first.on_item_clicked(first.kindItem(ProjectKind::Forms)->index());
        QAbstractItemModel *model = first.list_view->model();
        // Column 0 is read-only; the remark in column 1 takes edits.
        QVERIFY(!(model->flags(model->index(0, 0)) & Qt::ItemIsEditable));
        QVERIFY(model->setData(model->index(0, 1), "edited"));
        // Leaving the kind and coming back makes the widget show it again, so the edit has to come
        // from the stored rows. The model is asked for anew below, as the earlier pointer may no
        // longer be the view's model.
        first.on_item_clicked(first.topItem()->index());
        first.on_item_clicked(first.kindItem(ProjectKind::Forms)->index());
        QCOMPARE(first.list_view->model()->index(0, 1).data().toString(), QStringLiteral("edited"));
        // Row 0 of the second widget still has its starting text, so the rows are not shared.
        QCOMPARE(second.rows.data_forms.at(0).at(1).toString(), QStringLiteral("remark 1"));
    }

    void favoritesAreKeptAcrossWidgets()
    {
        const QString pro = samplePro();
        {
            // Starts before the widget is constructed, because the favourites are read, and
            // complaints made, in the constructor.
            StreamCapture err(StreamCapture::Stderr);
            applicationProjectWidget widget;
            // No favourites file yet is an empty list, not a failure.
            QVERIFY(err.text().isEmpty());
            QCOMPARE(widget.list_widget->count(), 0);
            widget.hlay_edit->setText(pro);
            widget.fav_add_clicked();
            QVERIFY(err.text().contains("Info: favorite.ini file does not exists - I will fix this."));
            // The same path again is refused, so the list stays at one entry.
            widget.fav_add_clicked();
            QVERIFY(err.text().contains("No item is already in the Favorite list.\nCommand aborted."));
            QCOMPARE(widget.list_widget->count(), 1);
        }
        // A new widget knows only what is in the file, so this entry proves that the add was
        // written.
        applicationProjectWidget later;
        QCOMPARE(later.list_widget->count(), 1);
        QCOMPARE(later.list_widget->item(0)->text(), pro);
        // Removal works on the selected entry, so one is selected first.
        later.list_widget->item(0)->setSelected(true);
        later.fav_del_clicked();
        applicationProjectWidget afterRemove;
        QCOMPARE(afterRemove.list_widget->count(), 0);
    }

    void favoritesFileThatCannotBeReadIsSaid_data()
    {
        // kind is either the word folder or the bytes of the favourites file itself.
        QTest::addColumn<QByteArray>("kind");
        QTest::newRow("folder_in_its_place") << QByteArray("folder");
        QTest::newRow("section_missing") << QByteArray("[other]\nx = 1\n");
        QTest::newRow("no_ini_text") << QByteArray("just words\n");
    }
    void favoritesFileThatCannotBeReadIsSaid()
    {
        QFETCH(QByteArray, kind);
        if (kind == "folder")
            QDir().mkpath(genv.v__app__favorites);
        else
            write("favorites.ini", kind);
        StreamCapture err(StreamCapture::Stderr);
        applicationProjectWidget widget;
        // Counted and not just searched for, so the failure has to be told exactly once.
        QCOMPARE(err.text().count("Error: something went wrong during reading the Project paths.Command aborted."), 1);
        // init removes only a file at this path; a folder left here would break the tests that
        // follow.
        QDir(genv.v__app__favorites).removeRecursively();
    }

    // Every write of the project manager onto a full disk: the old file stays
    // byte for byte, the refusal names the system's reason, the page does not
    // act as if the file held the change.
    void writesOntoAFullDiskKeepTheOldFile_data()
    {
        // The messages leave out the system's reason, which is checked separately for all rows.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing_project_not_created") << "create" << "Error: file could not be open in write mode.\n";
        QTest::newRow("kind_folder_not_written") << "folder" << "config file could not be write.";
        QTest::newRow("new_project_not_overwritten") << "overwrite" << "Error: file could not be open in write-mode:\n";
        QTest::newRow("favourite_not_added") << "favorite_add"
                                             << "Error: favorite.ini file could not be open in write mode.";
        QTest::newRow("first_favourite_not_created") << "favorite_first"
                                                     << "Error: favorite.ini file could not be open in write mode.";
        QTest::newRow("favourite_not_removed") << "favorite_remove"
                                               << "Error: favorite.ini file could not be open in write mode.";
    }
    void writesOntoAFullDiskKeepTheOldFile()
    {
        QFETCH(QString, action);
        QFETCH(QString, message);
        FullFolder folder;
        // The folder is a mounted file system of its own, and where mounting is not possible the
        // rows are skipped instead of failing.
        if (!folder.isMounted())
            QSKIP(qPrintable(folder.whyNotMounted()));
        const QString pro = folder.filePath("project.pro");
        const QByteArray oldPro = read(samplePro());
        QFile::copy(samplePro(), pro);
        // Moves the favourites onto the disk that will be full; init sets the path back before the
        // next row.
        genv.v__app__favorites = folder.filePath("favorites.ini");
        const QByteArray oldFavorites = "[dBaseFavorites]\n1: " + pro.toUtf8() + "\n";
        // The first favourite needs the file to be absent. The size check makes sure the old
        // content was complete before the disk fills up.
        if (action != "favorite_first") {
            QFile f(genv.v__app__favorites);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(oldFavorites) == oldFavorites.size());
        }
        // Constructed after the favourites file is written, so that the list holds its entry, and
        // before the disk is full.
        applicationProjectWidget widget;
        widget.hlay_edit->setText(pro);
        if (action == "folder") {
            widget.setup_favorites(pro);
            widget.on_item_clicked(widget.kindItem(ProjectKind::Images)->index());
            widget.path_edit->setText("/i");
        }
        // project.pro is already a favourite here and would be refused as a duplicate before a
        // write, so another path is added.
        if (action == "favorite_add")
            widget.hlay_edit->setText(samplePro());
        // Comes after all preparation, which needs room itself. The capture starts later still, so
        // it holds only the messages of the action.
        folder.fill();
        StreamCapture err(StreamCapture::Stderr);
        if (action == "create") {
            widget.setup_favorites(folder.filePath("new.pro"));
        } else if (action == "folder") {
            scriptAnswers({m_dir.path()});
            widget.path_push_clicked();
            // Neither the field nor the document in memory may hold the refused folder, or a later
            // save would write it after all.
            QCOMPARE(widget.path_edit->text(), QStringLiteral("/i"));
            QVERIFY(!widget.store()->document().toString().contains(m_dir.path()));
        } else if (action == "overwrite") {
            widget.pro_new_clicked();
            scriptAnswers({pro, "Yes"});
            widget.newProjectDialog()->dialog_push_clicked();
            // An overwrite that failed must not offer the file as the new project.
            QVERIFY(widget.newProjectDialog()->nameField()->text().isEmpty());
        } else if (action == "favorite_add" || action == "favorite_first") {
            const int before = widget.list_widget->count();
            widget.fav_add_clicked();
            QCOMPARE(widget.list_widget->count(), before);
        } else if (action == "favorite_remove") {
            widget.list_widget->item(0)->setSelected(true);
            widget.fav_del_clicked();
            QCOMPARE(widget.list_widget->count(), 1);
        }
        const QString shown = err.text();
        QVERIFY2(shown.contains(message), qPrintable(shown));
        QVERIFY2(shown.contains(folder.reason()), qPrintable(shown));
        QVERIFY2(!shown.contains("saved", Qt::CaseInsensitive), qPrintable(shown));
        QCOMPARE(read(pro), oldPro);
        if (action == "favorite_first") {
            QVERIFY(!QFile::exists(genv.v__app__favorites));
            // The exact listing also shows that no half-written or temporary file stays behind,
            // and in the create row that new.pro is absent.
            QCOMPARE(folder.entries(), QStringList{"project.pro"});
        } else {
            QCOMPARE(read(genv.v__app__favorites), oldFavorites);
            QCOMPARE(folder.entries(), QStringList({"favorites.ini", "project.pro"}));
        }
    }

    // buildProjectManager leaves only a placeholder named after the key. The first
    // projectManagerOf call builds the manager inside it, and the second returns the same one.
    void builtOnABareTabWhenFirstShown()
    {
        QWidget tab;
        buildProjectManager(&tab, "pascal");
        QVERIFY(!tab.findChild<applicationProjectWidget *>());
        applicationProjectWidget *manager = projectManagerOf(&tab);
        QVERIFY(manager);
        QCOMPARE(tab.findChild<QWidget *>("pascal")->isAncestorOf(manager), true);
        QCOMPARE(projectManagerOf(&tab), manager);
    }

    void contextMenuListsTheEntries()
    {
        applicationProjectWidget widget;
        // An item has a rectangle only once the tree is laid out, so the widget gets a size and is
        // shown before the position is taken.
        widget.resize(900, 600);
        widget.show();
        const QRect rect = widget.tree_view->visualRect(widget.kindItem(ProjectKind::Forms)->index());
        // The caller owns the menu, and the pointer deletes it together with its buttons.
        const std::unique_ptr<QMenu> menu = widget.context_menu(rect.center());
        QStringList texts;
        // The entries are push buttons inside the menu, so they are collected as child widgets, in
        // the order they were added.
        for (QPushButton *b : menu->findChildren<QPushButton *>())
            texts << b->text();
        QCOMPARE(texts.size(), 15);
        QCOMPARE(texts.first(), QStringLiteral("Run"));
        QCOMPARE(texts.last(), QStringLiteral("Clear Items"));
    }
};

KESTROM_QTEST_MAIN(ProjectManagerTest)
#include "projectmanager_test.moc"
