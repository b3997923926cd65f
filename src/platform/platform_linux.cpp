// Linux stand-ins for the Windows services of platform.h.
#include "platform.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace platform {

// Asks the kernel for the target of the link /proc/self/exe. The error_code overload keeps a
// failure from throwing; the caller then gets an empty string.
std::string executablePath()
{
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
}

bool hasForegroundWindow()
{
    // No window manager query without a toolkit here; a reachable display is
    // the closest honest answer to "the user looks at a window".
    const char *d = std::getenv("DISPLAY");
    const char *w = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as absent, the same test that displayReachable() and
    // windowsCanBeTranslucent() apply.
    return (d && *d) || (w && *w);
}

AppIdResult setAppUserModelId(const std::string &)
{
    // The desktop file name plays this role; the application object sets it.
    return AppIdResult::Ok;
}

void nativeMessageBox(const std::string &title, const std::string &text)
{
    // Without a toolkit window the terminal is the native surface.
    std::fprintf(stderr, "[%s]\n%s\n", title.c_str(), text.c_str());
    // Pushes the text out at once, so it is not held back if stderr has been given a buffer.
    std::fflush(stderr);
}

bool nativeMessageBoxIsWindow()
{
    return false;
}

bool openWithSystem(const std::string &pathOrUrl, std::string *why)
{
    const auto fail = [why](const std::string &reason) {
        if (why)
            *why = reason;
        return false;
    };
    // The grandchild runs the opener, detached from this process; a pipe
    // closed on exec tells whether it started, and why not.
    int report[2];
    // O_CLOEXEC closes the write end when execlp succeeds. The parent then reads end of file,
    // which means success, while an errno arriving in the pipe means failure.
    if (pipe2(report, O_CLOEXEC) != 0)
        return fail(std::string("pipe: ") + std::strerror(errno));
    const pid_t pid = fork();
    if (pid < 0) {
        const int err = errno;
        close(report[0]);
        close(report[1]);
        return fail(std::string("fork: ") + std::strerror(err));
    }
    if (pid == 0) {
        close(report[0]);
        // A session of its own detaches the opener from the terminal, so a Ctrl+C there does not
        // reach it.
        setsid();
        // The second fork lets the middle process end at once. The parent can reap it without
        // waiting for the opener, and the orphaned grandchild leaves no zombie behind here.
        const pid_t grandchild = fork();
        if (grandchild != 0) {
            if (grandchild < 0) {
                const int err = errno;
                (void)!write(report[1], &err, sizeof err);
            }
            // _exit rather than exit: the copy of the parent's stdio buffers and exit handlers
            // must not run a second time in the child.
            _exit(0);
        }
        // Argument vector, no shell: the path is never parsed as a command.
        execlp("xdg-open", "xdg-open", pathOrUrl.c_str(), static_cast<char *>(nullptr));
        const int err = errno;
        (void)!write(report[1], &err, sizeof err);
        _exit(127);
    }
    // The parent must drop its own write end before reading, otherwise the read below would never
    // see end of file.
    close(report[1]);
    int status = 0;
    // Reaps the middle process, trying again when a signal cuts the wait short.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    int err = 0;
    ssize_t n;
    // Blocks until the opener has been executed or an errno was written: 0 bytes on success,
    // sizeof err bytes when the second fork or the exec failed.
    while ((n = read(report[0], &err, sizeof err)) < 0 && errno == EINTR) {
    }
    close(report[0]);
    if (n == static_cast<ssize_t>(sizeof err))
        return fail(std::string("xdg-open could not be started: ") + std::strerror(err));
    return true;
}

