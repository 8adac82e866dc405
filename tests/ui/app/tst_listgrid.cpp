/*
 * Tests ListGrid over one DataSet that initTestCase opens on the fixture's Words table, ordered by
 * ID. Before the database is written, one extra word with underscores is appended. The grid adds a
 * leading number column, so two data fields give three model columns. The data set is shared by
 * all tests, so each test moves its current record itself before attaching a grid.
 */
#include "app/CourseSession.h"
#include "app/Fonts.h"
#include "app/ListGrid.h"
#include "FixtureCourse.h"

#include <QApplication>
#include <QImage>
#include <QTest>

// The list grid every browser, result and My Sentences list uses: numbered
// rows read from the data set as painted, odd rows on cream, the selection
// moving the data set's current record.
class TestListGrid : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<FixtureCourse> m_course;
    std::unique_ptr<CourseSession> m_session;
    DataSet m_words;

private slots:
    void initTestCase()
    {
        installFontSubstitutions();
        m_course = std::make_unique<FixtureCourse>();
        // The appended fourth word has underscores in its text fields, to check that they are
        // stripped for display but kept in the data.
        m_course->course.words.append({QStringLiteral("一_下"), QStringLiteral("yí_xià"),
                                       QStringLiteral("a_little"), QString(), QString()});
        m_course->write();
        m_session = std::make_unique<CourseSession>();
        m_session->open();
        m_words.open(m_session->Conn(), {QStringLiteral("select * from Words order by ID"), {}});
    }

    void cleanupTestCase()
    {
        // The data set is closed before the session whose connection it uses is destroyed.
        m_words.close();
        m_session.reset();
    }

    void rowsAreNumberedAndReadWithoutMovingTheCursor()
    {
        ListGrid grid(QStringLiteral("grid"), {QStringLiteral("WChinese"), QStringLiteral("WEnglish")},
                      nullptr);
        m_words.moveTo(2);
        grid.setDataSet(&m_words);
        const QAbstractItemModel* model = grid.model();
        // Four rows: the three words of the fixture plus the one added in initTestCase.
        QCOMPARE(model->rowCount(), 4);
        QCOMPARE(model->columnCount(), 3);
        // Column 0 holds the one-based row number, so row index 3 shows 4.
        QCOMPARE(model->index(3, 0).data().toString(), QStringLiteral("4"));
        QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("你好"));
        // Underscores are word boundaries in the content, not text to show.
        QCOMPARE(model->index(3, 1).data().toString(), QStringLiteral("一下"));
        // The underscore is removed, not replaced, so a_little displays as alittle.
        QCOMPARE(model->index(3, 2).data().toString(), QStringLiteral("alittle"));
        // Painting read every row; the current record is still the one selected.
        QCOMPARE(m_words.recNo(), 2);
        QCOMPARE(grid.currentRecord(), 2);

        // selectRecord takes a one-based record number, like recNo, so 4 is the added word; the
        // data set then reads a_little unchanged.
        grid.selectRecord(4);
        QCOMPARE(m_words.recNo(), 4);
        QCOMPARE(m_words.text(QStringLiteral("WEnglish")), QStringLiteral("a_little"));

        // Detaching leaves an empty model rather than rows from the old data set.
        grid.setDataSet(nullptr);
        QCOMPARE(grid.model()->rowCount(), 0);
    }

    void oddRowsAreCreamUnlessSelected()
    {
        QWidget top;
        ListGrid grid(QStringLiteral("grid"), {QStringLiteral("WChinese")}, &top);
        grid.setGeometry(0, 0, 200, 120);
        m_words.moveTo(3);
        grid.setDataSet(&m_words);
        top.resize(200, 120);
        top.show();
        QVERIFY(QTest::qWaitForWindowExposed(&top));
        const QImage shot = grid.viewport()->grab().toImage();
        auto colourOf = [&](int recNo) {
            // Samples a pixel 3 in from the right and 2 up from the bottom of the record's cell in
            // the first data column.
            const QRect r = grid.cellRect(recNo, 1);
            return QColor(shot.pixel(r.right() - 3, r.bottom() - 2));
        };
        // Records 1 and 3 are the odd rows. Record 3 is current, so the selection colour replaces
        // the cream; even rows use the palette's base colour.
        QCOMPARE(colourOf(1), ListCellDrawer::cream());
        QCOMPARE(colourOf(2), grid.palette().color(QPalette::Base));
        QVERIFY(colourOf(3) != ListCellDrawer::cream()); // selected
        QCOMPARE(colourOf(4), grid.palette().color(QPalette::Base));
        // The number column is 30 pixels wide.
        QCOMPARE(grid.columnWidth(0), 30);
    }

    void aClickNamesItsColumn()
    {
        QWidget top;
        ListGrid grid(QStringLiteral("grid"), {QStringLiteral("WChinese"), QStringLiteral("WEnglish")},
                      &top);
        grid.setGeometry(0, 0, 300, 120);
        m_words.moveTo(1);
        grid.setDataSet(&m_words);
        top.resize(300, 120);
        top.show();
        QVERIFY(QTest::qWaitForWindowExposed(&top));
        QList<int> clicked, records;
        connect(&grid, &ListGrid::cellClicked, this, [&](int c) { clicked.append(c); });
        connect(&grid, &ListGrid::recordChanged, this, [&](int n) { records.append(n); });
        // A click on column 2 of record 3 must report that column once, change the record once,
        // and leave the data set on record 3.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(3, 2).center());
        QCOMPARE(clicked, QList<int>{2});
        QCOMPARE(records, QList<int>{3});
        QCOMPARE(m_words.recNo(), 3);
    }
};

QTEST_MAIN(TestListGrid)
#include "tst_listgrid.moc"
