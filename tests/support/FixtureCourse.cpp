/*
 * Builds the standard fixture course in memory and writes it, through CourseDatabase::write, into
 * the database file of a temporary folder, then sets AppPath to that folder. Tests edit the public
 * course member and call addFile before write(), so write() stores whatever the member holds at
 * that moment. folder() gives the path with a trailing slash, and databasePath() and addFile()
 * build on it. The folder lasts as long as the fixture, because QTemporaryDir removes it when it
 * is destroyed.
 */
#include "FixtureCourse.h"

#include "TestFiles.h"

#include "app/AppPath.h"
#include "content/ContentDatabase.h"
#include "CourseDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

FixtureCourse::FixtureCourse() = default;

Course FixtureCourse::standard()
{
    Course c;
    // The brace initialisers follow the member order of Course's catalog type. Only "Basics" gets
    // lessons below, so "Empty" stays a catalog without any.
    c.catalogs = {{QStringLiteral("Basics"), QStringLiteral("first steps"), 1},
                  {QStringLiteral("Empty"), QString(), 2}};
    CourseLesson greet;
    greet.key = 1;
    greet.folder = 1;
    greet.catalog = QStringLiteral("Basics");
    greet.title = QStringLiteral("Greetings");
    // Course paths keep backslashes as the course stores them. addFile turns them into slashes
    // when a test writes the matching file.
    greet.audioFile = QStringLiteral("Lessons\\Lesson1\\Lesson1.mp3");
    // The two numbers that end each line rise from line to line without overlapping (0 to 900,
    // 1200 to 2100, 2400 to 3600), leaving a gap between neighbouring lines.
    greet.lines = {
        {QStringLiteral("A"), QStringLiteral("你好_！"), QStringLiteral("nǐ hǎo ！"),
         QStringLiteral("Hello!"), 0, 900},
        {QStringLiteral("B"), QStringLiteral("你_好_吗_？"), QStringLiteral("nǐ hǎo ma ？"),
         QStringLiteral("How are you?"), 1200, 2100},
        {QStringLiteral("A"), QStringLiteral("我_很_好_，_谢谢_。"),
         QStringLiteral("wǒ hěn hǎo ， xiè xie 。"), QStringLiteral("I'm fine, thanks."), 2400,
         3600},
    };
    greet.points = {
        {QStringLiteral("Use of NI HAO"), QStringLiteral("你好 is the everyday greeting.")}};
    CourseLesson numbers;
    numbers.key = 2;
    numbers.folder = 2;
    numbers.catalog = QStringLiteral("Basics");
    numbers.title = QStringLiteral("Numbers");
    numbers.audioFile = QStringLiteral("Lessons\\Lesson2\\Lesson2.mp3");
    numbers.lines = {{QStringLiteral("A"), QStringLiteral("一_二_三"), QStringLiteral("yī èr sān"),
                      QStringLiteral("One, two, three"), 0, 1500}};
    c.lessons = {greet, numbers};
    // The second phrase has a blank where the first has "12".
    c.phrases = {{1, QStringLiteral("12"), QStringLiteral("马马虎虎"),
                  QStringLiteral("mǎ mǎ hū hū"), QStringLiteral("so-so"),
                  QStringLiteral("我的中文马马虎虎。"), QStringLiteral("My Chinese is so-so.")},
                 {2, QStringLiteral(" "), QStringLiteral("一路平安"),
                  QStringLiteral("yī lù píng ān"), QStringLiteral("have a good trip"),
                  QStringLiteral("祝你一路平安！"), QStringLiteral("Have a good trip!")}};
    // Only the first word names a sound file; the other two leave that field empty.
    c.words = {{QStringLiteral("你好"), QStringLiteral("nǐ hǎo"), QStringLiteral("hello"),
                QString(), QStringLiteral("nihao.mp3")},
               {QStringLiteral("阿姨"), QStringLiteral("Āyí"), QStringLiteral("auntie"), QString(),
                QString()},
               {QStringLiteral("谢谢"), QStringLiteral("xiè xie"), QStringLiteral("thanks"),
                QString(), QString()}};
    // One page per section, each with order 1, as the header promises.
    c.pages = {{QStringLiteral("PinYin"), QStringLiteral("Tones"),
                QStringLiteral("Pages\\tones.htm"), QString(), 1},
               {QStringLiteral("Writing"), QStringLiteral("Strokes"),
                QStringLiteral("Pages\\strokes.htm"), QString(), 1},
               {QStringLiteral("Grammar"), QStringLiteral("Measure words"),
                QStringLiteral("Pages\\measure.htm"), QString(), 1},
               {QStringLiteral("Culture"), QStringLiteral("Festivals"),
                QStringLiteral("Pages\\festivals.htm"), QString(), 1}};
    return c;
}

QString FixtureCourse::folder() const
{
    // The trailing slash lets callers append a relative name directly, as databasePath and addFile
    // do.
    return m_dir.path() + u'/';
}

QString FixtureCourse::databasePath() const
{
    return folder() + ContentDatabase::fileName();
}

void FixtureCourse::write()
{
    // The current course member is written, so changes a test made to it after construction are
    // included.
    CourseDatabase::write(course, databasePath());
    setAppPath(folder());
}

void FixtureCourse::addFile(const QString& relative, const QByteArray& content)
{
    // QString(relative) copies the const argument so that replace can change it. For example,
    // "Lessons\\Lesson1\\Lesson1.mp3" becomes "Lessons/Lesson1/Lesson1.mp3" under the folder.
    writeTestFile(folder() + QString(relative).replace(u'\\', u'/'), content);
}
