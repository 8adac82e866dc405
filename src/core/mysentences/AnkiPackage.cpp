/*
 * Exports sentences as an Anki package. notesOf reads the notes category by category, write keeps
 * each distinct existing sound file once, writeCollection builds a new SQLite collection in a
 * temporary folder, and Zip packs that collection, the media map and the sounds into the target
 * file. Deck, note type and option JSON are fixed, and every id and time comes from the caller's
 * nowMs. Failures throw AppError; the archive is written only at Zip::close, and an unclosed Zip
 * is discarded.
 */
#include "mysentences/AnkiPackage.h"

#include "app/AppError.h"
#include "content/Connection.h"
#include "content/CoursePaths.h"
#include "content/DataSet.h"
#include "content/Statements.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <zip.h>

namespace AnkiPackage {

namespace {

// Fixed ids, so that importing a second export finds the same note type and
// deck instead of making new ones.
constexpr qint64 kModelId = 1712000000101;
constexpr qint64 kDeckId = 1712000000202;

// Run by writeCollection on the newly created file before any insert; the inserts there supply
// every column of col, notes and cards in this order.
const char* const kSchema = R"(
CREATE TABLE col (
    id integer primary key, crt integer not null, mod integer not null,
    scm integer not null, ver integer not null, dty integer not null,
    usn integer not null, ls integer not null, conf text not null,
    models text not null, decks text not null, dconf text not null,
    tags text not null);
CREATE TABLE notes (
    id integer primary key, guid text not null, mid integer not null,
    mod integer not null, usn integer not null, tags text not null,
    flds text not null, sfld integer not null, csum integer not null,
    flags integer not null, data text not null);
CREATE TABLE cards (
    id integer primary key, nid integer not null, did integer not null,
    ord integer not null, mod integer not null, usn integer not null,
    type integer not null, queue integer not null, due integer not null,
    ivl integer not null, factor integer not null, reps integer not null,
    lapses integer not null, left integer not null, odue integer not null,
    odid integer not null, flags integer not null, data text not null);
CREATE TABLE revlog (
    id integer primary key, cid integer not null, usn integer not null,
    ease integer not null, ivl integer not null, lastIvl integer not null,
    factor integer not null, time integer not null, type integer not null);
CREATE TABLE graves (usn integer not null, oid integer not null, type integer not null);
CREATE INDEX ix_notes_usn on notes (usn);
CREATE INDEX ix_cards_usn on cards (usn);
CREATE INDEX ix_revlog_usn on revlog (usn);
CREATE INDEX ix_cards_nid on cards (nid);
CREATE INDEX ix_cards_sched on cards (did, queue, due);
CREATE INDEX ix_revlog_cid on revlog (cid);
CREATE INDEX ix_notes_csum on notes (csum);
)";

// Compact JSON text, the form in which the col row stores its conf, models, decks and dconf
// columns.
QString json(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// A deck entry for the col row's decks map: all day counters start at zero, and conf 1 refers to
// the single option group deckOptions defines.
QJsonObject deck(qint64 id, const QString& name, qint64 modSecs)
{
    const QJsonArray today{0, 0};
    return {{"id", id},
            {"name", name},
            {"desc", ""},
            {"mod", modSecs},
            {"usn", -1},
            {"collapsed", false},
            {"browserCollapsed", false},
            {"newToday", today},
            {"revToday", today},
            {"lrnToday", today},
            {"timeToday", today},
            {"dyn", 0},
            {"conf", 1},
            {"extendNew", 0},
            {"extendRev", 0}};
}

// The note type: one field per fieldNames entry, numbered in that order, and a single card whose
// front shows Chinese and Audio and whose back repeats the front and adds Pinyin and English.
QJsonObject model(qint64 modSecs)
{
    QJsonArray fields;
    const QStringList names = fieldNames();
    for (int i = 0; i < names.size(); ++i)
        fields.append(QJsonObject{{"name", names[i]},
                                  {"ord", i},
                                  {"sticky", false},
                                  {"rtl", false},
                                  {"font", "Arial"},
                                  {"size", 20},
                                  {"media", QJsonArray()}});
    const QJsonObject card{{"name", "Listen and read"},
                           {"ord", 0},
                           {"qfmt", "<div class=zh>{{Chinese}}</div>\n{{Audio}}"},
                           {"afmt",
                            "{{FrontSide}}\n<hr id=answer>\n<div class=py>{{Pinyin}}</div>\n"
                            "<div class=en>{{English}}</div>"},
                           {"bqfmt", ""},
                           {"bafmt", ""},
                           {"did", QJsonValue::Null}};
    return {{"id", kModelId},
            {"name", "Velmora Sentence"},
            {"type", 0},
            {"mod", modSecs},
            {"usn", -1},
            {"sortf", 0},
            {"did", kDeckId},
            {"tmpls", QJsonArray{card}},
            {"flds", fields},
            {"css", ".card { font-family: sans-serif; font-size: 20px; text-align: center; }\n"
                    ".zh { font-size: 36px; }\n.py { color: #1a5fb4; }\n"},
            {"latexPre", "\\documentclass[12pt]{article}\n\\special{papersize=3in,5in}\n"
                         "\\usepackage[utf8]{inputenc}\n\\usepackage{amssymb,amsmath}\n"
                         "\\pagestyle{empty}\n\\setlength{\\parindent}{0in}\n"
                         "\\begin{document}\n"},
            {"latexPost", "\\end{document}"},
            {"latexsvg", false},
            {"req", QJsonArray{QJsonArray{0, "any", QJsonArray{0}}}},
            {"tags", QJsonArray()},
            {"vers", QJsonArray()}};
}

// A single option group stored under key "1", the id that both decks name in their conf.
QJsonObject deckOptions()
{
    return {{"1", QJsonObject{{"id", 1},
                              {"name", "Default"},
                              {"mod", 0},
                              {"usn", 0},
                              {"maxTaken", 60},
                              {"autoplay", true},
                              {"timer", 0},
                              {"replayq", true},
                              {"dyn", false},
                              {"new", QJsonObject{{"bury", false},
                                                  {"delays", QJsonArray{1, 10}},
                                                  {"initialFactor", 2500},
                                                  {"ints", QJsonArray{1, 4, 0}},
                                                  {"order", 1},
                                                  {"perDay", 20}}},
                              {"rev", QJsonObject{{"bury", false},
                                                  {"ease4", 1.3},
                                                  {"ivlFct", 1},
                                                  {"maxIvl", 36500},
                                                  {"perDay", 200},
                                                  {"hardFactor", 1.2}}},
                              {"lapse", QJsonObject{{"delays", QJsonArray{10}},
                                                    {"leechAction", 1},
                                                    {"leechFails", 8},
                                                    {"minInt", 1},
                                                    {"mult", 0}}}}}};
}

// Field values are stored as HTML, so <, >, & and " in a sentence are escaped before the join.
QString html(const QString& text)
{
    return text.toHtmlEscaped();
}

// The first 8 hex digits of the SHA-1 of the sort field, as Anki's duplicate
// check computes it.
qint64 checksum(const QString& sortField)
{
    const QByteArray digest =
        QCryptographicHash::hash(sortField.toUtf8(), QCryptographicHash::Sha1).toHex();
    // Eight hex digits fit in 32 bits, so the value is never negative in the qint64.
    return digest.left(8).toLongLong(nullptr, 16);
}

// The same sentence of the same category gets the same id in every export,
// so a second import updates the note instead of adding a copy.
QString guidOf(const Note& note)
{
    // The category is case-folded but the Chinese is not; the 0x1f between them keeps "ab" + "c"
    // and "a" + "bc" apart. The guid is the first 12 Base64 characters of the SHA-1.
    const QByteArray key = (note.category.toCaseFolded() + u'\x1f' + note.chinese).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1)
                                   .toBase64(QByteArray::OmitTrailingEquals)
                                   .left(12));
}

