#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

// What earlier builds synthesised into an output folder: for each file the
// key of what it holds and the size and time it had when written, so that a
// file changed or replaced since then is made again. A text file in the
// output folder, next to what it describes.
class AudioCache
{
public:
    struct Entry
    {
        QString path;   // relative, "\" separated, as written
        QByteArray key; // hash of everything the sound was made from
        qint64 size = 0;
        qint64 modified = 0; // milliseconds since the epoch
        QString extra;       // data measured while making it (line ranges)
    };

    explicit AudioCache(QString file);

    // A missing or unreadable file gives an empty cache: everything is made.
    void load();
    // Throws AppError when the file cannot be written.
    void save() const;

    // The entry of path when it has key and the file at absolute still has the
    // recorded size and time; nullptr otherwise.
    const Entry* find(const QString& path, const QByteArray& key, const QString& absolute) const;
    void put(const Entry& entry);
    void remove(const QString& path);
    QList<Entry> entries() const { return m_entries.values(); }

    // Records a file just written at absolute.
    static Entry written(const QString& path, const QByteArray& key, const QString& absolute,
                         const QString& extra = {});

private:
    QString m_file;
    QHash<QString, Entry> m_entries; // by path in lower case
};
