/*
 * Turns a course source folder into a Course, and gathers every problem as a "file:line: text"
 * string instead of stopping at the first one. read() runs the readers in a fixed order: catalogs
 * first, because readLessons checks each lesson's catalog against them, then lessons, phrases,
 * words and pages. The tables go through readTable, and the lesson files go through a
 * section-by-section parser in readLesson. Pinyin is checked through Alignment and the optional
 * token check in checkTokens. m_lessonOrigins keeps the file lines of each lesson so the later
 * checks in readLessons and checkVocabulary can point back at them; vocabulary gaps only become
 * warnings.
 */
#include "CourseSource.h"

#include "app/AppError.h"
#include "content/CoursePaths.h"
#include "lessons/LineDetail.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

namespace {

const QString CatalogsFile = QStringLiteral("catalogs.txt");
const QString PhrasesFile = QStringLiteral("phrases.txt");
const QString WordsFile = QStringLiteral("words.txt");
const QString PagesFile = QStringLiteral("pages.txt");
// Serves both as the lessons folder path under the course folder and, in isText, as a top-level
// entry name that counts as text.
const QString LessonsFolder = QStringLiteral("lessons");

// One run shows this many problems; the rest are counted.
constexpr int MaxProblems = 60;

// Leading blanks are dropped first, so an indented "# note" is a comment too; a "#" later in a
// line stays part of the text.
bool isComment(const QString& line)
{
    const QString t = line.trimmed();
    return t.startsWith(u'#');
}

// explanation joins two lines without a blank only when this holds for both the last character
// before the join and the first one after it.
bool isHan(QChar c)
{
    return c.script() == QChar::Script_Han;
}

// Database paths use "\" whatever the source writes.
QString storedPath(const QString& path)
{
    // Example: "Lessons/Lesson3/bg.jpg" becomes "Lessons\Lesson3\bg.jpg"; backslashes already
    // present stay as they are.
    return QString(path).replace(u'/', u'\\');
}

bool isWebAddress(const QString& text)
{
    return text.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive) ||
           text.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive);
}

// Lines of a paragraph are joined with a blank, or without one between two
// Chinese characters; a blank line or a list item ("- ", "• ") starts a new
// line of the explanation.
QString explanation(const QStringList& lines)
{
    // Example: the lines "你好", "世界", "", "- one", "two" give "你好世界\n- one two". The blank line
    // ends the paragraph, the list item opens a new line, and "two" is joined to it with a blank
    // because "e" is not Han. Any line starting with "•" counts as an item, with or without a
    // following blank.
    QStringList out;
    bool open = false;
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty()) {
            open = false;
            continue;
        }
        const bool item = line.startsWith(QStringLiteral("- ")) || line.startsWith(u'•');
        if (!open || item) {
            out.append(line);
        } else {
            // out is never empty here, because open only becomes true after a line has been
            // appended.
            QString& last = out.last();
            if (!(isHan(last.back()) && isHan(line.front())))
                last += u' ';
            last += line;
        }
        open = true;
    }
    return out.join(u'\n');
}

} // namespace

// line is the 1-based file line, kept for messages. operator[] lower-cases the requested name, so
// "Example English" finds the cell stored under "example english". A column absent from the
// heading, or a cell missing from a short row, reads as an empty string.
struct CourseSource::Row
{
    int line = 0;
    QHash<QString, QString> cells; // by lower-case column name

    QString operator[](const QString& column) const { return cells.value(column.toLower()); }
};

// file is the relative name that the readers put into their messages.
struct CourseSource::Table
{
    QString file;
    QList<Row> rows;
};

CourseSource::CourseSource(QString folder) : m_folder(std::move(folder))
{
    if (!m_folder.endsWith(u'/'))
        m_folder += u'/';
}

