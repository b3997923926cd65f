/*
 * Reads a file into memory in chunks and creates folder paths, turning a failure into an exception
 * that names the path.
 */
#include "fileio.h"

#include <startup/errors.h>

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

namespace {
// Closes the file on return and on throw; unique_ptr skips a null pointer, so a failed open closes
// nothing.
struct FileCloser
{
    void operator()(std::FILE *f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;
} // namespace

QByteArray readFileBytes(const QString &path)
{
    errno = 0;
    FilePtr f(std::fopen(QFile::encodeName(path).constData(), "rb"));
    if (!f)
        throw lastOsError(path, ENOENT);
    QByteArray data;
    char chunk[65536];
    for (;;) {
        const size_t got = std::fread(chunk, 1, sizeof chunk, f.get());
        data.append(chunk, static_cast<int>(got));
        // A short count means end or error, which only ferror tells apart.
        if (got < sizeof chunk) {
            if (std::ferror(f.get()))
                throw lastOsError(path, EIO);
            break;
        }
    }
    return data;
}

void makeDirectories(const QString &path)
{
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(path).toStdString()), ec);
    if (ec)
        throw OSError(osErrorText(ec.value(), path));
}
