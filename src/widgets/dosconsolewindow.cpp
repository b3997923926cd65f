/*
 * Keeps a grid of character cells and their colours in memory and turns it into HTML for the text
 * edit. print_line() writes cells at the position and in the colours set beforehand and asks for a
 * redraw; a timer or showEvent() later hands the whole grid to setHtml(). The two grids are
 * indexed together and must keep the same shape. A redraw replaces text appended directly to the
 * widget, so the two ways of writing do not mix.
 */
#include "dosconsolewindow.h"

#include <startup/output.h>

#include <QFontMetrics>
#include <QTimer>

namespace {
const QString kBlankCell = QStringLiteral("&nbsp;");

// One cell's HTML. Program text is data, never markup: "<b>&" must show as
// those three characters. Control characters would break the cell grid.
QString cellHtml(char32_t c)
{
    switch (c) {
    case U' ': return kBlankCell;
    case U'<': return QStringLiteral("&lt;");
    case U'>': return QStringLiteral("&gt;");
    case U'&': return QStringLiteral("&amp;");
    case U'"': return QStringLiteral("&quot;");
    default: break;
    }
    // A newline or tab also becomes one blank cell, so it never moves the text to another row.
    if (c < 0x20 || c == 0x7f)
        return kBlankCell;
    return QString::fromUcs4(&c, 1);
}

// Reverses cellHtml() for the plain-text view. Control characters were stored as blanks and come
// back as spaces.
QString cellText(const QString &html)
{
    if (html == kBlankCell)
        return QStringLiteral(" ");
    if (html.size() > 1 && html.startsWith(QLatin1Char('&'))) {
        if (html == QLatin1String("&lt;")) return QStringLiteral("<");
        if (html == QLatin1String("&gt;")) return QStringLiteral(">");
        if (html == QLatin1String("&amp;")) return QStringLiteral("&");
        if (html == QLatin1String("&quot;")) return QStringLiteral("\"");
    }
    return html;
}
} // namespace

DOSConsoleWindow::DOSConsoleWindow(QWidget *parent)
    : QTextEdit(parent)
{
    setReadOnly(false);
    setStyleSheet(QStringLiteral("background: black; font-family: 'Courier New'; font-size: 10pt; color: gray;"));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The style sheet's font must be in effect before it is measured.
    ensurePolished();
    const QSize a = get_char_dimensions(QStringLiteral("A"));
    setFixedSize(96 * a.width() - 10, 33 * a.height() - 5);

    // Each row gets all its 80 entries here, so later code can index a position in range without
    // growing the lists.
    buffer.fill(QStringList(), rows);
    colors.fill(QStringList(), rows);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            buffer[r] << kBlankCell;
            colors[r] << QStringLiteral("#ff0000:#000000");
        }
    }
}

QSize DOSConsoleWindow::get_char_dimensions(const QString &character) const
{
    const QFontMetrics fm(font());
    return QSize(fm.horizontalAdvance(character), fm.height());
}

void DOSConsoleWindow::gotoxy(int x, int y)
{
    // Callers count from 1 and the grid from 0: gotoxy(1, 1) means cell (0, 0). The range is
    // checked later, in print_line().
    current_x = x - 1;
    current_y = y - 1;
}

QString DOSConsoleWindow::setcolor(const QString &foreground, const QString &background)
{
    fg_color = foreground;
    bg_color = background;
    return fg_color + QLatin1Char(':') + bg_color;
}

void DOSConsoleWindow::print_line(const QString &text)
{
    // Set before the range check, so even a rejected position switches screenLines() from the
    // widget's text to the grid.
    m_gridUsed = true;
    // Left of or above the screen is as much outside as below it: never wrap.
    if (current_y < 0 || current_y >= rows || current_x < 0 || current_x >= cols) {
        printLine(QStringLiteral("print_line: position (%1, %2) is outside the screen.")
                      .arg(current_x + 1)
                      .arg(current_y + 1));
        scheduleRedraw();
        return;
    }
    const QString cellColor = fg_color + QLatin1Char(':') + bg_color;
    QStringList &row = buffer[current_y];
    QStringList &rowColors = colors[current_y];
    int col = current_x;
    // Each code point takes one cell. From gotoxy(79, 1), "abc" fills the last two columns and
    // drops the "c". The current position stays put, so a second call without gotoxy() overwrites
    // the first.
    for (char32_t c : text.toUcs4()) {
        if (col >= cols)
            break;
        row[col] = cellHtml(c);
        rowColors[col] = cellColor;
        ++col;
    }
    scheduleRedraw();
}

QString DOSConsoleWindow::screenHtml() const
{
    QString html;
    html.reserve(rows * cols * 64);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const QString &cc = colors[r][c];
            // Splits at the first colon, so a foreground must not contain one: "#FF0000:#000000"
            // splits at index 7.
            const int sep = cc.indexOf(QLatin1Char(':'));
            html += QStringLiteral("<span style=\"color:");
            html += QStringView(cc).left(sep);
            html += QStringLiteral(";background-color:");
            html += QStringView(cc).mid(sep + 1);
            html += QStringLiteral(";\">");
            html += buffer[r][c];
            html += QStringLiteral("</span>");
        }
        html += QStringLiteral("<br>");
    }
    return html;
}

QStringList DOSConsoleWindow::screenLines() const
{
    if (!m_gridUsed) {
        const QString text = toPlainText();
        return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    }
    QStringList lines;
    for (int r = 0; r < rows; ++r) {
        QString line;
        for (int c = 0; c < cols; ++c)
            line += cellText(buffer[r][c]);
        // Only the end is trimmed, so leading blanks keep the columns aligned and a blank row
        // still yields an empty line.
        int end = line.size();
        while (end > 0 && line.at(end - 1) == QLatin1Char(' '))
            --end;
        lines << line.left(end);
    }
    return lines;
}

void DOSConsoleWindow::scheduleRedraw()
{
    m_dirty = true;
    if (m_redrawQueued)
        return;
    m_redrawQueued = true;
    // Nothing can see the screen until control returns to the event loop, so
    // a burst of writes costs one rebuild.
    QTimer::singleShot(0, this, [this]() {
        m_redrawQueued = false;
        flushRedraw();
    });
}

void DOSConsoleWindow::flushRedraw()
{
    // showEvent() may have drawn before the queued timer fires; the timer then finds nothing dirty
    // and skips the rebuild.
    if (!m_dirty)
        return;
    m_dirty = false;
    setHtml(screenHtml());
}

void DOSConsoleWindow::showEvent(QShowEvent *event)
{
    flushRedraw();
    QTextEdit::showEvent(event);
}
