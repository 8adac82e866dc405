// One save of the crash loop (crashloop.sh), made the way the program makes
// it: the course's encrypted database keyed as CourseSession keys it, the
// shared in-use lock taken, the sentence inserted with the program's own
// statement on its own (committed) connection.
//
//   velmora-crashsave --course DIR N      check, save sentence N, wait
//   velmora-crashsave --course DIR --verify LEDGER
//
// Saving prints, each line flushed at once:
//   open integrity=ok rows=R        after PRAGMA integrity_check, before the save
//   saved N                         only once the insert has committed
// and then waits to be killed. Verifying reads LEDGER (the numbers whose
// "saved" line was seen, one a line), checks the file's integrity and that
// each acknowledged sentence is present exactly once with every field as it
// was written, and prints the figures; it exits 1 on any loss or damage.

#include "app/AppPath.h"
#include "content/Connection.h"
#include "content/ContentDatabase.h"
#include "content/FileInUse.h"
#include "content/Statement.h"
#include "content/Statements.h"

#include <cstdio>
#include <map>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QThread>
#include <set>

namespace {

const QString Category = QStringLiteral("crash loop");

struct Sentence
{
    QString spell;
    QString chinese;
    QString english;
    QString audio;
};

// The text of sentence n: what the probes found hardest to keep (quotes,
// wildcards, backslashes, characters outside the basic plane, long text),
// varied by n so that a row of one cycle can never pass for another's.
Sentence sentenceFor(qint64 n)
{
    const QString number = QString::number(n);
    const QString tail = QString(int(n % 7) * 40, QChar(u'很'));
    return {
        QStringLiteral("wǒ de dì %1 jù huà ' \" %% _ \\").arg(number),
        QStringLiteral("我的第%1句话：“%_\\”😀").arg(number) + tail,
        QStringLiteral("My sentence no. %1: it's 100%% \"mine\"; C:\\path_%1 😀").arg(number),
        QStringLiteral("crashloop\\%1.wav").arg(number),
    };
}

void say(const QString& line)
{
    std::fputs(qPrintable(line + u'\n'), stdout);
    std::fflush(stdout);
}

QString integrity(Connection& conn)
{
    Statement check(conn, {QStringLiteral("PRAGMA integrity_check"), {}});
    QStringList lines;
    while (check.step())
        lines << check.value(0).toString();
    return lines.join(u' ');
}

qint64 rowCount(Connection& conn)
{
    Statement count(
        conn, {QStringLiteral("Select count(*) from MySentence where LCatalog = ?"), {Category}});
    return count.step() ? count.value(0).toLongLong() : -1;
}

int save(qint64 n)
{
    Connection conn;
    conn.open(ContentDatabase::path(), ContentDatabase::password());
    FileInUse inUse;
    inUse.acquire(ContentDatabase::path(), FileInUse::Mode::Shared);
    say(QStringLiteral("open integrity=%1 rows=%2")
            .arg(integrity(conn).replace(u' ', u'_'))
            .arg(rowCount(conn)));
    const Sentence s = sentenceFor(n);
    // The program looks for the same sentence in the category first.
    if (Statement(conn, Sql::mySentenceDuplicate(Category, s.chinese)).step()) {
        say(QStringLiteral("duplicate %1").arg(n));
        return 1;
    }
    conn.exec(Sql::insertMySentence(Category, s.spell, s.chinese, s.english, s.audio));
    say(QStringLiteral("saved %1").arg(n));
    for (;;)
        QThread::sleep(60);
}

int verify(const QString& ledgerPath)
{
    QFile ledger(ledgerPath);
    if (!ledger.open(QIODevice::ReadOnly | QIODevice::Text)) {
        say(QStringLiteral("cannot read %1").arg(ledgerPath));
        return 2;
    }
    std::set<qint64> acknowledged;
    while (!ledger.atEnd()) {
        const QByteArray line = ledger.readLine().trimmed();
        if (!line.isEmpty())
            acknowledged.insert(line.toLongLong());
    }

    Connection conn;
    conn.open(ContentDatabase::path(), ContentDatabase::password());
    const QString check = integrity(conn);

    // Every row of the loop's category, keyed by the number in its audio name.
    std::map<qint64, int> exact;
    std::map<qint64, int> altered;
    qint64 rows = 0;
    Statement all(conn, Sql::mySentencesOfCategory(Category));
    int spell = -1, chinese = -1, english = -1, audio = -1;
    for (int c = 0; c < all.columnCount(); ++c) {
        const QString name = all.columnName(c);
        if (name.compare(QStringLiteral("LSpell"), Qt::CaseInsensitive) == 0)
            spell = c;
        else if (name.compare(QStringLiteral("LChinese"), Qt::CaseInsensitive) == 0)
            chinese = c;
        else if (name.compare(QStringLiteral("LEnglish"), Qt::CaseInsensitive) == 0)
            english = c;
        else if (name.compare(QStringLiteral("LAudioFile"), Qt::CaseInsensitive) == 0)
            audio = c;
    }
    while (all.step()) {
        ++rows;
        const QString file = all.value(audio).toString();
        const qint64 n = file.section(u'\\', 1).section(u'.', 0, 0).toLongLong();
        const Sentence s = sentenceFor(n);
        const bool same = all.value(spell).toString() == s.spell &&
                          all.value(chinese).toString() == s.chinese &&
                          all.value(english).toString() == s.english && file == s.audio;
        ++(same ? exact : altered)[n];
    }

    qint64 found = 0, missing = 0, duplicated = 0, unacknowledged = 0;
    for (const qint64 n : acknowledged) {
        const auto it = exact.find(n);
        if (it == exact.end())
            ++missing;
        else if (it->second > 1)
            ++duplicated;
        else
            ++found;
    }
    for (const auto& [n, count] : exact)
        if (!acknowledged.count(n))
            unacknowledged += count;
    qint64 alteredRows = 0;
    for (const auto& entry : altered)
        alteredRows += entry.second;

    say(QStringLiteral("acknowledged %1 found-exact %2 missing %3 duplicated %4 altered-rows %5 "
                       "committed-unacknowledged %6 rows %7 integrity %8")
            .arg(acknowledged.size())
            .arg(found)
            .arg(missing)
            .arg(duplicated)
            .arg(alteredRows)
            .arg(unacknowledged)
            .arg(rows)
            .arg(check));
    return missing == 0 && duplicated == 0 && alteredRows == 0 && check == u"ok" ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype course = args.indexOf(QStringLiteral("--course"));
    if (course < 0 || course + 2 >= args.size()) {
        std::fputs("usage: velmora-crashsave --course DIR (N | --verify LEDGER)\n", stderr);
        return 2;
    }
    setAppPath(QFileInfo(args[course + 1]).absoluteFilePath());
    try {
        if (args[course + 2] == u"--verify" && course + 3 < args.size())
            return verify(args[course + 3]);
        return save(args[course + 2].toLongLong());
    } catch (const AppError& e) {
        say(QStringLiteral("error %1").arg(e.message()));
        return 1;
    }
}
