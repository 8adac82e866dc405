/*
 * Keeps a record of built audio files, both in memory and in a text file made of a header line
 * followed by one tab-separated line per file holding its path, content key, size, modification
 * time in ms and extra data. Entries are held by lower-cased path, so find, put and remove treat
 * paths that differ only in case as one file. A lookup succeeds only while the key matches and the
 * file on disk still has the recorded size and time.
 */
#include "AudioCache.h"

#include "app/AppError.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QByteArray Header = "velmora course audio 1\n";

QString lookupKey(const QString& path)
{
    return path.toLower();
}

} // namespace

AudioCache::AudioCache(QString file) : m_file(std::move(file))
{
}

void AudioCache::load()
{
    m_entries.clear();
    QFile f(m_file);
    // A file that cannot be opened or has a different header leaves the cache empty, so every file
    // is made again.
    if (!f.open(QIODevice::ReadOnly) || f.readLine() != Header)
        return;
    while (!f.atEnd()) {
        // Drops the line end; lines without exactly five fields are skipped.
        const QList<QByteArray> fields = f.readLine().chopped(1).split('\t');
        if (fields.size() != 5)
            continue;
        Entry e;
        e.path = QString::fromUtf8(fields[0]);
        e.key = fields[1];
        e.size = fields[2].toLongLong();
        e.modified = fields[3].toLongLong();
        e.extra = QString::fromUtf8(fields[4]);
        put(e);
    }
}

void AudioCache::save() const
{
    QSaveFile f(m_file);
    if (!f.open(QIODevice::WriteOnly))
        throw AppError(QStringLiteral("Cannot write ") + m_file);
    f.write(Header);
    for (const Entry& e : m_entries) {
        f.write(e.path.toUtf8() + '\t' + e.key + '\t' + QByteArray::number(e.size) + '\t' +
                QByteArray::number(e.modified) + '\t' + e.extra.toUtf8() + '\n');
    }
    // QSaveFile replaces the old file only on a successful commit, so a failed save leaves it
    // unchanged.
    if (!f.commit())
        throw AppError(QStringLiteral("Cannot write ") + m_file);
}

const AudioCache::Entry* AudioCache::find(const QString& path, const QByteArray& key,
                                          const QString& absolute) const
{
    const auto it = m_entries.constFind(lookupKey(path));
    if (it == m_entries.cend() || it->key != key)
        return nullptr;
    const QFileInfo file(absolute);
    if (!file.isFile() || file.size() != it->size ||
        file.lastModified().toMSecsSinceEpoch() != it->modified)
        return nullptr;
    return &*it;
}

void AudioCache::put(const Entry& entry)
{
    m_entries.insert(lookupKey(entry.path), entry);
}

void AudioCache::remove(const QString& path)
{
    m_entries.remove(lookupKey(path));
}

AudioCache::Entry AudioCache::written(const QString& path, const QByteArray& key,
                                      const QString& absolute, const QString& extra)
{
    const QFileInfo file(absolute);
    return {path, key, file.size(), file.lastModified().toMSecsSinceEpoch(), extra};
}