bool CourseSource::isText(const QString& name)
{
    static const QStringList names = {CatalogsFile, PhrasesFile,   WordsFile,
                                      PagesFile,    LessonsFolder, QStringLiteral("README.md")};
    // The comparison ignores case, so "Words.txt" or "LESSONS" count as text too; README.md is
    // text as well, although no reader here opens it.
    return names.contains(name, Qt::CaseInsensitive);
}

QString CourseSource::path(const QString& relative) const
{
    return CoursePaths::join(m_folder, relative);
}

void CourseSource::problem(const QString& file, int line, const QString& text)
{
    // A line of 0 marks a problem with the whole file and leaves out the number: "words.txt:
    // cannot read ..." instead of "words.txt:12: no Chinese".
    m_problems.append(line > 0 ? QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(text)
                               : QStringLiteral("%1: %2").arg(file, text));
}

QList<QString> CourseSource::readLines(const QString& relative)
{
    QFile file(path(relative));
    // A file that cannot be opened or decoded is reported and yields an empty list, so each caller
    // simply finds no rows or lines.
    if (!file.open(QIODevice::ReadOnly)) {
        problem(relative, 0, QStringLiteral("cannot read the file (%1)").arg(file.errorString()));
        return {};
    }
    QStringDecoder decode(QStringDecoder::Utf8);
    QString text = decode(file.readAll());
    // hasError is checked after decoding the whole content, so any invalid byte sequence rejects
    // the file instead of the decoded text being used.
    if (decode.hasError()) {
        problem(relative, 0, QStringLiteral("the file is not UTF-8 text"));
        return {};
    }
    // A leading byte-order mark would otherwise stick to the first line, and a heading row or
    // "Key:" field there would not be recognised.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // Splitting on "\n" and then dropping a trailing "\r" accepts both LF and CRLF files; a
    // readable empty file gives one empty line, not an empty list.
    QList<QString> lines = text.split(u'\n');
    for (QString& l : lines) {
        if (l.endsWith(u'\r'))
            l.chop(1);
    }
    return lines;
}

CourseSource::Table CourseSource::readTable(const QString& relative, const QStringList& required,
                                            const QStringList& optional)
{
    Table table{relative, {}};
    const QList<QString> lines = readLines(relative);
    QStringList columns;
    // The first line that is neither blank nor a comment is the heading; its lower-cased names
    // give, by position, the column of each later cell.
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.trimmed().isEmpty() || isComment(line))
            continue;
        QStringList cells = line.split(u'|');
        for (QString& c : cells)
            c = c.trimmed();
        if (columns.isEmpty()) {
            for (const QString& c : cells)
                columns.append(c.toLower());
            // A missing required column is reported on the heading, and then again as "no <name>"
            // on every row, because those rows all fail the check below.
            for (const QString& name : required) {
                if (!columns.contains(name.toLower()))
                    problem(relative, i + 1,
                            QStringLiteral("the heading has no column \"%1\"").arg(name));
            }
            for (const QString& c : cells) {
                // Unknown columns are only reported; their cells are still stored under their
                // heading name.
                if (!(required + optional).contains(c, Qt::CaseInsensitive))
                    problem(relative, i + 1, QStringLiteral("unknown column \"%1\"").arg(c));
            }
            continue;
        }
        // More cells than headings usually means a "|" inside a text, so the row is skipped. Fewer
        // cells are accepted, and the missing ones read as empty.
        if (cells.size() > columns.size()) {
            problem(relative, i + 1,
                    QStringLiteral("%1 fields, the heading names %2 (is there a "
                                   "\"|\" in a text?)")
                        .arg(cells.size())
                        .arg(columns.size()));
            continue;
        }
        Row row{i + 1, {}};
        // If the heading names a column twice, the later cell wins.
        for (int c = 0; c < cells.size(); ++c)
            row.cells.insert(columns[c], cells[c]);
        // A row with empty required cells gets one problem per empty cell and is not added, so the
        // readers only ever see complete rows.
        bool complete = true;
        for (const QString& name : required) {
            if (row[name].isEmpty()) {
                problem(relative, i + 1, QStringLiteral("no %1").arg(name));
                complete = false;
            }
        }
        if (complete)
            table.rows.append(row);
    }
    // The exists check avoids a second message for a missing file, which readLines has already
    // reported; an existing file that holds only blanks and comments gets this message.
    if (columns.isEmpty() && QFileInfo::exists(path(relative)))
        problem(relative, 0, QStringLiteral("no heading row"));
    return table;
}

