// A benchmark, not a test: bench_ankiexport SOUND_FOLDER [SENTENCES] [RUNS]
// Saves SENTENCES sentences into a fixture course, each with a sound file of
// its own copied from the MP3 files of SOUND_FOLDER (taken in turn), and times
// the export of them all as an Anki package; prints the package's size.
#include "content/Connection.h"
#include "content/ContentDatabase.h"
#include "content/Statements.h"
#include "FixtureCourse.h"
#include "mysentences/AnkiPackage.h"

#include <algorithm>
#include <cstdio>
#include <QCoreApplication>
#include <QDateTime>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_ankiexport SOUND_FOLDER [SENTENCES] [RUNS]\n");
        return 2;
    }
    const int sentences = argc > 2 ? std::atoi(argv[2]) : 500;
    const int runs = argc > 3 ? std::atoi(argv[3]) : 5;
    QStringList sounds;
    QDirIterator it(QString::fromLocal8Bit(argv[1]), {QStringLiteral("*.mp3")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        sounds.append(it.next());
    if (sounds.isEmpty()) {
        std::fprintf(stderr, "no MP3 files under %s\n", argv[1]);
        return 2;
    }

    FixtureCourse course;
    course.write();
    qint64 soundBytes = 0;
    {
        // The setup connection lives only in this block, so it is closed before the timed runs
        // open their own.
        Connection db;
        db.open(course.databasePath(), ContentDatabase::password());
        inTransaction(db, [&] {
            for (int i = 0; i < sentences; ++i) {
                // Every sentence gets its own file name, but the content is reused in turn: with 3
                // source files, sentence 7 copies sounds[1] into Saved\7.mp3.
                const QString relative = QStringLiteral("Saved\\%1.mp3").arg(i);
                QFile source(sounds[i % sounds.size()]);
                source.open(QIODevice::ReadOnly);
                const QByteArray data = source.readAll();
                // The total of the copied sound bytes is printed at the end, so it can be set
                // against the package size.
                soundBytes += data.size();
                course.addFile(relative, data);
                // i % 5 spreads the sentences over five categories, and the export below names all
                // five, so every sentence is exported.
                db.exec(Sql::insertMySentence(QStringLiteral("Category %1").arg(i % 5),
                                              QStringLiteral("nǐ hǎo %1").arg(i),
                                              QStringLiteral("你好%1").arg(i),
                                              QStringLiteral("Hello number %1").arg(i), relative));
            }
        });
    }

    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("bench.apkg"));
    QList<double> ms;
    for (int run = 0; run < runs; ++run) {
        Connection db;
        // Opening the connection comes before clock.start, so only notesOf and write are timed.
        db.open(course.databasePath(), ContentDatabase::password());
        QElapsedTimer clock;
        clock.start();
        const auto notes =
            AnkiPackage::notesOf(db, {QStringLiteral("Category 0"), QStringLiteral("Category 1"),
                                      QStringLiteral("Category 2"), QStringLiteral("Category 3"),
                                      QStringLiteral("Category 4")});
        const AnkiPackage::Report report =
            AnkiPackage::write(notes, path, QDateTime::currentMSecsSinceEpoch());
        // nsecsElapsed divided by 1e6 gives milliseconds with a fractional part.
        ms.append(double(clock.nsecsElapsed()) / 1e6);
        std::printf("run %d: %d notes, %d sounds, %.1f ms, package %lld bytes\n", run + 1,
                    report.notes, report.sounds, ms.back(),
                    static_cast<long long>(QFileInfo(path).size()));
    }
    // After sorting, ms[size / 2] is the median: index 2 of 5 runs, or the upper middle value for
    // an even count.
    std::sort(ms.begin(), ms.end());
    std::printf("sounds %lld bytes; export median %.1f ms (%.1f..%.1f)\n",
                static_cast<long long>(soundBytes), ms[ms.size() / 2], ms.front(), ms.back());
    return 0;
}
