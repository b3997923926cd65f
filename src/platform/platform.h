#pragma once
// The few services that only Windows has natively. Each has a Linux stand-in
// (platform_linux.cpp) and a Win32 implementation (platform_win.cpp); callers
// see plain std types only, so this header is free of Qt and of windows.h.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Absolute path of the running executable file.
std::string executablePath();

// True when the system reports a window that has the user's focus.
bool hasForegroundWindow();

// Identifies the process to the shell (taskbar grouping on Windows). On
// Linux the counterpart is the desktop file name, which is given to Qt.
enum class AppIdResult { Ok, ShellUnavailable, Failed };
AppIdResult setAppUserModelId(const std::string &id);

// A message box that needs no toolkit window: OK button, information icon,
// topmost. Used before the main window exists.
void nativeMessageBox(const std::string &title, const std::string &text);
// True where nativeMessageBox shows a window; the Linux stand-in only writes
// to standard error, so a caller with a display shows a box of its own.
bool nativeMessageBoxIsWindow();

// True when a window can be shown: a display server answers. A toolkit
// started without one ends the process, so start-up asks first.
bool displayReachable();

// Opens a file or an address with the program the system associates with it,
// without waiting for that program. On failure returns false and puts the
// reason into *why when given.
bool openWithSystem(const std::string &pathOrUrl, std::string *why = nullptr);

// False where the transparent parts of a window would show black: an X
// display without a compositing manager.
bool windowsCanBeTranslucent();

// Roots of the mounted drives ("C:\\" ... on Windows, mount points here).
std::vector<std::string> driveRoots();

// Free bytes on the drive that holds the path; -1 when unknown.
std::int64_t freeSpace(const std::string &path);

// File name of the help compiler for this platform.
std::string helpCompilerName();

// Where the help compiler can be downloaded or read about. On Linux the
// address comes from KESTROM_HELPTOOL_URL when set, else the stand-in
// compiler's documentation page.
std::string helpToolDownloadUrl();

// Bytes of memory this process may still take before the system ends it:
// the least of what the system has available, what the address-space limit
// leaves and what the control group's limit leaves; -1 when unknown.
std::int64_t availableMemory();

// CPU time in milliseconds a process has used so far; -1 when unknown.
std::int64_t processCpuMs(std::int64_t pid);

// While on, an interrupt from the terminal (Ctrl+C; Ctrl+Break on Windows)
// does not end the process but is only recorded for takeInterrupt(); off
// gives the interrupt back to what handled it before.
void catchInterrupts(bool on);
// Whether an interrupt arrived since the last call; clears it.
bool takeInterrupt();

} // namespace platform
