/*
 * Tests the Anki package export end to end. init builds a fresh fixture course with two sound
 * files and five saved sentences, and cleanup drops it, so each test starts from the same data.
 * The main test picks two categories with AnkiPackage::notesOf, writes the package and opens the
 * zip with the local unzip helper. It then copies the collection out to a file and queries it
 * through Connection and DataSet, checking the models, decks, notes and cards. The other tests
 * check that a note's guid does not change between exports, that an earlier file is replaced, and
 * what error a failed write raises.
 */
#include "app/AppError.h"
#include "content/Connection.h"
#include "content/ContentDatabase.h"
#include "content/DataSet.h"
#include "content/Statements.h"
#include "FixtureCourse.h"
#include "mysentences/AnkiPackage.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <zip.h>

namespace {

// The files of a zip, read back with libzip.
QHash<QString, QByteArray> unzip(const QString& path)
{
    QHash<QString, QByteArray> files;
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    // When the zip cannot be opened the hash comes back empty, so the callers' contains and size
    // checks fail instead of reading through a null handle.
    if (!zip)
        return files;
    // Entries are read by index, each into a buffer sized from its stat, so every file is read
    // back whole.
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(zip, zip_uint64_t(i), 0, &st);
        QByteArray data(qsizetype(st.size), '\0');
        zip_file_t* f = zip_fopen_index(zip, zip_uint64_t(i), 0);
        zip_fread(f, data.data(), st.size);
        zip_fclose(f);
        // The key is the entry's name inside the archive, such as "collection.anki2", "media" or
        // "0".
        files.insert(QString::fromUtf8(st.name), data);
    }
    zip_close(zip);
    return files;
}

} // namespace

// A flashcard package written from saved sentences and read back as Anki
// reads it: the collection with SQLite, the media map, the sound files.
class TestAnkiPackage : public QObject
{
    Q_OBJECT

private:
    // init makes a new course and cleanup resets it, so no test sees another test's sentences or
    // files.
    std::unique_ptr<FixtureCourse> m_course;
    // One temporary folder serves the whole test object, so files written into it by one test can
    // still be there in the next.
    QTemporaryDir m_out;

    // The arguments reach Sql::insertMySentence in a different order: save takes chinese before
    // spell, the statement takes spell before chinese.
    void save(Connection& db, const QString& category, const QString& chinese, const QString& spell,
              const QString& english, const QString& audio)
    {
        db.exec(Sql::insertMySentence(category, spell, chinese, english, audio));
    }

private slots:
    void init()
    {
        m_course = std::make_unique<FixtureCourse>();
        m_course->write();
        // The files are stored with forward slashes, while the sentences name them with
        // backslashes and, for the phrase, in another letter case ("SLang", "Slang"); the test
        // expects both forms to find these files.
        m_course->addFile(QStringLiteral("Lessons/Lesson1/1.mp3"), "sound of line one");
        m_course->addFile(QStringLiteral("Slang/12.mp3"), "sound of a phrase");
        Connection db;
        db.open(m_course->databasePath(), ContentDatabase::password());
        // The ampersand and angle brackets check that the English is HTML-escaped in the note's
        // field.
        save(db, QStringLiteral("Teacher's list"), QStringLiteral("你好！"),
             QStringLiteral("nǐ hǎo ！"), QStringLiteral("Hello & <welcome>"),
             QStringLiteral("Lessons\\Lesson1\\1.mp3"));
        // "Other" is not among the categories the test chooses, so this sentence is left out of
        // the export.
        save(db, QStringLiteral("Other"), QStringLiteral("不要"), QStringLiteral("bú yào"),
             QStringLiteral("Not this one"), QStringLiteral("Lessons\\Lesson1\\1.mp3"));
        save(db, QStringLiteral("Idiomatic Phrases"), QStringLiteral("马马虎虎"),
             QStringLiteral("mǎ mǎ hū hū"), QStringLiteral("so-so"),
             QStringLiteral("SLang\\12.mp3"));
        // No Lesson9 file is ever added, so this sentence's sound is the one missing and its Audio
        // field is left empty.
        save(db, QStringLiteral("Teacher's list"), QStringLiteral("再见"),
             QStringLiteral("zài jiàn"), QStringLiteral("Goodbye"),
             QStringLiteral("Lessons\\Lesson9\\9.mp3"));
        // The same sound again, from another sentence of a chosen category.
        save(db, QStringLiteral("Idiomatic Phrases"), QStringLiteral("马马虎虎吧"),
             QStringLiteral("mǎ mǎ hū hū ba"), QStringLiteral("so-so, I guess"),
             QStringLiteral("Slang\\12.mp3"));
    }