// The name a sound has in Anki's media folder: the program's relative path
// flattened, which keeps it unique among the course's files.
QString mediaName(const QString& soundFile, int index)
{
    // The name is the fixed prefix followed by index, folder name and file name joined by dashes:
    // sound 0 at lesson3/a.mp3 gives prefix-0-lesson3-a.mp3. The index keeps two files with the
    // same folder and file name apart.
    QString base = QFileInfo(soundFile).fileName();
    const QString folder = QFileInfo(soundFile).dir().dirName();
    return QStringLiteral("velmora-%1-%2-%3").arg(index).arg(folder, base);
}

class Zip
{
public:
    // ZIP_TRUNCATE starts from an empty archive even when path already holds one; a failed open
    // throws with libzip's text for the error code.
    explicit Zip(const QString& path) : m_path(path)
    {
        int error = 0;
        m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        if (!m_zip) {
            zip_error_t e;
            zip_error_init_with_code(&e, error);
            const QString text = QString::fromLocal8Bit(zip_error_strerror(&e));
            zip_error_fini(&e);
            fail(text);
        }
    }
    // An archive that was never closed, because an exception came first, is thrown away, so
    // nothing reaches path.
    ~Zip()
    {
        if (m_zip)
            zip_discard(m_zip);
    }

    void addFile(const QString& name, const QString& file, bool compress)
    {
        zip_source_t* source = zip_source_file(m_zip, QFile::encodeName(file).constData(), 0, 0);
        if (!source)
            fail(QString::fromLocal8Bit(zip_strerror(m_zip)));
        add(name, source, compress);
    }

