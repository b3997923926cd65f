// Any bytes as a Doxyfile and the files it includes: the input split at NUL
// bytes into files f0, f1, ... of one folder, read from f0 with @INCLUDE
// and @INCLUDE_PATH resolved. The reading ends in a return, the end of the
// data or a report that names something; an include never nests deeper than
// the limit, and the line count never runs backwards within a file.
#include "parsetoend.h"
#include "writefile.h"

#include <helpdoc/doxyfilereader.h>
#include <startup/errors.h>
#include <startup/genv.h>

#include <QDir>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

constexpr int kMaxFiles = 16;

class IncludingReader : public DoxyfileReader
{
public:
    using DoxyfileReader::DoxyfileReader;
    int depth() const { return static_cast<int>(m_including.size()); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const QList<QByteArray> pieces = bytes.split('\0');
    for (int i = 0; i < kMaxFiles; ++i) {
        const QString path = dir.filePath(QStringLiteral("f%1").arg(i));
        if (i < pieces.size())
            writeInput(path, pieces.at(i));
        else
            QFile::remove(path);
    }

    IncludingReader *current = nullptr;
    CheckingHooks checking;
    // A file starts or ends: its own line count goes on from where it stood.
    checking.hooks.enterFile = [&](const QString &) {
        if (current->depth() > kMaxIncludeDepth || genv.line_row < 1)
            std::abort();
        checking.lastRow = genv.line_row;
    };
    const QString first = dir.filePath(QStringLiteral("f0"));
    IncludingReader reader(decodeDoxyfile(pieces.first()), checking.hooks);
    current = &reader;
    reader.setSourcePath(first);
    try {
        parseToEnd(reader);
    } catch (const KestromError &e) {
        // A missing or unreadable file, an include too deep: said, with a reason.
        if (e.message().isEmpty())
            std::abort();
    }
    return 0;
}
