#include "app/AppPath.h"
#include "app/CourseSession.h"
#include "app/IniFile.h"
#include "content/Statements.h"
#include "FixtureCourse.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

// The session a course is opened in: its database and data sets, the open
// lesson's lines and the random generator the exercises draw from.
class TestCourseSession : public QObject
{
    Q_OBJECT

private slots:
    void opensTheCourseAndLoadsALesson()
    {
        FixtureCourse course;
        course.course.lessons[0].lines = {
            {QStringLiteral("A"), QStringLiteral("你好_！"), QStringLiteral("nǐ hǎo ！"),
             QStringLiteral("Hello!"), 100, 900},
            {QStringLiteral("B"), QStringLiteral("我_要_一点儿_。"),
             QStringLiteral("wǒ yào yī diǎnr2 。"), QStringLiteral("A little."), 1200, 2000}};
        course.write();

        CourseSession session;
        session.open();
        QVERIFY(session.isOpen());
        QVERIFY(session.tblWords().recordCount() > 0);
        QVERIFY(session.TblLessonDef().locate(QStringLiteral("ID"), 1));

        DataSet rows;
        rows.open(session.Conn(), Sql::linesOfLesson(1));
        Lesson& lesson = session.lesson();
        lesson.load(rows, session.settings());
        QCOMPARE(lesson.lineCount(), 2);
        const LessonLine& second = lesson.line(1);
        QCOMPARE(second.PlainChinese, QStringLiteral("我要一点儿。"));
        QCOMPARE(second.Words, QStringList({"我", "要", "一点儿", "。"}));
        QCOMPARE(second.tokens.size(), 5);
        QCOMPARE(second.tokens[3].chinese, QStringLiteral("点儿"));
        QCOMPARE(second.Order, 2);

        lesson.LessonID = 7;
        QCOMPARE(lesson.lineAudio(1), QStringLiteral("Lessons\\Lesson7\\2.mp3"));
        // The recording's folders are made on the way.
        const QString recording = lesson.recordFileName(0);
        QVERIFY(recording.endsWith(QStringLiteral("UserData/Lessons/Lesson7/US1.wav")));
        QVERIFY(QFileInfo(recording).dir().exists());
    }

    void theLineHeardAtAPosition_data()
    {
        QTest::addColumn<qint64>("position");
        QTest::addColumn<int>("line");
        // Ranges 100..900 and 1200..2000: strictly inside counts.
        QTest::newRow("before the first") << qint64(50) << -1;
        QTest::newRow("on a start") << qint64(100) << -1;
        QTest::newRow("inside the first") << qint64(101) << 0;
        QTest::newRow("on an end") << qint64(900) << -1;
        QTest::newRow("between") << qint64(1000) << -1;
        QTest::newRow("inside the second") << qint64(1999) << 1;
        QTest::newRow("past the end") << qint64(5000) << -1;
    }

    void theLineHeardAtAPosition()
    {
        QFETCH(qint64, position);
        QFETCH(int, line);
        FixtureCourse course;
        course.course.lessons[0].lines = {
            {QStringLiteral("A"), QStringLiteral("你好"), QStringLiteral("nǐ hǎo"),
             QStringLiteral("Hello"), 100, 900},
            {QStringLiteral("B"), QStringLiteral("好"), QStringLiteral("hǎo"),
             QStringLiteral("Good"), 1200, 2000}};
        course.write();
        CourseSession session;
        session.open();
        DataSet rows;
        rows.open(session.Conn(), Sql::linesOfLesson(1));
        session.lesson().load(rows, session.settings());
        QCOMPARE(session.lesson().lineAt(position), line);
    }

    void aMissingDatabaseThrowsTheEngineText()
    {
        FixtureCourse course; // not written: no China.bin
        setAppPath(course.folder());
        CourseSession session;
        QVERIFY_THROWS_EXCEPTION(DbError, session.open());
        QVERIFY(!session.isOpen());
    }

    void aSeededGeneratorRepeatsItsDraws()
    {
        CourseSession a;
        CourseSession b;
        a.random().startFrom(42);
        b.random().startFrom(42);
        QList<int> first;
        QList<int> second;
        for (int i = 0; i < 50; ++i) {
            a.random().Randomize(); // frozen: reseeding keeps the sequence
            first.append(a.random().Random(4));
            second.append(b.random().Random(4));
        }
        QCOMPARE(first, second);
        for (int v : first)
            QVERIFY(v >= 0 && v < 4);
        QCOMPARE(a.random().Random(0), 0);
        QCOMPARE(a.random().Random(1), 0);
    }
};

QTEST_GUILESS_MAIN(TestCourseSession)
#include "tst_coursesession.moc"
