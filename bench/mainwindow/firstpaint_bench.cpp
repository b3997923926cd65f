// Time from process start to the first paint, and peak memory, of the
// workbench's main window next to a minimal Qt dialog on the same machine.
// Each start is a fresh process; the median of several starts is reported.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Sample
{
    double ms = -1;  // until "first-paint"; -1 when it never came
    double peakMb = 0;
};

Sample startOnce(const char *mode)
{
    int out[2];
    if (pipe(out) != 0)
        return {};
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        // The children's own notices would only interleave with the table.
        if (const int null = open("/dev/null", O_WRONLY); null >= 0)
            dup2(null, STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        execl(FIRSTPAINT_CHILD, FIRSTPAINT_CHILD, mode, static_cast<char *>(nullptr));
        _exit(127);
    }
    close(out[1]);
    Sample s;
    std::string pending;
    char buf[4096];
    ssize_t n;
    while ((n = read(out[0], buf, sizeof buf)) > 0) {
        pending.append(buf, static_cast<size_t>(n));
        if (s.ms < 0 && pending.find("first-paint\n") != std::string::npos)
            s.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    close(out[0]);
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    s.peakMb = usage.ru_maxrss / 1024.0;
    return s;
}

Sample median(const char *mode, int runs)
{
    std::vector<double> times, peaks;
    startOnce(mode); // warms the file cache
    for (int i = 0; i < runs; ++i) {
        const Sample s = startOnce(mode);
        if (s.ms < 0) {
            std::fprintf(stderr, "%s: no first paint\n", mode);
            std::exit(1);
        }
        times.push_back(s.ms);
        peaks.push_back(s.peakMb);
    }
    std::sort(times.begin(), times.end());
    std::sort(peaks.begin(), peaks.end());
    return {times[times.size() / 2], peaks[peaks.size() / 2]};
}

} // namespace

int main(int argc, char **argv)
{
    setenv("KESTROM_BATCH", "1", 0);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The tool paths are not looked at before the window; keep the run quiet.
    setenv("DOXYGEN_PATH", "/usr/bin", 0);
    setenv("DOXYHHC_PATH", "/usr/bin", 0);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;

    const Sample minimal = median("--minimal", runs);
    const Sample workbench = median("--workbench", runs);
    std::printf("start to first paint, median of %d starts (QT_QPA_PLATFORM=%s)\n", runs,
                std::getenv("QT_QPA_PLATFORM"));
    std::printf("  minimal Qt dialog      %8.1f ms   peak %7.1f MB\n", minimal.ms, minimal.peakMb);
    std::printf("  workbench, 19 pages    %8.1f ms   peak %7.1f MB\n", workbench.ms, workbench.peakMb);
    std::printf("  ratio                  %8.2fx      %7.2fx\n", workbench.ms / minimal.ms,
                workbench.peakMb / minimal.peakMb);
    const bool ok = workbench.ms < 3 * minimal.ms && workbench.ms < 1500;
    std::printf("  goal: under 3x the dialog and never over 1500 ms: %s\n", ok ? "met" : "MISSED");
    return ok ? 0 : 1;
}
