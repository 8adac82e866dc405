/*
 * Fills and reads the open lesson's lines. makeLessonLine derives a line's plain text, words and
 * Pinyin tokens using the separators in the settings. load rebuilds the list from a Contents data
 * set. The per-line file methods combine LessonID with the line's Order to name its files through
 * CoursePaths, and they expect an index from 0 to lineCount() - 1.
 */
#include "lessons/Lesson.h"

#include "content/CoursePaths.h"
#include "content/DataSet.h"
#include "lessons/LessonSettings.h"

LessonLine makeLessonLine(const QString& chinese, const QString& spell, const QString& english,
                          const LessonSettings& settings)
{
    LessonLine line;
    line.Chinese = chinese;
    line.Spell = spell;
    line.English = english;
    // PlainChinese is set before tokens because the token split takes it as input.
    line.PlainChinese = PinyinText::plainChinese(chinese);
    line.Words = PinyinText::splitWords(chinese, settings.SplitChar1);
    line.tokens = PinyinText::tokens(spell, settings.SplitChar2, line.PlainChinese);
    return line;
}

void Lesson::load(DataSet& rows, const LessonSettings& settings)
{
    // Clearing first means a data set with no rows leaves the lesson with no lines.
    clear();
    // first() rewinds the set, so wherever it stood before the call does not matter; lines are
    // appended in the data set's order.
    for (rows.first(); !rows.eof(); rows.next()) {
        LessonLine line = makeLessonLine(rows.text(QStringLiteral("LChinese")),
                                         rows.text(QStringLiteral("LSpell")),
                                         rows.text(QStringLiteral("LEnglish")), settings);
        line.StartPos = int(rows.integer(QStringLiteral("LStartChinese")));
        line.EndPos = int(rows.integer(QStringLiteral("LEndChinese")));
        line.Order = int(rows.integer(QStringLiteral("LCOrder")));
        m_lines.append(std::move(line));
    }
}

void Lesson::clear()
{
    m_lines.clear();
}

int Lesson::lineAt(qint64 position) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        // Both ends are strict: with a line from 1000 to 2000, position 1000 or 2000 belongs to it
        // only if another line holds it inside.
        if (m_lines[i].StartPos < position && position < m_lines[i].EndPos)
            return int(i);
    }
    return -1;
}

QString Lesson::lineAudio(int index) const
{
    return CoursePaths::lineAudio(LessonID, m_lines.at(index).Order);
}

QString Lesson::recordFileName(int index) const
{
    return CoursePaths::lineRecording(LessonID, m_lines.at(index).Order);
}

bool Lesson::hasRecording(int index) const
{
    // Only the file's name is checked in the learner's folder; calling recordFileName here would
    // create its folders.
    return CoursePaths::learnerExists(CoursePaths::lineRecordingName(LessonID, m_lines.at(index).Order));
}

QStringList Lesson::syllables(int index) const
{
    return PinyinText::spokenSyllables(m_lines.at(index).tokens);
}
