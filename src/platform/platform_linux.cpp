// Linux stand-ins for the Windows services of platform.h.
#include "platform.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {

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
    std::fflush(stderr);
}

bool openWithSystem(const std::string &pathOrUrl)
{
    pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        // Argument vector, no shell: the path is never parsed as a command.
        execlp("xdg-open", "xdg-open", pathOrUrl.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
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
    return static_cast<std::int64_t>(st.f_bavail) * static_cast<std::int64_t>(st.f_frsize);
}

std::string helpCompilerName()
{
    return "chmcmd";
}

} // namespace platform
