#pragma once

#include <QString>

// The one place where course and user-data paths are made. Relative paths are
// written with "\" as in the course data; joining turns every separator into
// "/" and finds each component without regard to letter case, so "Slang\1.mp3"
// and "SLang\1.mp3" name the same file. A component that does not exist in any
// case is kept as written (a file about to be created).
namespace CoursePaths {

// AppPath + relative.
QString join(const QString& relative);
// base (a folder) + relative.
QString join(const QString& base, const QString& relative);
// LearnerPath + relative: the learner's own files.
QString learnerJoin(const QString& relative);
// AppPath + relative names an existing file or folder.
bool exists(const QString& relative);
// LearnerPath + relative names an existing file or folder.
bool learnerExists(const QString& relative);

// Makes sure the folder exists, creating this one level when it does not;
// throws AppError("Cannot create " + folder) when it cannot be created.
void EnsureFolder(const QString& folder);

// Relative paths built from database values (a phrase's number: Phrasebook::phraseNumber).
QString lineAudio(qint64 lessonFolder, qint64 order); // Lessons\Lesson<L>\<N>.mp3
QString phraseAudio(const QString& number);           // Slang\<K>.mp3
QString phraseExampleAudio(const QString& number);    // Slang\<K>-1.mp3
QString wordAudio(const QString& sound);              // Words\<S>
QString syllableSound(const QString& converted);      // Sound\<T>.mp3

// The learner's recordings, in the learner's root. Each folder level is
// ensured first, from the top.
QString lineRecording(qint64 lessonFolder, qint64 order); // UserData\Lessons\Lesson<L>\US<N>.wav
QString phraseRecording(const QString& number);           // UserData\Slang\US<K>.wav
// The same recordings relative to the course folder, no folder made (for
// asking whether the learner has recorded).
QString lineRecordingName(qint64 lessonFolder, qint64 order);
QString phraseRecordingName(const QString& number);

} // namespace CoursePaths
