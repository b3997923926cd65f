// The console screen: cell writes, clipping, escaping and the batch print.
#include <widgets/dosconsole.h>
#include <support/streamcapture.h>
#include <widgets/dosconsolewindow.h>

#include <QCoreApplication>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// One gotoxy and the print_line after it. Column comes first and both count from 1, so (1, 1) is
// the top left cell.
struct Write
{
    int x, y;
    QString text;
};

struct ScreenCase
{
    const char *name;
    std::vector<Write> writes;
    // Expected (row index, row text) pairs; every other row stays empty.
    std::vector<std::pair<int, QString>> rows;
};

void PrintTo(const ScreenCase &c, std::ostream *os) { *os << c.name; }

class ConsoleScreen : public ::testing::TestWithParam<ScreenCase>
{
};

// Compares the whole screen, not just the rows written, so text that lands in a wrong row fails
// the case too.
TEST_P(ConsoleScreen, RowsShowWhatWasWritten)
{
    DOSConsoleWindow w;
    for (const Write &wr : GetParam().writes) {
        w.gotoxy(wr.x, wr.y);
        w.print_line(wr.text);
    }
    QStringList expected;
    // A row without text is expected as an empty string, not as 80 blanks: screenLines leaves out
    // the blanks after the last character but keeps those before the first.
    for (int r = 0; r < 25; ++r)
        expected << QString();
    for (const auto &[row, text] : GetParam().rows)
        expected[row] = text;
    EXPECT_EQ(w.screenLines(), expected);
}

// 78 blanks put X and Y in columns 79 and 80, the last two of the row.
const QString k79 = QString(78, QLatin1Char(' ')) + QStringLiteral("XY");

// The row index in the expectation counts from 0, so y = 10 is index 9. A start outside the screen
// drops the whole text: from column 0 not even the letters that would reach column 1 appear. Row 0
// would be index -1, which must not come out as the last row.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConsoleScreen,
    ::testing::Values(
        ScreenCase{"first_cells", {{1, 1, "AB"}}, {{0, "AB"}}},
        ScreenCase{"second_print_overwrites_same_cells", {{1, 1, "AB"}, {1, 1, "C"}}, {{0, "CB"}}},
        ScreenCase{"x_is_column_y_is_row", {{5, 10, "Hi"}}, {{9, "    Hi"}}},
        ScreenCase{"cut_at_column_80", {{79, 3, "XYZ"}}, {{2, k79}}},
        ScreenCase{"row_beyond_25_writes_nothing", {{1, 26, "lost"}}, {}},
        ScreenCase{"row_0_does_not_wrap_to_last_row", {{1, 0, "lost"}}, {}},
        ScreenCase{"column_0_does_not_wrap", {{0, 1, "lost"}}, {}},
        ScreenCase{"column_81_writes_nothing", {{81, 1, "lost"}}, {}},
        ScreenCase{"markup_is_text", {{1, 1, "<b>&\""}}, {{0, "<b>&\""}}},
        ScreenCase{"last_cell", {{80, 25, "Z"}}, {{24, QString(79, QLatin1Char(' ')) + "Z"}}}),
    [](const auto &info) { return std::string(info.param.name); });

// Each cell has its own span, even beside a cell of the same colours. The fifth was never written
// and shows the default pair with a non-breaking space.
TEST(ConsoleWindow, HtmlEscapesCellsAndKeepsColours)
{
    DOSConsoleWindow w;
    w.setcolor(QStringLiteral("#FFFFFF"), QStringLiteral("#00008B"));
    w.gotoxy(1, 1);
    w.print_line(QStringLiteral("<b>&"));
    const QString html = w.screenHtml();
    EXPECT_TRUE(html.startsWith(QStringLiteral(
        "<span style=\"color:#FFFFFF;background-color:#00008B;\">&lt;</span>"
        "<span style=\"color:#FFFFFF;background-color:#00008B;\">b</span>"
        "<span style=\"color:#FFFFFF;background-color:#00008B;\">&gt;</span>"
        "<span style=\"color:#FFFFFF;background-color:#00008B;\">&amp;</span>"
        "<span style=\"color:#ff0000;background-color:#000000;\">&nbsp;</span>")))
        << html.left(400).toStdString();
    // 80 columns by 25 rows give 2000 spans; the last row ends in a line break as well.
    EXPECT_EQ(html.count(QStringLiteral("<span")), 80 * 25);
    EXPECT_EQ(html.count(QStringLiteral("<br>")), 25);
    // Draws at once, without a turn of the event loop, so the widget's text can be read on the
    // next line.
    w.flushRedraw();
    EXPECT_TRUE(w.toPlainText().startsWith(QStringLiteral("<b>&")));
}

