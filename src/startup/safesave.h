#pragma once
// The one way the program writes over a user's file. The bytes go to a
// temporary file beside the real target (symbolic links are followed); each
// write, the sync and the close are checked before the temporary file is
// renamed over the target and the folder is synced. On any failure the old
// file stays whole, the temporary file is removed and OSError gives the
// system's reason ("[Errno 28] No space left on device: '<file>'", or the
// folder's name when the folder refuses). The target keeps its mode and,
// where the user may, its owner. Temporary files that an interrupted save
// left behind are removed by the next save of the same file.
#include <QByteArray>
#include <QString>

void safeSave(const QString &path, const QByteArray &bytes);

// The name part that marks a temporary file of a save of `fileName`
// (".<fileName>.kestrom-save-"); a random suffix follows it.
QByteArray safeSaveTempPrefix(const QByteArray &fileName);