Course CourseSource::read()
{
    // All three lists are cleared so that a second call on the same object starts fresh.
    m_problems.clear();
    m_warnings.clear();
    m_lessonOrigins.clear();
    if (!QFileInfo(m_folder).isDir())
        throw AppError(QStringLiteral("No course folder ") + QDir::toNativeSeparators(m_folder));

    Course course;
    // Must run before readLessons, which looks up each lesson's catalog in course.catalogs.
    readCatalogs(course);
    readLessons(course);
    readPhrases(course);
    readWords(course);
    readPages(course);
    // checkVocabulary indexes m_lessonOrigins alongside course.lessons and runs only when there
    // are no problems, so the warnings stay empty whenever read() throws.
    if (m_problems.isEmpty())
        checkVocabulary(course);

    if (!m_problems.isEmpty()) {
        // Example: 75 problems show the first 60, followed by "... and 15 more".
        QStringList shown = m_problems.mid(0, MaxProblems);
        if (m_problems.size() > MaxProblems)
            shown.append(QStringLiteral("... and %1 more").arg(m_problems.size() - MaxProblems));
        throw AppError(shown.join(u'\n'));
    }
    return course;
}

void CourseSource::readCatalogs(Course& course)
{
    const Table t = readTable(CatalogsFile, {QStringLiteral("Order"), QStringLiteral("Name")},
                              {QStringLiteral("Comment")});
    QHash<QString, int> seen;
    for (const Row& r : t.rows) {
        bool ok = false;
        // An order that is not a number is reported, but the catalog is still added with the 0
        // that toInt gives on failure.
        const int order = r[QStringLiteral("Order")].toInt(&ok);
        if (!ok)
            problem(t.file, r.line, QStringLiteral("the order is not a number"));
        const QString name = r[QStringLiteral("Name")];
        // Names are compared ignoring case: "Basics" after "basics" is reported with the first
        // line and skipped, so the course keeps only the first.
        if (seen.contains(name.toLower())) {
            problem(t.file, r.line,
                    QStringLiteral("catalog \"%1\" is named twice (first on line %2)")
                        .arg(name)
                        .arg(seen.value(name.toLower())));
            continue;
        }
        // A name with an apostrophe is reported yet still added; the recorded problem alone makes
        // read() throw.
        if (name.contains(u'\'')) {
            problem(t.file, r.line, QStringLiteral("a catalog name may not contain an apostrophe"));
        }
        seen.insert(name.toLower(), r.line);
        course.catalogs.append({name, r[QStringLiteral("Comment")], order});
    }
}

