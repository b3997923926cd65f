#pragma once
// DOSConsoleWindow: a text-mode screen of 80 columns and 25 rows drawn as
// coloured HTML into a text edit. Generated programs address it through
// gotoxy, setcolor and print_line; other users treat it as an ordinary text
// edit and append lines. Positions outside the screen write nothing; text
// past the last column is cut. The HTML is rebuilt at most once per turn of
// the event loop (or when the widget is shown), however often it is written.
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTextEdit>
#include <QVector>

class DOSConsoleWindow : public QTextEdit
{
    Q_OBJECT
public:
    explicit DOSConsoleWindow(QWidget *parent = nullptr);

    const int cols = 80;
    const int rows = 25;
    int current_x = 0;
    int current_y = 0;
    QString fg_color = QStringLiteral("#FF0000");
    QString bg_color = QStringLiteral("#000000");
    // Cell text as drawn (HTML: a blank is "&nbsp;") and "fg:bg" per cell.
    QVector<QStringList> buffer;
    QVector<QStringList> colors;

    void gotoxy(int x, int y);
    QString setcolor(const QString &foreground, const QString &background);
    void print_line(const QString &text);

    // Width (advance) and height of the character in the widget's font.
    QSize get_char_dimensions(const QString &character) const;

    // True once print_line has been used: the screen is the cell grid.
    bool gridUsed() const { return m_gridUsed; }
    // What the screen shows as plain text: the 25 rows of the grid (blank
    // cells as blanks, trailing blanks removed) when it was drawn into,
    // otherwise the widget's own text lines.
    QStringList screenLines() const;
    // The screen's HTML, one span per cell and "<br>" after each row.
    QString screenHtml() const;
    // Draws pending changes now instead of at the next event-loop turn.
    void flushRedraw();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void scheduleRedraw();

    bool m_gridUsed = false;
    bool m_dirty = false;
    bool m_redrawQueued = false;
};
