// The language table: every place that needs a language fact reads its row,
// so the extensions "--gui" opens, the open dialogs' filters, the translator
// and the highlighter cannot disagree.
#include <support/widgettestsupport.h>

#include <editors/languages.h>
#include <editors/sourcecodeeditorbase.h>
#include <editors/sourcerun.h>
#include <translators/interpreterbase.h>
#include <widgets/pagetable.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// Pairs an extension, written without its dot, with the key of the language that should open it.
struct ExtensionCase
{
    const char *extension;
    const char *key; // empty: not opened from the command line
};

void PrintTo(const ExtensionCase &c, std::ostream *os)
{
    *os << '.' << c.extension;
}

class LanguageByExtension : public testing::TestWithParam<ExtensionCase>
{
};

} // namespace

TEST(LanguageTable, EverySourceExtensionBelongsToOneLanguage)
{
    // Collects the extensions across all rows, so a second claim is caught whether it comes from
    // the same language or another one.
    QStringList seen;
    for (const Language &l : languages()) {
        for (const QString &e : l.extensions()) {
            EXPECT_FALSE(seen.contains(e)) << e.toStdString() << " is claimed twice";
            seen << e;
            // ASSERT instead of EXPECT, because the next line dereferences the pointer.
            ASSERT_TRUE(languageForExtension(e)) << e.toStdString();
            EXPECT_EQ(languageForExtension(e)->key, l.key) << e.toStdString();
        }
    }
}

TEST_P(LanguageByExtension, OpensOnItsPage)
{
    // The lookup gives null for an extension no language claims. That becomes a null QString,
    // which compares equal to the empty key of the table. The "PRG" row shows that case is
    // ignored.
    const Language *l = languageForExtension(QString::fromLatin1(GetParam().extension));
    EXPECT_EQ(l ? l->key : QString(), QString::fromLatin1(GetParam().key));
}

// The dialogs offered these sources while the command line refused them;
// tables, queries, include files and plain text are not a language's sources.
INSTANTIATE_TEST_SUITE_P(Extensions, LanguageByExtension,
                         testing::Values(ExtensionCase{"hpp", "isoc"}, ExtensionCase{"cc", "isoc"},
                                         ExtensionCase{"hh", "isoc"}, ExtensionCase{"pp", "pascal"},
                                         ExtensionCase{"pyw", "python"}, ExtensionCase{"el", "lisp"},
                                         ExtensionCase{"PRG", "dbase"}, ExtensionCase{"js", "javascript"},
                                         ExtensionCase{"db", ""}, ExtensionCase{"dbf", ""},
                                         ExtensionCase{"inc", ""}, ExtensionCase{"txt", ""},
                                         ExtensionCase{"html", ""}, ExtensionCase{"mo", ""}),
                         [](const testing::TestParamInfo<ExtensionCase> &info) {
                             // Builds names such as "PRG_opens" and "txt_not_opened". An extension
                             // like "h++" could not be added as a row without changing this, since
                             // googletest does not accept "+" in a name.
                             return std::string(info.param.extension) + (*info.param.key ? "_opens" : "_not_opened");
                         });

TEST(LanguageTable, OpenDialogsOfferTheRowsFiltersThenTextAndAllFiles)
{
    installTestCatalogue({});
    for (const Language &l : languages()) {
        const QStringList filters = editorFileFilters(l.key);
        // A language without filters of its own is offered all files and no text filter.
        if (l.filters.isEmpty()) {
            EXPECT_EQ(filters, QStringList{"All Files (*)"}) << l.key.toStdString();
            continue;
        }
        // The two extra entries are the text and all-files filters. The size is asserted first
        // because the loop below indexes filters by the row's positions.
        ASSERT_EQ(filters.size(), l.filters.size() + 2) << l.key.toStdString();
        // Checks the pattern list in parentheses and its position, but not the description before
        // it, so descriptions can be reworded freely.
        for (int i = 0; i < l.filters.size(); ++i)
            EXPECT_TRUE(filters.at(i).endsWith(QLatin1Char('(') + l.filters.at(i).patterns.join(QLatin1Char(' '))
                                               + QLatin1Char(')')))
                << filters.at(i).toStdString();
        EXPECT_EQ(filters.mid(filters.size() - 2), (QStringList{"Text Files (*.txt *.md)", "All Files (*)"}));
        // Every pattern --gui opens is one the dialog offers.
        for (const QString &e : l.extensions())
            EXPECT_TRUE(filters.join(QLatin1Char(' ')).contains(QStringLiteral("*.") + e)) << e.toStdString();
    }
    // Index 1 is the second filter of the row, so this also fixes the order of the C filters.
    EXPECT_EQ(editorFileFilters(QStringLiteral("isoc")).at(1), QStringLiteral("C++ Header Files (*.h *.hh *.hpp *.h++)"));
    EXPECT_EQ(editorFileFilters(QStringLiteral("setup")), QStringList{"All Files (*)"});
}

TEST(LanguageTable, TranslatorAndHighlighterComeFromTheRow)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("empty.src"));
    // Creates the empty file and closes it again when the temporary QFile is destroyed at the end
    // of the statement.
    QFile(path).open(QIODevice::WriteOnly);
    for (const Language &l : languages()) {
        // Compares presence, not type: a translator must come back exactly when the row names one.
        // The highlighter check below works the same way.
        EXPECT_EQ(makeTranslator(l.key, path) != nullptr, l.translator != nullptr) << l.key.toStdString();
        QTextDocument document;
        // Declared after the document, so it is destroyed first and does not outlive the document
        // it was made for.
        std::unique_ptr<SourceCodeEditorBase> highlighter(createHighlighter(l.key, &document));
        EXPECT_EQ(highlighter != nullptr, l.highlighter != nullptr) << l.key.toStdString();
        // A translation pane's type is the page key with a suffix: no highlighter.
        QTextDocument pane;
        // The lookup must take the whole key: "dbase.pas" is not "dbase", even though it begins
        // with it.
        EXPECT_EQ(createHighlighter(l.key + QStringLiteral(".pas"), &pane), nullptr);
    }
    EXPECT_EQ(makeTranslator(QStringLiteral("setup"), path), nullptr);
}

TEST(LanguageTable, LanguagePagesSitAtTheirModeInSideBarOrder)
{
    // Language pages follow Help without gaps: the first must be Help + 1, the next Help + 2. Rows
    // without a page are skipped and use up no number.
    int previous = page::Help;
    for (const Language &l : languages()) {
        if (!l.languagePage)
            continue;
        EXPECT_EQ(l.page, previous + 1) << l.key.toStdString();
        EXPECT_EQ(l.tabKeys.size() >= 3, true) << l.key.toStdString();
        EXPECT_TRUE(l.picture) << l.key.toStdString();
        previous = l.page;
    }
}

TEST(PageTableDeathTest, ARowOutOfModeOrderStopsTheProgram)
{
    PageTable table(3);
    table[0].mode = 0;
    table[1].mode = 2;
    table[1].label = "second";
    table[2].mode = 1;
    // EXPECT_DEATH runs the call in a child process, so this test goes on afterwards. Row 0 is in
    // order, so row 1 is the first mismatch, and the message must name its index, label and mode.
    EXPECT_DEATH(checkPageModes(table), "row 1 \\(second\\) has mode 2");
    table[1].mode = 1;
    table[2].mode = 2;
    // With the modes at 0, 1, 2 the same call has to return, here in the test process itself.
    checkPageModes(table);
}
