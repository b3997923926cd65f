// The whole start as a user pays for it: `kestrom --gui` run as a process of
// its own (batch mode: start, first paint, screenshot, close) beside a
// minimal Qt dialog process that shows, grabs and saves itself. The two run
// in pairs, alternating which goes first; each figure is the median over the
// pairs of wall time, processor time (user + system) and peak memory.
// Aim: at most 3x the dialog in wall and processor time, 2x in memory.
//
//   bench_mainwindow_start [pairs]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Run
{
    double wallMs = 0;
    double cpuMs = 0;
    double peakMb = 0;
    bool ok = false;
};

double ms(const timeval &t)
{
    return t.tv_sec * 1e3 + t.tv_usec / 1e3;
}

// fork + exec, as a shell starts a program; output goes to /dev/null.
Run runProcess(const std::vector<std::string> &argv, const std::string &shot)
{
    unlink(shot.c_str());
    std::vector<char *> args;
    for (const std::string &a : argv)
        args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (const int null = open("/dev/null", O_WRONLY); null >= 0) {
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        execv(args[0], args.data());
        _exit(127);
    }
    Run r;
    int status = 0;
    struct rusage usage {};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid)
        return r;
    r.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    r.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    r.peakMb = usage.ru_maxrss / 1024.0;
    struct stat st {};
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && stat(shot.c_str(), &st) == 0 && st.st_size > 0;
    return r;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

const char *verdict(bool met)
{
    return met ? "met" : "missed";
}

} // namespace

int main(int argc, char **argv)
{
    setenv("KESTROM_BATCH", "1", 0);
    if (!std::getenv("DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Set as a configured machine has them, so no start-up box interrupts.
    setenv("DOXYGEN_PATH", "/usr/bin", 0);
    setenv("DOXYHHC_PATH", "/usr/bin", 0);
    const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;

    char dir[] = "/tmp/kestrom-start-XXXXXX";
    if (!mkdtemp(dir))
        return 1;
    const std::string refShot = std::string(dir) + "/minimal.png";
    const std::string ourShot = std::string(dir) + "/workbench.png";
    setenv("KESTROM_SCREENSHOT", ourShot.c_str(), 1);
    const std::vector<std::string> reference{MINIMAL_DIALOG, refShot};
    const std::vector<std::string> workbench{KESTROM_PROGRAM, "--gui"};

    // One untimed start each warms the file cache.
    runProcess(reference, refShot);
    runProcess(workbench, ourShot);

    std::vector<double> refWall, refCpu, refPeak, ourWall, ourCpu, ourPeak, wallRatio, cpuRatio, peakRatio;
    for (int i = 0; i < pairs; ++i) {
        Run ref, ours;
        if (i % 2 == 0) {
            ref = runProcess(reference, refShot);
            ours = runProcess(workbench, ourShot);
        } else {
            ours = runProcess(workbench, ourShot);
            ref = runProcess(reference, refShot);
        }
        if (!ref.ok || !ours.ok) {
            std::fprintf(stderr, "%s did not start, shoot and close cleanly\n", ref.ok ? "kestrom --gui" : "the minimal dialog");
            return 1;
        }
        refWall.push_back(ref.wallMs);
        refCpu.push_back(ref.cpuMs);
        refPeak.push_back(ref.peakMb);
        ourWall.push_back(ours.wallMs);
        ourCpu.push_back(ours.cpuMs);
        ourPeak.push_back(ours.peakMb);
        wallRatio.push_back(ours.wallMs / ref.wallMs);
        cpuRatio.push_back(ours.cpuMs / ref.cpuMs);
        peakRatio.push_back(ours.peakMb / ref.peakMb);
    }
    unlink(refShot.c_str());
    unlink(ourShot.c_str());
    rmdir(dir);

    const double wall = median(wallRatio), cpu = median(cpuRatio), peak = median(peakRatio);
    std::printf("whole-process start, shot and close; median of %d pairs (QT_QPA_PLATFORM=%s)\n", pairs,
                std::getenv("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "default");
    std::printf("%-26s %10s %10s %10s\n", "", "wall", "cpu", "peak");
    std::printf("%-26s %7.1f ms %7.1f ms %7.1f MB\n", "minimal Qt dialog", median(refWall), median(refCpu),
                median(refPeak));
    std::printf("%-26s %7.1f ms %7.1f ms %7.1f MB\n", "kestrom --gui", median(ourWall), median(ourCpu),
                median(ourPeak));
    std::printf("%-26s %9.2fx %9.2fx %9.2fx\n", "ratio (median of pairs)", wall, cpu, peak);
    std::printf("aim: wall <= 3x: %s, cpu <= 3x: %s, peak memory <= 2x: %s\n", verdict(wall <= 3), verdict(cpu <= 3),
                verdict(peak <= 2));
    return wall <= 3 && cpu <= 3 && peak <= 2 ? 0 : 1;
}