    void addData(const QString& name, const QByteArray& data)
    {
        // The buffer is copied first: libzip reads it only when the archive closes.
        m_buffers.append(data);
        zip_source_t* source = zip_source_buffer(m_zip, m_buffers.back().constData(),
                                                 zip_uint64_t(m_buffers.back().size()), 0);
        if (!source)
            fail(QString::fromLocal8Bit(zip_strerror(m_zip)));
        add(name, source, true);
    }

    // Writes the archive; libzip writes a temporary file beside it and
    // renames it into place, so a failure leaves an earlier file as it was.
    void close()
    {
        if (zip_close(m_zip) != 0)
            fail(QString::fromLocal8Bit(zip_strerror(m_zip)));
        // Cleared only after a successful close, so the destructor does not discard a written
        // archive; after a failed close the destructor discards it.
        m_zip = nullptr;
    }

private:
    void add(const QString& name, zip_source_t* source, bool compress)
    {
        // ZIP_FL_OVERWRITE replaces an entry of the same name instead of failing; entry names are
        // stored as UTF-8.
        const zip_int64_t index = zip_file_add(m_zip, name.toUtf8().constData(), source,
                                               ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // A source is not taken over by a failed zip_file_add, so it is freed here before
            // throwing.
            zip_source_free(source);
            fail(QString::fromLocal8Bit(zip_strerror(m_zip)));
        }
        // Sounds are compressed already: stored, they cost no time.
        zip_set_file_compression(m_zip, zip_uint64_t(index),
                                 compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
    }

    [[noreturn]] void fail(const QString& why) const
    {
        throw AppError(QStringLiteral("Cannot write %1: %2").arg(m_path, why));
    }

    QString m_path;
    zip_t* m_zip = nullptr;
    // Holds every buffer given to zip_source_buffer until the archive closes; when the list grows,
    // each QByteArray's bytes stay where they are.
    QList<QByteArray> m_buffers;
};

void writeCollection(const QList<Note>& notes, const QStringList& media, const QString& file,
                     qint64 nowMs)
{
    // The col row takes milliseconds for mod and scm, while notes and cards take seconds.
    const qint64 nowSecs = nowMs / 1000;
    Connection db;
    db.open(file, QString(), Connection::OpenMode::CreateIfMissing);
    db.execScript(QString::fromLatin1(kSchema));
    inTransaction(db, [&] {
        // Two decks: Default with id 1, and the export deck under the fixed kDeckId, which conf
        // makes current and active and every card goes into.
        QJsonObject decks{{"1", deck(1, QStringLiteral("Default"), nowSecs)},
                          {QString::number(kDeckId), deck(kDeckId, deckName(), nowSecs)}};
        // nextPos is one past the highest due position, since card i is due at i + 1.
        const QJsonObject conf{{"activeDecks", QJsonArray{kDeckId}},
                               {"curDeck", kDeckId},
                               {"newSpread", 0},
                               {"collapseTime", 1200},
                               {"timeLim", 0},
                               {"estTimes", true},
                               {"dueCounts", true},
                               {"curModel", QString::number(kModelId)},
                               {"nextPos", notes.size() + 1},
                               {"sortType", "noteFld"},
                               {"sortBackwards", false},
                               {"addToCur", true}};
        // crt is nowSecs rounded down to a multiple of 86400, the start of the current UTC day;
        // the models map holds the one note type under its id written as a string.
        db.exec({QStringLiteral("insert into col values (1, ?, ?, ?, 11, 0, 0, 0, ?, ?, ?, ?, "
                                "'{}')"),
                 {nowSecs - nowSecs % 86400, nowMs, nowMs, json(conf),
                  json({{QString::number(kModelId), model(nowSecs)}}), json(decks),
                  json(deckOptions())}});
        for (int i = 0; i < notes.size(); ++i) {
            const Note& n = notes[i];
            // media has one entry per note, because write appends one for every note; an empty
            // entry leaves the Audio field blank.
            const QString sound =
                media[i].isEmpty() ? QString() : QStringLiteral("[sound:%1]").arg(media[i]);
            // Fields are joined with the 0x1f unit separator, in fieldNames order: Chinese,
            // Pinyin, English, Audio.
            const QString fields =
                QStringList{html(n.chinese), html(n.pinyin), html(n.english), sound}.join(u'\x1f');
            // Note and card share the id nowMs + i, so ids are unique within one export; guidOf,
            // not this id, links a note to earlier exports.
            const qint64 id = nowMs + i;
            // Tags are stored with a space on each side; sfld is the unescaped Chinese and csum
            // its checksum, so the duplicate check sees the plain text.
            db.exec({QStringLiteral("insert into notes values (?, ?, ?, ?, -1, ?, ?, ?, ?, 0, '')"),
                     {id, guidOf(n), kModelId, nowSecs, u' ' + tagOf(n.category) + u' ', fields,
                      n.chinese, checksum(n.chinese)}});
            // One new card per note: ord 0 of the single template, type and queue 0, in the export
            // deck, due in note order starting at 1.
            db.exec({QStringLiteral("insert into cards values (?, ?, ?, 0, ?, -1, 0, 0, ?, 0, 0, "
                                    "0, 0, 0, 0, 0, 0, '')"),
                     {id, id, kDeckId, nowSecs, i + 1}});
        }
    });
}

} // namespace

