// velmora-coursebuild [--no-audio] [--dictionary FILE] <course source folder> <output folder>
// velmora-coursebuild --check-tones <output folder>
// velmora-coursebuild --without-sentences <China.bin> <copy>
//
// Builds the content database, copies the media, draws the pictures and
// synthesises the sounds of a course into the output folder (the program's
// folder). --no-audio leaves the sounds out (the line positions stay 0).
// --dictionary adds a whole dictionary (tools/readings/dictionary.mjs) to the
// course's vocabulary.
// --check-tones measures the pitch of every syllable sound of a built course
// and prints, per tone, the share of files that carry it; it exits with 1
// when a tone falls short of the goal.
// --without-sentences copies a built content database without the saved
// sentences it holds: the course file a package installs.

#include "app/AppError.h"
#include "CourseBuilder.h"
#include "CourseDatabase.h"
#include "ToneCheck.h"

#include <QCryptographicHash>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

namespace {

// The builder's own file: a new build of the builder redraws the pictures.
QByteArray builderId()
{
    QFile self(QCoreApplication::applicationFilePath());
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (self.open(QIODevice::ReadOnly))
        hash.addData(&self);
    return hash.result().toHex();
}

} // namespace

int main(int argc, char* argv[])
{
    // Drawing text needs a GUI application but never a display, nor the
    // desktop session whose absence Qt reports.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (type == QtWarningMsg && text.startsWith(QStringLiteral("QStandardPaths:")))
                return;
            QTextStream(stderr) << qFormatLogMessage(type, context, text) << '\n';
        });
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QStringLiteral("--check-tones")) {
        try {
            const ToneCheck::Figures f = ToneCheck::measure(args[2]);
            for (const QString& line : f.report())
                out << line << '\n';
            for (const QString& name : f.unreadable)
                err << "not readable: " << name << '\n';
            return f.reachesGoal() && f.unreadable.isEmpty() ? 0 : 1;
        } catch (const AppError& e) {
            err << "velmora-coursebuild: " << e.message() << '\n';
            return 1;
        }
    }
    if (args.size() == 4 && args[1] == QStringLiteral("--without-sentences")) {
        try {
            CourseDatabase::copyWithoutSentences(args[2], args[3]);
            return 0;
        } catch (const AppError& e) {
            err << "velmora-coursebuild: " << e.message() << '\n';
            return 1;
        }
    }
    const bool audio = !args.removeOne(QStringLiteral("--no-audio"));
    QString dictionary;
    if (const qsizetype at = args.indexOf(QStringLiteral("--dictionary"));
        at > 0 && at + 1 < args.size()) {
        dictionary = args.takeAt(at + 1);
        args.removeAt(at);
    }
    if (args.size() != 3) {
        err << "usage: velmora-coursebuild [--no-audio] [--dictionary FILE] <course source "
               "folder> <output folder>\n"
               "       velmora-coursebuild --check-tones <output folder>\n"
               "       velmora-coursebuild --without-sentences <China.bin> <copy>\n";
        return 2;
    }
    try {
        const CourseAudio::Options sounds;
        const CourseBuildReport r = CourseBuilder::build(args[1], args[2], builderId(),
                                                         audio ? &sounds : nullptr, dictionary);
        for (const QString& w : r.warnings)
            err << "warning: " << w << '\n';
        out << QStringLiteral("course: %1 lessons, %2 lines, %3 language points, %4 phrases, "
                              "%5 words, %6 pages; %7 media files copied, %8 pictures drawn\n")
                   .arg(r.lessons)
                   .arg(r.lines)
                   .arg(r.points)
                   .arg(r.phrases)
                   .arg(r.words)
                   .arg(r.pages)
                   .arg(r.filesCopied)
                   .arg(r.picturesDrawn.size());
        if (audio) {
            out << QStringLiteral("sounds: %1 files, %2 synthesised, %3 from the source, %4 "
                                  "removed\n")
                       .arg(r.audio.files)
                       .arg(r.audio.made)
                       .arg(r.audio.supplied)
                       .arg(r.audio.removed);
        }
    } catch (const AppError& e) {
        err << "velmora-coursebuild: " << e.message() << '\n';
        return 1;
    }
    return 0;
}