void CourseSource::readLessons(Course& course)
{
    QDir dir(path(LessonsFolder));
    if (!dir.exists()) {
        problem(LessonsFolder, 0, QStringLiteral("no lessons folder"));
        return;
    }
    // Only plain *.txt files directly inside lessons/ are read; subfolders are not searched.
    QStringList files = dir.entryList({QStringLiteral("*.txt")}, QDir::Files);
    // lesson2 before lesson10
    QCollator natural;
    natural.setNumericMode(true);
    // Lessons enter course.lessons in this sorted file order, not in the order of their keys.
    std::sort(files.begin(), files.end(), natural);
    for (const QString& f : files)
        readLesson(course, LessonsFolder + u'/' + f);
    // This problem is only for a folder with no lesson files at all; a file that yields no lesson
    // has already been reported by readLesson.
    if (course.lessons.isEmpty() && files.isEmpty())
        problem(LessonsFolder, 0, QStringLiteral("no lesson files (*.txt)"));

    QHash<int, QString> keys;
    QHash<int, QString> folders;
    QSet<QString> catalogs;
    for (const CourseCatalog& c : course.catalogs)
        catalogs.insert(c.name.toLower());
    // i indexes both course.lessons and m_lessonOrigins: readLesson appends to both together, and
    // only for a lesson whose header passed.
    for (qsizetype i = 0; i < course.lessons.size(); ++i) {
        const CourseLesson& l = course.lessons[i];
        const LessonOrigin& o = m_lessonOrigins[i];
        // The message names the file that last claimed the key: with three files sharing key 4,
        // the third one names the second.
        if (keys.contains(l.key)) {
            problem(o.file, o.keyLine,
                    QStringLiteral("lesson key %1 is also the key of %2")
                        .arg(l.key)
                        .arg(keys.value(l.key)));
        }
        keys.insert(l.key, o.file);
        // The folder defaults to the key, so a lesson with no Folder field and key 3 clashes with
        // another lesson that sets "Folder: 3".
        if (folders.contains(l.folder)) {
            problem(o.file, o.keyLine,
                    QStringLiteral("lesson folder %1 is also the folder of %2")
                        .arg(l.folder)
                        .arg(folders.value(l.folder)));
        }
        folders.insert(l.folder, o.file);
        // Catalog names match ignoring case, the same way readCatalogs compares them.
        if (!catalogs.contains(l.catalog.toLower())) {
            problem(o.file, o.catalogLine,
                    QStringLiteral("catalog \"%1\" is not in %2").arg(l.catalog, CatalogsFile));
        }
    }
}

