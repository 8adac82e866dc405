#pragma once

#include "Course.h"
#include "LineAlignment.h"

#include <functional>
#include <QStringList>

// Reads a course from its hand-written source folder (layout and syntax in
// course/README.md): catalogs.txt, phrases.txt, words.txt, pages.txt and one
// file per lesson in lessons/. Everything else in the folder is media that the
// builder copies as it is.
class CourseSource
{
public:
    // Looks at one Pinyin token of a lesson line or phrase with the characters
    // it covers and returns a problem text, or an empty string when it is
    // fine. A dictionary of readings plugs in here.
    using TokenCheck = std::function<QString(const LineToken&)>;

    explicit CourseSource(QString folder);

    void setTokenCheck(TokenCheck check) { m_tokenCheck = std::move(check); }

    // Reads and checks every file. Throws AppError listing every problem,
    // one "file:line: text" per line, so that one run shows them all.
    Course read();

    // Problems that do not stop a build, in the same form: lesson words
    // missing from the vocabulary. Filled by read().
    const QStringList& warnings() const { return m_warnings; }

    // Whether a top-level entry of the source folder is course text rather
    // than media to be copied.
    static bool isText(const QString& name);

private:
    struct Row;
    struct Table;

    QString path(const QString& relative) const;
    QList<QString> readLines(const QString& relative);
    Table readTable(const QString& relative, const QStringList& required,
                    const QStringList& optional);
    void readCatalogs(Course& course);
    void readLessons(Course& course);
    void readLesson(Course& course, const QString& relative);
    void readPhrases(Course& course);
    void readWords(Course& course);
    void readPages(Course& course);
    void checkVocabulary(const Course& course);
    void checkTokens(const QString& file, int line, const QString& where,
                     const LineAlignment& alignment);
    void problem(const QString& file, int line, const QString& text);

    // Where a lesson and its lines were written, for messages of the checks
    // that run after all files are read.
    struct LessonOrigin
    {
        QString file;
        int keyLine = 0;
        int catalogLine = 0;
        QList<int> lines; // the Pinyin row of each lesson line
    };

    QString m_folder;
    TokenCheck m_tokenCheck;
    QStringList m_problems;
    QStringList m_warnings;
    QList<LessonOrigin> m_lessonOrigins; // parallel to Course::lessons
};