QString deckName()
{
    return QStringLiteral("My Sentences");
}

QStringList fieldNames()
{
    return {QStringLiteral("Chinese"), QStringLiteral("Pinyin"), QStringLiteral("English"),
            QStringLiteral("Audio")};
}

// Inner whitespace becomes _ because the notes row stores tags space-separated: " Daily life "
// gives Daily_life.
QString tagOf(const QString& category)
{
    QString tag = category.trimmed();
    for (QChar& c : tag) {
        if (c.isSpace())
            c = u'_';
    }
    return tag;
}

// Categories are read in the given order, one query each; a category given twice yields its notes
// twice. An empty LAudioFile leaves soundFile empty; any other value is passed through
// CoursePaths::join.
QList<Note> notesOf(Connection& conn, const QStringList& categories)
{
    QList<Note> notes;
    for (const QString& category : categories) {
        DataSet set;
        set.open(conn, Sql::mySentencesOfCategory(category));
        for (set.first(); !set.eof(); set.next()) {
            const QString audio = set.text(QStringLiteral("LAudioFile"));
            notes.append({set.text(QStringLiteral("LChinese")), set.text(QStringLiteral("LSpell")),
                          set.text(QStringLiteral("LEnglish")),
                          audio.isEmpty() ? QString() : CoursePaths::join(audio),
                          set.text(QStringLiteral("LCatalog"))});
        }
    }
    return notes;
}

Report write(const QList<Note>& notes, const QString& path, qint64 nowMs)
{
    Report report;
    report.notes = int(notes.size());

    // Each sound file goes into the package once, however many notes use it.
    QStringList mediaOfNote;
    QStringList packed; // absolute paths, in package order
    QJsonObject map;
    QHash<QString, QString> nameOfFile;
    for (const Note& n : notes) {
        // A note with no sound, or whose file is not an existing regular file, gets an empty media
        // entry; only the second case counts as missing.
        if (n.soundFile.isEmpty() || !QFileInfo(n.soundFile).isFile()) {
            if (!n.soundFile.isEmpty())
                ++report.missingSounds;
            mediaOfNote.append(QString());
            continue;
        }
        // The canonical path makes two spellings of one file, through links or relative parts,
        // share one entry.
        const QString key = QFileInfo(n.soundFile).canonicalFilePath();
        auto it = nameOfFile.find(key);
        if (it == nameOfFile.end()) {
            // The package index numbers the distinct sounds 0, 1, 2 …; the same number is the
            // media map key, the zip entry name and the index inside the media name.
            const QString name = mediaName(key, int(packed.size()));
            map.insert(QString::number(packed.size()), name);
            packed.append(key);
            it = nameOfFile.insert(key, name);
        }
        mediaOfNote.append(*it);
    }
    report.sounds = int(packed.size());

    // The collection lives in a temporary folder that is removed when work goes out of scope,
    // which happens only after the zip has been closed.
    QTemporaryDir work;
    if (!work.isValid())
        throw AppError(QStringLiteral("Cannot write %1: no temporary folder").arg(path));
    const QString collection = work.filePath(QStringLiteral("collection.anki2"));
    writeCollection(notes, mediaOfNote, collection, nowMs);

    Zip zip(path);
    // Entries in order: collection.anki2, then the media map from entry number to media name, then
    // each sound stored uncompressed under its number.
    zip.addFile(QStringLiteral("collection.anki2"), collection, true);
    zip.addData(QStringLiteral("media"), QJsonDocument(map).toJson(QJsonDocument::Compact));
    for (int i = 0; i < packed.size(); ++i)
        zip.addFile(QString::number(i), packed[i], false);
    zip.close();
    return report;
}

} // namespace AnkiPackage