void CourseSource::readLesson(Course& course, const QString& relative)
{
    static const QRegularExpression field(QStringLiteral("^([A-Za-z]+)\\s*:\\s*(.*)$"));
    // The name here is a single letter, which is checked against A and B below; a two-letter row
    // such as "AB: 你好" does not match, and is also rejected below.
    static const QRegularExpression speakerRow(QStringLiteral("^([A-Za-z])\\s*:\\s*(.*)$"));
    static const QStringList fields = {QStringLiteral("key"),   QStringLiteral("catalog"),
                                       QStringLiteral("title"), QStringLiteral("folder"),
                                       QStringLiteral("audio"), QStringLiteral("background")};

    const QList<QString> lines = readLines(relative);
    if (lines.isEmpty())
        return;
    CourseLesson lesson;
    LessonOrigin origin{relative, 0, 0, {}};
    QHash<QString, QString> header;
    QHash<QString, int> headerLine;
    // The file is read as a state machine: header fields come until the first section heading, and
    // then each [Lines] or [Point] heading switches the section until the next one.
    enum class Section { Header, Lines, Point } section = Section::Header;
    QStringList pointText;
    int lineStart = 0; // file line of the speaker row of the line being read
    int lineStage = 0; // 0: expecting a speaker row, 1: the Pinyin row, 2: the English row
    CourseLine current;
    // The file line of the Pinyin row; it is recorded for each lesson line as the place where
    // alignment and vocabulary messages point.
    int pinyinRow = 0;

    // Must run while section still names the section being left; it stores the gathered paragraphs
    // on the last point and empties the buffer either way.
    const auto closePoint = [&] {
        if (section == Section::Point && !lesson.points.isEmpty())
            lesson.points.last().comment = explanation(pointText);
        pointText.clear();
    };
    // Reports a lesson line that a new heading or the end of file cuts short, at the line where it
    // was cut, and resets the stage so the next section starts clean.
    const auto closeLines = [&](int at) {
        if (section == Section::Lines && lineStage != 0) {
            problem(
                relative, at,
                QStringLiteral("the lesson line begun on line %1 has no %2 row")
                    .arg(lineStart)
                    .arg(lineStage == 1 ? QStringLiteral("Pinyin") : QStringLiteral("English")));
            lineStage = 0;
        }
    };

    for (int i = 0; i < lines.size(); ++i) {
        const int no = i + 1;
        const QString text = lines[i].trimmed();
        // text is already trimmed, and comment lines are dropped in every section, including
        // inside the text of a point.
        if (isComment(text))
            continue;
        if (text.startsWith(u'[')) {
            const qsizetype close = text.indexOf(u']');
            const QString name = text.mid(1, close - 1).trimmed().toLower();
            // Both closers run before section changes, since each of them tests the section being
            // left.
            closeLines(no);
            closePoint();
            // A heading without "]", or with an unknown name, is reported and leaves the section
            // unchanged, so the following lines are read as before.
            if (close < 0) {
                problem(relative, no, QStringLiteral("a section heading ends with \"]\""));
            } else if (name == u"lines") {
                section = Section::Lines;
            } else if (name == u"point") {
                section = Section::Point;
                const QString title = text.mid(close + 1).trimmed();
                if (title.isEmpty())
                    problem(relative, no,
                            QStringLiteral("a language point needs a title after [Point]"));
                // The point is added even with an empty title, so the text that follows still has
                // a place to go.
                lesson.points.append({title, QString()});
            } else {
                problem(relative, no,
                        QStringLiteral("unknown section [%1]; known are [Lines] and [Point]")
                            .arg(text.mid(1, close - 1)));
            }
            continue;
        }
        switch (section) {
        case Section::Header: {
            if (text.isEmpty())
                break;
            const QRegularExpressionMatch m = field.match(text);
            const QString name = m.hasMatch() ? m.captured(1).toLower() : QString();
            // A line that does not match gives an empty name, which is not in fields either, so
            // any line that is not a field lands here.
            if (!fields.contains(name)) {
                problem(relative, no,
                        QStringLiteral("expected one of Key, Catalog, Title, Folder, Audio, "
                                       "Background followed by \":\", or [Lines]"));
            } else if (header.contains(name)) {
                problem(relative, no, QStringLiteral("%1 is given twice").arg(m.captured(1)));
            } else {
                // The first value of a field wins; values are trimmed and may be empty, and the
                // checks after the loop report an empty Key, Catalog or Title.
                header.insert(name, m.captured(2).trimmed());
                headerLine.insert(name, no);
            }
            break;
        }
        case Section::Lines: {
            if (text.isEmpty())
                break;
            // Each lesson line is three non-blank rows in order: speaker with Chinese, then
            // Pinyin, then English; blank lines between them are skipped.
            if (lineStage == 0) {
                const QRegularExpressionMatch m = speakerRow.match(text);
                // Example: "A: 你好_世界" gives speaker "A" and Chinese "你好_世界". "C: ..." or a
                // lower-case "a: ..." is rejected, and the stage stays 0, so the next row is again
                // expected to be a speaker row.
                if (!m.hasMatch() || (m.captured(1) != u"A" && m.captured(1) != u"B")) {
                    problem(relative, no,
                            QStringLiteral("expected a lesson line: \"A:\" or \"B:\" "
                                           "and the Chinese text"));
                    break;
                }
                current = CourseLine{m.captured(1), m.captured(2).trimmed(), {}, {}, 0, 0};
                lineStart = no;
                lineStage = 1;
                // A line with a problem still moves on to its Pinyin row, so the two rows that
                // follow are not also reported as bad speaker rows.
                if (current.chinese.isEmpty())
                    problem(relative, no, QStringLiteral("the line has no Chinese text"));
                else if (current.chinese.contains(QRegularExpression(QStringLiteral("\\s"))))
                    problem(relative, no,
                            QStringLiteral("the Chinese text has a blank; words are "
                                           "separated by \"_\""));
            } else if (lineStage == 1) {
                // simplified() collapses runs of blanks into one, so alignment sees single
                // separators.
                current.spell = text.simplified();
                pinyinRow = no;
                lineStage = 2;
            } else {
                current.english = text;
                // A line is only added once its English row has been read; origin.lines grows at
                // the same time, which keeps the two lists the same length.
                lesson.lines.append(current);
                origin.lines.append(pinyinRow);
                lineStage = 0;
            }
            break;
        }
        case Section::Point:
            // Blank lines are kept here, because explanation uses them to end a paragraph.
            pointText.append(text);
            break;
        }
    }
    // An unfinished lesson line at the end of the file is reported at the file's last line.
    closeLines(int(lines.size()));
    closePoint();

    bool ok = true;
    // Returns the value even when it fails, and clears ok in that case; "0", "-2" and "x" all
    // fail, while "Key: 7" gives 7.
    const auto number = [&](const QString& name) {
        bool isNumber = false;
        const int n = header.value(name).toInt(&isNumber);
        if (!isNumber || n <= 0) {
            problem(relative, headerLine.value(name),
                    QStringLiteral("%1 is not a positive whole number").arg(name));
            ok = false;
        }
        return n;
    };
    for (const QString& name :
         {QStringLiteral("key"), QStringLiteral("catalog"), QStringLiteral("title")}) {
        if (header.value(name).isEmpty()) {
            problem(relative, headerLine.value(name, 1),
                    QStringLiteral("the lesson has no %1").arg(name));
            ok = false;
        }
    }
    // A lesson with an incomplete or non-numeric header is dropped entirely: no origin is stored
    // and its lines get no Pinyin checks, so readLessons never sees it.
    if (!ok)
        return;
    lesson.key = number(QStringLiteral("key"));
    lesson.folder =
        header.contains(QStringLiteral("folder")) ? number(QStringLiteral("folder")) : lesson.key;
    if (!ok)
        return;
    lesson.catalog = header.value(QStringLiteral("catalog"));
    lesson.title = header.value(QStringLiteral("title"));
    // The default audio follows the folder: folder 7 gives "Lessons\Lesson7\Lesson7.mp3".
    lesson.audioFile = header.contains(QStringLiteral("audio"))
                           ? storedPath(header.value(QStringLiteral("audio")))
                           : QStringLiteral("Lessons\\Lesson%1\\Lesson%1.mp3").arg(lesson.folder);
    // Without a Background field, the background path is empty.
    lesson.background = storedPath(header.value(QStringLiteral("background")));
    origin.keyLine = headerLine.value(QStringLiteral("key"));
    origin.catalogLine = headerLine.value(QStringLiteral("catalog"));
    // A lesson without lines is reported but still added.
    if (lesson.lines.isEmpty())
        problem(relative, 0, QStringLiteral("the lesson has no lines"));

    for (qsizetype i = 0; i < lesson.lines.size(); ++i) {
        const CourseLine& l = lesson.lines[i];
        checkTokens(relative, origin.lines[i],
                    QStringLiteral("lesson %1, line %2: ").arg(lesson.key).arg(i + 1),
                    Alignment::align(l.chinese, l.spell));
    }
    course.lessons.append(lesson);
    m_lessonOrigins.append(origin);
}

