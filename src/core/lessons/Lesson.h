#pragma once

#include "lessons/PinyinText.h"

#include <QList>
#include <QString>
#include <QStringList>

class DataSet;
struct LessonSettings;

// One line of a lesson as the content database gives it, with what the text
// rules derive from it.
struct LessonLine
{
    QString Chinese; // words separated by "_"
    QString Spell;
    QString English;
    QString PlainChinese;
    QStringList Words;
    QList<PinyinText::Token> tokens; // the word columns, Pinyin over characters
    int StartPos = 0;                // milliseconds in the lesson recording
    int EndPos = 0;
    int Order = 0; // LCOrder: names the line's sound and recording files
};

// The open lesson's data: its lines in LCOrder order, its recording and the
// number of its folders. Nothing here knows how a line is drawn.
class Lesson
{
public:
    // Replaces the lines with the rows of a Contents query, each split with
    // the separators of settings.
    void load(DataSet& rows, const LessonSettings& settings);
    void clear();

    int lineCount() const { return int(m_lines.size()); }
    const LessonLine& line(int index) const { return m_lines.at(index); }
    const QList<LessonLine>& lines() const { return m_lines; }

    // The line heard at a position of the recording: the first whose range
    // holds it strictly inside; -1 when none does.
    int lineAt(qint64 position) const;

    // The lesson's definition: recording (relative to the course folder, empty
    // for none) and folder number.
    QString AudioFile;
    int LessonID = 0;

    // The line's own sound file, relative to the course folder.
    QString lineAudio(int index) const;
    // The learner's recording of the line; its folders are made first
    // (throws AppError when one cannot be).
    QString recordFileName(int index) const;
    // The syllables heard in the line (PinyinText::spokenSyllables).
    QStringList syllables(int index) const;
    // Whether the learner has recorded the line (a file is there); makes no folder.
    bool hasRecording(int index) const;

private:
    QList<LessonLine> m_lines;
};

// Fills a line's texts: PlainChinese, Words and the word columns.
LessonLine makeLessonLine(const QString& chinese, const QString& spell, const QString& english,
                          const LessonSettings& settings);
