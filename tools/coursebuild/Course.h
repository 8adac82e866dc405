#pragma once

#include <QList>
#include <QString>

// A course as the builder holds it between reading its source and writing the
// content database. Relative paths use "\" as the database stores them.

struct CourseCatalog
{
    QString name;
    QString comment;
    int order = 0;
};

struct CourseLine
{
    QString speaker;  // "A" or "B": which voice speaks the line
    QString chinese;  // words separated by "_"
    QString spell;    // Pinyin tokens separated by one space
    QString english;
    int startMs = 0;  // range of the line in the lesson recording
    int endMs = 0;
};

struct CourseLanguagePoint
{
    QString title;
    QString comment;
};

struct CourseLesson
{
    int key = 0;        // View_Lesson.ID / LessonDef.ID
    int folder = 0;     // LessonDef.LessonID: number of the lesson's media folders
    QString catalog;    // name of its catalog
    QString title;
    QString audioFile;  // LessonFileNameC
    QString background; // LessonBG, may be empty
    QList<CourseLine> lines;
    QList<CourseLanguagePoint> points;
};

struct CoursePhrase
{
    int id = 0;
    QString sno;        // may be blank: the files are then named by id
    QString chinese;
    QString spell;
    QString english;
    QString example;
    QString exampleEnglish;
};

struct CourseWord
{
    QString chinese;
    QString spell;
    QString english;
    QString comment;
    QString sound;      // file name in Words\, may be blank
};

struct CoursePage
{
    QString section;    // "PinYin", "Writing", "Grammar" or "Culture"
    QString title;
    QString url;        // path relative to the program folder, or a web address
    QString comment;
    int order = 0;
};

struct Course
{
    QList<CourseCatalog> catalogs;
    QList<CourseLesson> lessons;
    QList<CoursePhrase> phrases;
    QList<CourseWord> words;
    QList<CoursePage> pages;
};