void CourseSource::checkTokens(const QString& file, int line, const QString& where,
                               const LineAlignment& alignment)
{
    // Alignment problems are always reported; the token check only runs when setTokenCheck was
    // given a non-empty function.
    for (const QString& p : alignment.problems)
        problem(file, line, where + p);
    if (!m_tokenCheck)
        return;
    for (const LineToken& t : alignment.tokens) {
        // Tokens with mark set are skipped and never reach the token check.
        if (t.mark)
            continue;
        const QString p = m_tokenCheck(t);
        if (!p.isEmpty())
            problem(file, line, where + t.name() + QStringLiteral(": ") + p);
    }
}

void CourseSource::readPhrases(Course& course)
{
    const Table t =
        readTable(PhrasesFile,
                  {QStringLiteral("Chinese"), QStringLiteral("Pinyin"), QStringLiteral("English"),
                   QStringLiteral("Example"), QStringLiteral("Example English")},
                  {QStringLiteral("SNO")});
    // The "*" lets an empty SNO match, because the column is optional.
    static const QRegularExpression digits(QStringLiteral("^[0-9]*$"));
    QHash<QString, int> numbers; // sound number -> row of the phrase using it
    int id = 0;
    for (const Row& r : t.rows) {
        CoursePhrase p;
        // Ids count the complete rows from 1, in file order; rows that readTable dropped get no
        // id.
        p.id = ++id;
        p.sno = r[QStringLiteral("SNO")];
        p.chinese = r[QStringLiteral("Chinese")];
        p.spell = r[QStringLiteral("Pinyin")].simplified();
        p.english = r[QStringLiteral("English")];
        p.example = r[QStringLiteral("Example")];
        p.exampleEnglish = r[QStringLiteral("Example English")];
        const QString where = QStringLiteral("phrase %1: ").arg(p.chinese);
        if (!digits.match(p.sno).hasMatch())
            problem(t.file, r.line, where + QStringLiteral("the SNO is not a whole number"));
        // A phrase without an SNO uses its id as its sound number, so the third phrase with no SNO
        // claims "3" and clashes with another phrase whose SNO is "3". The comparison is by text,
        // so "03" and "3" do not clash.
        const QString number = p.sno.isEmpty() ? QString::number(p.id) : p.sno;
        if (numbers.contains(number)) {
            problem(t.file, r.line,
                    where + QStringLiteral("sound number %1 is also used by the phrase on line %2")
                                .arg(number)
                                .arg(numbers.value(number)));
        }
        numbers.insert(number, r.line);
        // A phrase is written without "_", unlike a lesson line; a phrase with one is reported and
        // is then not aligned.
        if (p.chinese.contains(u'_'))
            problem(t.file, r.line, where + QStringLiteral("a phrase is not split into words"));
        else
            checkTokens(t.file, r.line, where, Alignment::align(p.chinese, p.spell));
        // The example must contain the phrase's characters exactly, as a substring.
        if (!p.example.contains(p.chinese))
            problem(t.file, r.line,
                    where + QStringLiteral("the example does not contain the phrase"));
        // Phrases are kept even when they have problems; any problem makes read() throw, so such a
        // course is never returned.
        course.phrases.append(p);
    }
}

