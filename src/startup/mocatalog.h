#pragma once
// The program's own catalogue: the lookup of keys to translations, read
// through the one .mo reader. On top of the reader's checks it takes only
// the little-endian order the program's catalogue is written in; strings
// with system-dependent segments are left out.
#include <QByteArray>
#include <QHash>
#include <QString>

class MoCatalog
{
public:
    // Throws ValueError for anything that is not a well-formed catalogue.
    static MoCatalog parse(const QByteArray &data);

    // The translation of the key, or the key itself when there is none.
    QString translate(const QString &key) const;
    bool contains(const QString &key) const { return m_messages.contains(key); }
    int size() const { return m_messages.size(); }
    const QHash<QString, QString> &messages() const { return m_messages; }
    void insert(const QString &key, const QString &translation) { m_messages.insert(key, translation); }

private:
    QHash<QString, QString> m_messages;
};

// Inflates a gzip stream; throws ValueError for a damaged stream or one that
// inflates beyond maxOutput bytes.
QByteArray gunzip(const QByteArray &data, qint64 maxOutput = 512ll * 1024 * 1024);
