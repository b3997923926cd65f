/*
 * Reads the environment on first use into one static State, which isBatch() and nextAnswer()
 * share. reload() merely clears the loaded flag; the fresh read and the return to the first answer
 * happen at the next state() call.
 */
#include "batchseam.h"

#include "output.h"

#include <QStringList>

#include <cstdlib>

namespace seam {
namespace {
struct State
{
    bool loaded = false;
    bool batch = false;
    QStringList answers;
    int next = 0;
};

State &state()
{
    static State s;
    if (!s.loaded) {
        s.loaded = true;
        const char *b = std::getenv("KESTROM_BATCH");
        const char *display = std::getenv("DISPLAY");
        const char *wayland = std::getenv("WAYLAND_DISPLAY");
        const char *qpa = std::getenv("QT_QPA_PLATFORM");
        // A variable that is set but empty counts as unset.
        const bool noScreen = !(display && *display) && !(wayland && *wayland) && !(qpa && *qpa);
        // Without any screen a real modal dialog can never be answered.
        s.batch = (b && QByteArray(b) == "1") || noScreen;
        const char *a = std::getenv("KESTROM_ANSWERS");
        // Empty parts are kept: "Ok||No" gives "Ok", "" and "No", so the second dialog is
        // cancelled. An empty variable gives no answers, not one empty answer.
        s.answers = (a && *a) ? QString::fromUtf8(a).split(QLatin1Char('|')) : QStringList();
        s.next = 0;
    }
    return s;
}
} // namespace

bool isBatch()
{
    return state().batch;
}

void announce(const QString &title, const QString &text)
{
    printErrLine(QLatin1Char('[') + title + QLatin1Char(']'));
    printErrLine(text);
}

std::optional<QString> nextAnswer()
{
    State &s = state();
    if (s.next >= s.answers.size())
        return std::nullopt;
    return s.answers.at(s.next++);
}

void reload()
{
    state().loaded = false;
}

} // namespace seam