    void cleanup() { m_course.reset(); }

    void packageReadsBackAsAnkiReadsIt()
    {
        Connection db;
        db.open(m_course->databasePath(), ContentDatabase::password());
        const auto notes = AnkiPackage::notesOf(
            db, {QStringLiteral("Teacher's list"), QStringLiteral("Idiomatic Phrases")});
        // Four notes: two from "Teacher's list" and two from "Idiomatic Phrases".
        QCOMPARE(notes.size(), 4);
        const QString path = m_out.filePath(QStringLiteral("my sentences.apkg"));
        const qint64 now = 1765000000000;
        const AnkiPackage::Report report = AnkiPackage::write(notes, path, now);
        QCOMPARE(report.notes, 4);
        // The two sentences that share Slang\12.mp3 count as one sound, so there are two packed
        // sounds with one missing.
        QCOMPARE(report.sounds, 2);
        QCOMPARE(report.missingSounds, 1);

        const QHash<QString, QByteArray> files = unzip(path);
        // Four entries: the collection, the media map and the two sounds, named "0" and "1".
        QCOMPARE(QStringList(files.keys()).size(), 4);
        QVERIFY(files.contains(QStringLiteral("collection.anki2")));
        // A plain SQLite file, not an encrypted one.
        QVERIFY(files[QStringLiteral("collection.anki2")].startsWith("SQLite format 3"));

        // The media map names each packed file once, by its number.
        const QJsonObject media = QJsonDocument::fromJson(files[QStringLiteral("media")]).object();
        QCOMPARE(media.keys(), QStringList({"0", "1"}));
        QCOMPARE(files[QStringLiteral("0")], QByteArray("sound of line one"));
        QCOMPARE(files[QStringLiteral("1")], QByteArray("sound of a phrase"));
        // The names in the media map are the ones the notes must use in their [sound:...] fields.
        const QString lineSound = media[QStringLiteral("0")].toString();
        const QString phraseSound = media[QStringLiteral("1")].toString();
        QVERIFY(lineSound.endsWith(QStringLiteral(".mp3")));
        QVERIFY(lineSound != phraseSound);

        // The collection is copied out of the zip because Connection opens a path on disk.
        const QString collection = m_out.filePath(QStringLiteral("collection.anki2"));
        QFile out(collection);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(files[QStringLiteral("collection.anki2")]);
        out.close();
        Connection anki;
        // An empty password opens the file as plain SQLite.
        anki.open(collection, QString());

        DataSet col;
        col.open(anki, {QStringLiteral("Select * from col"), {}});
        QCOMPARE(col.recordCount(), 1);
        QCOMPARE(col.integer(QStringLiteral("ver")), 11);
        const QJsonObject models =
            QJsonDocument::fromJson(col.text(QStringLiteral("models")).toUtf8()).object();
        QCOMPARE(models.size(), 1);
        const QJsonObject model = models.begin()->toObject();
        QStringList fields;
        for (const QJsonValue& f : model[QStringLiteral("flds")].toArray())
            fields.append(f.toObject()[QStringLiteral("name")].toString());
        QCOMPARE(fields, QStringList({"Chinese", "Pinyin", "English", "Audio"}));
        QVERIFY(model[QStringLiteral("tmpls")]
                    .toArray()[0]
                    .toObject()[QStringLiteral("qfmt")]
                    .toString()
                    .contains(QStringLiteral("{{Audio}}")));
        // The model's did names the deck, and the decks JSON is keyed by that id written as a
        // string.
        const qint64 deckId = model[QStringLiteral("did")].toInteger();
        const QJsonObject decks =
            QJsonDocument::fromJson(col.text(QStringLiteral("decks")).toUtf8()).object();
        QCOMPARE(decks[QString::number(deckId)].toObject()[QStringLiteral("name")].toString(),
                 QStringLiteral("My Sentences"));

        DataSet noteRows;
        noteRows.open(anki, {QStringLiteral("Select * from notes order by id"), {}});
        QStringList got;
        for (noteRows.first(); !noteRows.eof(); noteRows.next()) {
            QCOMPARE(noteRows.integer(QStringLiteral("mid")),
                     model[QStringLiteral("id")].toInteger());
            const QString sortField = noteRows.text(QStringLiteral("sfld"));
            // The checksum is the first 8 hex digits of the SHA-1 of the sort field, read as a
            // number; for example, a hash that starts with "0a1b2c3d" gives 169552957.
            const qint64 csum =
                QCryptographicHash::hash(sortField.toUtf8(), QCryptographicHash::Sha1)
                    .toHex()
                    .left(8)
                    .toLongLong(nullptr, 16);
            QCOMPARE(noteRows.integer(QStringLiteral("csum")), csum);
            // The 0x1f field separator becomes '|' so that each row can be compared as one string;
            // the tags carry blanks at both ends, and the blanks inside a category name become
            // underscores.
            got.append(noteRows.text(QStringLiteral("tags")) + u'#' +
                       noteRows.text(QStringLiteral("flds")).replace(u'\x1f', u'|'));
        }
        const QString line = QStringLiteral("[sound:%1]").arg(lineSound);
        const QString phrase = QStringLiteral("[sound:%1]").arg(phraseSound);
        // In id order the notes follow the order of the chosen categories and then the saved
        // order, not the saved order alone: 再见 was saved before the phrases but comes second.
        QCOMPARE(got, QStringList({
                          " Teacher's_list #你好！|nǐ hǎo ！|Hello &amp; &lt;welcome&gt;|" + line,
                          " Teacher's_list #再见|zài jiàn|Goodbye|",
                          " Idiomatic_Phrases #马马虎虎|mǎ mǎ hū hū|so-so|" + phrase,
                          " Idiomatic_Phrases #马马虎虎吧|mǎ mǎ hū hū ba|so-so, I guess|" + phrase,
                      }));

        // One new card per note, in the package's deck, in order.
        DataSet cards;
        cards.open(anki, {QStringLiteral("Select c.did, c.due, c.queue from cards c join notes n "
                                         "on n.id = c.nid order by c.due"),
                          {}});
        QCOMPARE(cards.recordCount(), 4);
        // The cards run in note order: due counts up from 1, and queue 0 is the new queue.
        for (int i = 1; !cards.eof(); cards.next(), ++i) {
            QCOMPARE(cards.integer(QStringLiteral("did")), deckId);
            QCOMPARE(cards.integer(QStringLiteral("due")), i);
            QCOMPARE(cards.integer(QStringLiteral("queue")), 0);
        }
    }

