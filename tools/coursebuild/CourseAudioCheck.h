#pragma once

#include <QString>
#include <QStringList>

// Whether a built course has every sound its content database names: each
// lesson recording, line, phrase, example and word file, the syllable file of
// every Pinyin token, the feedback sounds; and whether each line's range lies
// inside its lesson recording, after the line before it.
namespace CourseAudioCheck {

// The problems found in the course in output, one text each ("lesson 2,
// line 3: ..."); empty when there are none. Throws AppError when the
// database cannot be read.
QStringList problems(const QString& output);

// Length of a sound file in milliseconds from its header, without decoding
// it; -1 when it is not a sound file.
qint64 lengthMs(const QString& path);

} // namespace CourseAudioCheck