void CourseSource::readWords(Course& course)
{
    const Table t = readTable(
        WordsFile, {QStringLiteral("Chinese"), QStringLiteral("Pinyin"), QStringLiteral("English")},
        {QStringLiteral("Note"), QStringLiteral("Sound")});
    QHash<QString, int> seen;
    for (const Row& r : t.rows) {
        CourseWord w{r[QStringLiteral("Chinese")], r[QStringLiteral("Pinyin")].simplified(),
                     r[QStringLiteral("English")], r[QStringLiteral("Note")],
                     r[QStringLiteral("Sound")]};
        const QString where = QStringLiteral("word %1: ").arg(w.chinese);
        // Duplicates are keyed by the Chinese plus the lower-case Pinyin, so the same characters
        // with another reading form a separate entry; a repeated entry is reported but still
        // added.
        const QString id = w.chinese + u'|' + w.spell.toLower();
        if (seen.contains(id)) {
            problem(t.file, r.line,
                    where + QStringLiteral("listed twice (first on line %1)").arg(seen.value(id)));
        }
        seen.insert(id, r.line);
        if (w.chinese.contains(u'_')) {
            problem(t.file, r.line,
                    where + QStringLiteral("a vocabulary entry is one word, "
                                           "without \"_\""));
        } else {
            // Word entries are aligned with Erhua::MayBeBare, whereas lesson lines and phrases use
            // the default.
            const LineAlignment a =
                Alignment::align(w.chinese, w.spell, Alignment::Erhua::MayBeBare);
            checkTokens(t.file, r.line, where, a);
        }
        course.words.append(w);
    }
}