    void aSecondExportKeepsTheNotesIdentity()
    {
        // Anki matches notes by guid: the same sentence is the same note again.
        const AnkiPackage::Note note{QStringLiteral("你好"), QStringLiteral("nǐ hǎo"),
                                     QStringLiteral("Hello"), QString(), QStringLiteral("A")};
        QStringList guids;
        // The two export times differ, so the test can tell whether the guid depends on the time.
        for (qint64 now : {qint64(1765000000000), qint64(1766000000000)}) {
            const QString path = m_out.filePath(QStringLiteral("again.apkg"));
            AnkiPackage::write({note}, path, now);
            QFile out(m_out.filePath(QStringLiteral("again.anki2")));
            // Truncate stops the second, possibly shorter, collection from keeping bytes of the
            // first.
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(unzip(path)[QStringLiteral("collection.anki2")]);
            out.close();
            Connection anki;
            anki.open(out.fileName(), QString());
            DataSet notes;
            notes.open(anki, {QStringLiteral("Select guid from notes"), {}});
            guids.append(notes.text(QStringLiteral("guid")));
        }
        QCOMPARE(guids[0], guids[1]);
        QVERIFY(!guids[0].isEmpty());
    }

    // The file that is already there is not a zip, so reading back a collection afterwards shows
    // that write replaced it.
    void replacesAnEarlierFileAndFailsInWords()
    {
        const QString path = m_out.filePath(QStringLiteral("kept.apkg"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an earlier export");
        old.close();
        const AnkiPackage::Note note{QStringLiteral("一"), QString(), QString(), QString(),
                                     QStringLiteral("A")};
        AnkiPackage::write({note}, path, 1765000000000);
        QVERIFY(unzip(path).contains(QStringLiteral("collection.anki2")));

        const QString nowhere = m_out.filePath(QStringLiteral("no/such/folder/x.apkg"));
        try {
            // The parent folders do not exist, and the test expects an AppError whose message
            // begins with "Cannot write " and the path.
            AnkiPackage::write({note}, nowhere, 1765000000000);
            QFAIL("wrote into a folder that does not exist");
        } catch (const AppError& e) {
            QVERIFY2(e.message().startsWith(QStringLiteral("Cannot write ") + nowhere),
                     qPrintable(e.message()));
        }
    }
};

QTEST_GUILESS_MAIN(TestAnkiPackage)
#include "tst_ankipackage.moc"