bool displayReachable()
{
    const char *wayland = std::getenv("WAYLAND_DISPLAY");
    // Wayland is tried first, by looking for its socket file. The name "wayland-0" with the
    // runtime directory /run/user/1000 gives /run/user/1000/wayland-0, while an absolute name is
    // taken as it is. If the file is missing, the X display still gets its chance.
    if (wayland && *wayland) {
        const char *runtime = std::getenv("XDG_RUNTIME_DIR");
        const std::string socket =
            wayland[0] == '/' ? std::string(wayland) : std::string(runtime ? runtime : "") + "/" + wayland;
        if (access(socket.c_str(), F_OK) == 0)
            return true;
    }
    const char *display = std::getenv("DISPLAY");
    if (!(display && *display))
        return false;
    // xcb_connect returns an object even when it fails, so the error has to be queried and the
    // object is released in both cases.
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    const bool ok = !xcb_connection_has_error(c);
    xcb_disconnect(c);
    return ok;
}

bool windowsCanBeTranslucent()
{
    // Worked out on the first call and kept for the life of the process; a compositing manager
    // that starts or stops later does not change the answer.
    static const bool answer = [] {
        const char *wayland = std::getenv("WAYLAND_DISPLAY");
        const char *display = std::getenv("DISPLAY");
        if ((wayland && *wayland) || !(display && *display))
            return true;
        // A compositing manager owns the selection _NET_WM_CM_S<screen>.
        int screen = 0;
        // Fills in the default screen number of the display, which becomes part of the selection
        // name: screen 0 gives _NET_WM_CM_S0.
        xcb_connection_t *c = xcb_connect(nullptr, &screen);
        if (xcb_connection_has_error(c)) {
            xcb_disconnect(c);
            return true;
        }
        const std::string name = "_NET_WM_CM_S" + std::to_string(screen);
        xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, static_cast<uint16_t>(name.size()), name.c_str()), nullptr);
        bool owned = false;
        if (atom) {
            xcb_get_selection_owner_reply_t *owner =
                xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom->atom), nullptr);
            owned = owner && owner->owner != XCB_NONE;
            // xcb hands replies over as malloc'ed memory that the caller frees; free accepts the
            // null of a failed request.
            std::free(owner);
            std::free(atom);
        }
        xcb_disconnect(c);
        return owned;
    }();
    return answer;
}

std::vector<std::string> driveRoots()
{
    static const std::set<std::string> pseudo = {
        "proc", "sysfs", "devtmpfs", "devpts", "tmpfs", "cgroup", "cgroup2", "securityfs",
        "pstore", "debugfs", "tracefs", "mqueue", "hugetlbfs", "configfs", "fusectl",
        "bpf", "autofs", "binfmt_misc", "overlay", "nsfs", "rpc_pipefs"};
    std::vector<std::string> roots;
    std::ifstream mounts("/proc/mounts");
    std::string line;
    while (std::getline(mounts, line)) {
        std::istringstream in(line);
        std::string dev, dir, type;
        in >> dev >> dir >> type;
        // The root is kept whatever its type, because in a container "/" is often an overlay,
        // which the set would otherwise drop.
        if (dir == "/" || !pseudo.count(type))
            roots.push_back(dir);
    }
    if (roots.empty())
        roots.push_back("/");
    return roots;
}

std::int64_t freeSpace(const std::string &path)
{
    struct statvfs st {};
    if (statvfs(path.c_str(), &st) != 0)
        return -1;
    // f_bavail counts the blocks open to unprivileged users in units of f_frsize: 1000 blocks of
    // 4096 bytes give 4096000. Both are widened first so that the product is computed in 64 bits.
    return static_cast<std::int64_t>(st.f_bavail) * static_cast<std::int64_t>(st.f_frsize);
}

std::string helpCompilerName()
{
    return "chmcmd";
}

std::string helpToolDownloadUrl()
{
    if (const char *configured = std::getenv("KESTROM_HELPTOOL_URL"); configured && *configured)
        return configured;
    return "https://wiki.freepascal.org/htmlhelp_compiler";
}

namespace {

// The first number after `key` in a file of "key value" lines; -1 when absent.
std::int64_t numberAfter(const char *file, const std::string &key)
{
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        // The key has to start the line. strtoll then skips the blanks and stops at the unit, so
        // "VmSize:   2048 kB" gives 2048.
        if (line.compare(0, key.size(), key) == 0)
            return std::strtoll(line.c_str() + key.size(), nullptr, 10);
    }
    return -1;
}