void CourseSource::readPages(Course& course)
{
    const Table t = readTable(PagesFile,
                              {QStringLiteral("Section"), QStringLiteral("Title"),
                               QStringLiteral("Page"), QStringLiteral("Order")},
                              {QStringLiteral("Comment")});
    static const QStringList sections = {QStringLiteral("PinYin"), QStringLiteral("Writing"),
                                         QStringLiteral("Grammar"), QStringLiteral("Culture")};
    for (const Row& r : t.rows) {
        CoursePage p;
        for (const QString& s : sections) {
            // Sections are matched ignoring case and stored in the listed spelling: "grammar"
            // becomes "Grammar".
            if (s.compare(r[QStringLiteral("Section")], Qt::CaseInsensitive) == 0)
                p.section = s;
        }
        if (p.section.isEmpty()) {
            problem(t.file, r.line,
                    QStringLiteral("section \"%1\" is not one of PinYin, Writing, "
                                   "Grammar, Culture")
                        .arg(r[QStringLiteral("Section")]));
        }
        p.title = r[QStringLiteral("Title")];
        p.url = r[QStringLiteral("Page")];
        // A local page gets backslashes and must exist under the course folder; a web address is
        // kept as written and not checked.
        if (!isWebAddress(p.url)) {
            p.url = storedPath(p.url);
            if (!QFileInfo::exists(path(p.url))) {
                problem(t.file, r.line,
                        QStringLiteral("page %1 is not in the course folder").arg(p.url));
            }
        }
        bool ok = false;
        // An Order that is not a number gives 0 and a problem.
        p.order = r[QStringLiteral("Order")].toInt(&ok);
        if (!ok)
            problem(t.file, r.line, QStringLiteral("the order is not a number"));
        p.comment = r[QStringLiteral("Comment")];
        course.pages.append(p);
    }
}

void CourseSource::checkVocabulary(const Course& course)
{
    // One Chinese entry may carry several readings, so all of them are kept.
    QMultiHash<QString, QString> spells; // Chinese -> Pinyin of its entries
    for (const CourseWord& w : course.words)
        spells.insert(w.chinese, w.spell);
    for (qsizetype i = 0; i < course.lessons.size(); ++i) {
        const CourseLesson& lesson = course.lessons[i];
        for (qsizetype n = 0; n < lesson.lines.size(); ++n) {
            const CourseLine& line = lesson.lines[n];
            // Each line is aligned again to split it into words; it already passed alignment in
            // readLesson, since this check only runs when there are no problems.
            const LineAlignment a = Alignment::align(line.chinese, line.spell);
            for (int w = 0; w < a.words.size(); ++w) {
                const QString& word = a.words[w];
                // The word detail makes no row for a run of its marks.
                if (LineDetail::punctuation().contains(word))
                    continue;
                // A word's Pinyin is compared with each listed reading, ignoring case; one match
                // is enough.
                const QString spell = Alignment::wordSpell(a, w);
                const QStringList listed = spells.values(word);
                bool found = false;
                for (const QString& s : listed)
                    found = found || s.compare(spell, Qt::CaseInsensitive) == 0;
                if (found)
                    continue;
                const QString where = QStringLiteral("%1:%2: lesson %3, line %4: word \"%5\" (%6) ")
                                          .arg(m_lessonOrigins[i].file)
                                          .arg(m_lessonOrigins[i].lines[n])
                                          .arg(lesson.key)
                                          .arg(n + 1)
                                          .arg(word, spell);
                // A word with no entry at all gets "is not in the vocabulary"; a word whose
                // characters are listed only under other readings gets those readings, joined with
                // ", ".
                m_warnings.append(where + (listed.isEmpty()
                                               ? QStringLiteral("is not in the vocabulary")
                                               : QStringLiteral("is in the vocabulary only as ") +
                                                     listed.join(QStringLiteral(", "))));
            }
        }
    }
}
