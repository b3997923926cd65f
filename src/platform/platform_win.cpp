// Win32 implementation of platform.h, against the documented API only.
#include "platform.h"

#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <string>
#include <vector>

namespace platform {

namespace {
// Converts in two passes: the first call only measures, the second fills the buffer. The length is
// passed explicitly, so no terminating zero is counted. An empty string returns early because the
// API rejects a length of 0.
std::wstring widen(const std::string &s)
{
    if (s.empty())
        return {};
    int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring w(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
    return w;
}

// The reverse of widen(), with the same two passes, giving UTF-8.
std::string narrow(const std::wstring &w)
{
    if (w.empty())
        return {};
    int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
    return s;
}
} // namespace

std::string executablePath()
{
    std::wstring buf(32768, L'\0');
    DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
    // n is the number of characters written without the terminator. On failure it is 0, and the
    // result is an empty string.
    buf.resize(n);
    return narrow(buf);
}

bool hasForegroundWindow()
{
    return GetForegroundWindow() != nullptr;
}

AppIdResult setAppUserModelId(const std::string &id)
{
    // Loaded at run time: older shells lack the export.
    HMODULE shell = LoadLibraryW(L"shell32.dll");
    if (!shell)
        return AppIdResult::ShellUnavailable;
    using SetId = HRESULT(WINAPI *)(PCWSTR);
    auto fn = reinterpret_cast<SetId>(GetProcAddress(shell, "SetCurrentProcessExplicitAppUserModelID"));
    if (!fn) {
        // Each way out after loading releases the library reference; fn is called before that,
        // while the module is certain to be loaded.
        FreeLibrary(shell);
        return AppIdResult::ShellUnavailable;
    }
    HRESULT hr = fn(widen(id).c_str());
    FreeLibrary(shell);
    return SUCCEEDED(hr) ? AppIdResult::Ok : AppIdResult::Failed;
}

void nativeMessageBox(const std::string &title, const std::string &text)
{
    MessageBoxW(nullptr, widen(text).c_str(), widen(title).c_str(), MB_OK | MB_ICONINFORMATION | MB_TOPMOST);
}

bool nativeMessageBoxIsWindow()
{
    return true;
}

bool openWithSystem(const std::string &pathOrUrl, std::string *why)
{
    // The shell starts the associated program and returns without waiting.
    HINSTANCE h = ShellExecuteW(nullptr, L"open", widen(pathOrUrl).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    // The returned handle is really a number: values above 32 mean success, the others are the
    // error codes told apart below.
    const INT_PTR code = reinterpret_cast<INT_PTR>(h);
    if (code > 32)
        return true;
    if (why) {
        switch (code) {
        case SE_ERR_NOASSOC: *why = "no program is associated with this kind of file"; break;
        case SE_ERR_ASSOCINCOMPLETE: *why = "the file association is incomplete"; break;
        case ERROR_FILE_NOT_FOUND: *why = "the file was not found"; break;
        case ERROR_PATH_NOT_FOUND: *why = "the path was not found"; break;
        case SE_ERR_ACCESSDENIED: *why = "access denied"; break;
        case SE_ERR_OOM: *why = "not enough memory"; break;
        default: *why = "ShellExecute error " + std::to_string(code); break;
        }
    }
    return false;
}

bool displayReachable()
{
    return true;
}

bool windowsCanBeTranslucent()
{
    // Desktop composition is always on from Windows 8.
    return true;
}

std::vector<std::string> driveRoots()
{
    std::vector<std::string> roots;
    DWORD mask = GetLogicalDrives();
    for (int i = 0; i < 26; ++i) {
        // Bit 0 stands for A:, bit 1 for B: and so on; a mask of 5 (bits 0 and 2) gives "A:\" and
        // "C:\".
        if (mask & (1u << i)) {
            std::string root = "A:\\";
            root[0] = static_cast<char>('A' + i);
            roots.push_back(root);
        }
    }
    return roots;
}

std::int64_t freeSpace(const std::string &path)
{
    ULARGE_INTEGER avail{};
    // The first output value is what the calling user may still use, so disk quotas are taken into
    // account.
    if (!GetDiskFreeSpaceExW(widen(path).c_str(), &avail, nullptr, nullptr))
        return -1;
    return static_cast<std::int64_t>(avail.QuadPart);
}

std::string helpCompilerName()
{
    return "hhc.exe";
}

std::string helpToolDownloadUrl()
{
    return "https://learn.microsoft.com/en-us/previous-versions/windows/desktop/htmlhelp/"
           "microsoft-html-help-downloads";
}

std::int64_t availableMemory()
{
    MEMORYSTATUSEX status{};
    // The call fails unless the structure's size is filled in beforehand.
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status))
        return -1;
    // Takes the smaller of free physical memory and free address space of this process, as either
    // can run out first. The parentheses around std::min keep a min macro from windows.h from
    // expanding.
    return static_cast<std::int64_t>((std::min)(status.ullAvailPhys, status.ullAvailVirtual));
}

std::int64_t processCpuMs(std::int64_t pid)
{
    // The limited query right is enough for reading times and is granted for more processes than
    // full query access.
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (!process)
        return -1;
    FILETIME created, exited, kernel, user;
    const BOOL ok = GetProcessTimes(process, &created, &exited, &kernel, &user);
    // Closed before the result is checked, so the handle is released on failure too.
    CloseHandle(process);
    if (!ok)
        return -1;
    const auto ticks = [](const FILETIME &t) {
        // Joins the two halves into one 64-bit count. The high half is widened before the shift,
        // which would otherwise overflow 32 bits.
        return (static_cast<std::int64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    // The times count units of 100 ns, 10000 to a millisecond: 30000 kernel and 20000 user units
    // give 5 ms.
    return (ticks(kernel) + ticks(user)) / 10000;
}

namespace {
volatile LONG g_interrupted = 0;

// Windows runs this on a separate thread, hence the interlocked access to the flag. TRUE ends the
// handling, so the default handler does not terminate the process; FALSE passes other events, such
// as closing the console, on to the next handler.
BOOL WINAPI recordInterrupt(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT)
        return FALSE;
    InterlockedExchange(&g_interrupted, 1);
    return TRUE;
}
} // namespace

void catchInterrupts(bool on)
{
    // Clears a leftover interrupt before the handler is added, so that only new ones are reported.
    if (on)
        InterlockedExchange(&g_interrupted, 0);
    SetConsoleCtrlHandler(recordInterrupt, on ? TRUE : FALSE);
}

bool takeInterrupt()
{
    // Reads and clears in one atomic step, so an interrupt arriving at the same moment is either
    // returned now or kept for the next call.
    return InterlockedExchange(&g_interrupted, 0) != 0;
}

} // namespace platform
