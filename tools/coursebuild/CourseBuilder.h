#pragma once

#include "CourseAudio.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

struct CourseBuildReport
{
    QStringList warnings; // from the source checks, "file:line: text"
    int lessons = 0;
    int lines = 0;
    int points = 0;
    int phrases = 0;
    int words = 0;
    int pages = 0;
    int filesCopied = 0;       // media files new or changed since the last build
    QStringList picturesDrawn; // relative paths
    CourseAudioReport audio;
};

// Builds a course folder beside the program from a course source folder:
// China.bin, the media copied from the source, and the pictures.
namespace CourseBuilder {

// builderId names this build of the builder: the pictures are redrawn when it
// differs from the one recorded by the previous build into output, and only
// the missing ones are drawn otherwise. Throws AppError on any failure, with
// every source problem listed. With audio, the course's sounds are made
// before the database is written (it holds the line positions they measure)
// and checked after (CourseAudioCheck). A dictionary file (DictionaryWords)
// adds its entries to the vocabulary after the source's own words.
CourseBuildReport build(const QString& source, const QString& output, const QByteArray& builderId,
                        const CourseAudio::Options* audio = nullptr,
                        const QString& dictionary = QString());

// The file in output that records the builder id of the last drawing.
QString pictureStampPath(const QString& output);

} // namespace CourseBuilder