TEST(ConsoleWindow, SetcolorReturnsPairAndColoursLaterCells)
{
    DOSConsoleWindow w;
    EXPECT_EQ(w.setcolor(QStringLiteral("#00FF00"), QStringLiteral("#000000")), QStringLiteral("#00FF00:#000000"));
    w.gotoxy(2, 1);
    w.print_line(QStringLiteral("x"));
    // colors is indexed by row, then column, both from 0: gotoxy(2, 1) is [0][1].
    EXPECT_EQ(w.colors[0][1], QStringLiteral("#00FF00:#000000"));
    EXPECT_EQ(w.colors[0][0], QStringLiteral("#ff0000:#000000"));
}

TEST(ConsoleWindow, RedrawIsDeferredToTheEventLoop)
{
    DOSConsoleWindow w;
    w.gotoxy(1, 1);
    // print_line does not move the write position, so all 100 digits go to the same cell and the
    // last one, 99 % 10 = 9, remains.
    for (int i = 0; i < 100; ++i)
        w.print_line(QString::number(i % 10));
    // Nothing drawn yet: the rebuild waits for the event loop.
    EXPECT_TRUE(w.toPlainText().trimmed().isEmpty());
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.toPlainText().startsWith(QStringLiteral("9")));
}

// No events are processed here, so show itself has to draw what is waiting.
TEST(ConsoleWindow, ShowingDrawsPendingWrites)
{
    DOSConsoleWindow w;
    w.gotoxy(3, 2);
    w.print_line(QStringLiteral("shown"));
    w.show();
    EXPECT_TRUE(w.toPlainText().contains(QStringLiteral("shown")));
}

// Equal minimum and maximum sizes make the window fixed. With a character of 10 by 20 pixels it
// would be 950 by 655.
TEST(ConsoleWindow, FixedSizeFromFontMetrics)
{
    DOSConsoleWindow w;
    const QSize a = w.get_char_dimensions(QStringLiteral("A"));
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    EXPECT_EQ(w.width(), 96 * a.width() - 10);
    EXPECT_EQ(w.height(), 33 * a.height() - 5);
}

// 25 rows and two frame lines make 27. The opening line takes index 0, so the index of a row
// equals its y.
TEST(Console, BatchLinesOfADrawnScreen)
{
    DOSConsole c;
    c.win->gotoxy(2, 2);
    c.win->print_line(QStringLiteral("Hello"));
    const QStringList lines = c.batchLines();
    ASSERT_EQ(lines.size(), 27);
    EXPECT_EQ(lines.first(), QStringLiteral("--- console ---"));
    EXPECT_EQ(lines.at(1), QString());
    EXPECT_EQ(lines.at(2), QStringLiteral(" Hello"));
    EXPECT_EQ(lines.last(), QStringLiteral("--- end console ---"));
}

// Appended text replaces the cell screen in the output: just its own lines are printed, not 25
// rows. The waiter runs inside exec_ before the printing, so what it appends is still included.
TEST(Console, BatchLinesOfATextAreaAndWaiterRunsFirst)
{
    DOSConsole c;
    c.setBatchWaiter([&c]() { c.win->append(QStringLiteral("compiled.")); });
    c.win->append(QStringLiteral("start"));
    StreamCapture capturedOut(StreamCapture::Stdout);
    EXPECT_EQ(c.exec_(), QDialog::Accepted);
    const std::string out = capturedOut.finish().toStdString();
    EXPECT_EQ(out, "--- console ---\nstart\ncompiled.\n--- end console ---\n");
}

} // namespace