std::int64_t numberIn(const std::string &file)
{
    std::ifstream in(file);
    std::string word;
    // Both an unreadable file and the word "max", which cgroup v2 writes for no limit, become -1.
    if (!(in >> word) || word == "max")
        return -1;
    return std::strtoll(word.c_str(), nullptr, 10);
}

// What the cgroup (v2) of this process may still take; -1 without a limit.
std::int64_t cgroupRoom()
{
    std::ifstream in("/proc/self/cgroup");
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, 3, "0::") != 0)
            continue;
        // The v2 entry reads "0::" and then the group's path, so "0::/app" leads to
        // /sys/fs/cgroup/app.
        const std::string dir = "/sys/fs/cgroup" + line.substr(3);
        const std::int64_t max = numberIn(dir + "/memory.max");
        const std::int64_t used = numberIn(dir + "/memory.current");
        if (max < 0 || used < 0)
            return -1;
        // Usage can stand above a limit that was lowered later; the result is then 0, since a
        // negative value would read as unknown.
        return std::max<std::int64_t>(0, max - used);
    }
    return -1;
}

// volatile sig_atomic_t is the type that a signal handler may portably write while the main
// program reads it.
volatile std::sig_atomic_t g_interrupted = 0;
struct sigaction g_previousInterrupt {};
bool g_catching = false;

extern "C" void recordInterrupt(int)
{
    g_interrupted = 1;
}

} // namespace

std::int64_t availableMemory()
{
    std::int64_t room = -1;
    // Keeps the smallest known value and skips negative ones, so an unknown source never hides a
    // known one. Inputs -1, 800 and 300 leave 300; if all are unknown, room stays -1.
    const auto least = [&room](std::int64_t bytes) {
        if (bytes >= 0)
            room = room < 0 ? bytes : std::min(room, bytes);
    };
    const std::int64_t kb = numberAfter("/proc/meminfo", "MemAvailable:");
    least(kb < 0 ? -1 : kb * 1024);
    struct rlimit limit {};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        const std::int64_t usedKb = numberAfter("/proc/self/status", "VmSize:");
        // The limit covers address space, so the current VmSize is subtracted from it, with 0 as
        // the floor.
        if (usedKb >= 0)
            least(std::max<std::int64_t>(0, std::int64_t(limit.rlim_cur) - usedKb * 1024));
    }
    least(cgroupRoom());
    return room;
}

std::int64_t processCpuMs(std::int64_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    if (!std::getline(in, stat))
        return -1;
    // The name in parentheses may hold blanks; the fields follow its end.
    const size_t close = stat.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    std::int64_t ticks = 0;
    // utime and stime are fields 14 and 15; the rest starts at field 3.
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i >= 14)
            ticks += std::strtoll(field.c_str(), nullptr, 10);
    }
    const long perSecond = sysconf(_SC_CLK_TCK);
    // Multiplying before dividing keeps the fractions of a second: 250 ticks at 100 per second
    // give 2500 ms.
    return perSecond > 0 ? ticks * 1000 / perSecond : -1;
}

void catchInterrupts(bool on)
{
    // A repeated call with the same value does nothing. Without this check a second "on" would
    // store recordInterrupt as the previous handler, and "off" could no longer restore the real
    // one.
    if (on == g_catching)
        return;
    if (on) {
        struct sigaction record {};
        record.sa_handler = recordInterrupt;
        sigemptyset(&record.sa_mask);
        // Cleared before the handler is installed, so that an interrupt from an earlier period is
        // not reported and a new one is not lost.
        g_interrupted = 0;
        sigaction(SIGINT, &record, &g_previousInterrupt);
    } else {
        sigaction(SIGINT, &g_previousInterrupt, nullptr);
    }
    g_catching = on;
}

bool takeInterrupt()
{
    // Several interrupts between two calls count as one, since only a flag is kept.
    if (!g_interrupted)
        return false;
    g_interrupted = 0;
    return true;
}

} // namespace platform
