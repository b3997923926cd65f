#pragma once
// One INI file in memory. Section names are matched with regard to case; key
// names are stored lower-case and matched without. Order of sections and keys
// is kept, so a file that is read and written again keeps its shape. Every
// INI file of the program has a document of its own.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

class IniDocument
{
public:
    // Parses INI text; throws ConfigParseError (no section header, duplicate
    // section, duplicate key in a section, malformed line).
    static IniDocument parse(const QString &text, const QString &sourceName = QString());
    // Reads a UTF-8 file; throws OSError when it cannot be read.
    static IniDocument load(const QString &path);

    bool hasSection(const QString &section) const;
    bool hasOption(const QString &section, const QString &key) const;
    QStringList sections() const;
    QStringList keys(const QString &section) const;

    // Throws SettingsKeyError when the section or the key is missing.
    QString value(const QString &section, const QString &key) const;
    QString value(const QString &section, const QString &key, const QString &fallback) const;

    // Adds the section (at the end) when it does not exist yet.
    void addSection(const QString &section);
    void setValue(const QString &section, const QString &key, const QString &value);
    bool removeOption(const QString &section, const QString &key);
    bool removeSection(const QString &section);

    // "[section]\nkey = value\n\n" per section; continuation lines indented by a tab.
    QString toString() const;
    // Writes UTF-8; throws OSError when the file cannot be written.
    void save(const QString &path) const;

private:
    struct Entry
    {
        QString key;
        QString value;
    };
    // A section finds its keys through open addressing over (hash, position)
    // slots: a key costs no allocation of its own, and a lookup reads one
    // slot before it compares a key. A file of millions of keys reads in
    // linear time.
    struct Section
    {
        struct Slot
        {
            uint hash = 0;
            int position = -1; // in entries; -1: empty
        };
        QString name;
        QVector<Entry> entries;
        QVector<Slot> table; // slots; a power of two in size, at most half full

        const Entry *find(const QString &lowerKey) const;
        int position(const QString &lowerKey) const; // -1 when missing
        // Null when the key is there already.
        Entry *appendNew(const QString &lowerKey, QString value);
        void reindex();
        int slotFor(const QString &lowerKey, uint hash) const;
        void resizeSlots(int size);
    };

    const Section *findSection(const QString &name) const;
    Section *findSection(const QString &name);
    void reindexSections();

    QVector<Section> m_sections;
    QHash<QString, int> m_sectionIndex; // name -> position in m_sections
};
