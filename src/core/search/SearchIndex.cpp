/*
 * Builds and queries the SearchTerms table, which maps a field number and a term to the IDs of the
 * rows that hold it. write drops and recreates the table, reads each source's ID and one column
 * per kind in kKinds order, and splits every value into terms with terms(). It gathers all entries
 * in memory, sorts them and drops duplicates, then inserts them in batches. field packs a source
 * and a kind into one number. rowsWithTerm counts a term's rows so queries can start from the
 * rarest term, and exists tells whether the connection can see the table at all.
 */
#include "search/SearchIndex.h"

#include "content/Connection.h"
#include "content/Statement.h"
#include "search/PinyinKeyword.h"

#include <algorithm>
#include <tuple>

namespace SearchIndex {

namespace {

// The order matters: write selects one column per kind in this order, so a row's value k + 1 is
// the column of kKinds[k].
constexpr Kind kKinds[] = {Kind::Pinyin, Kind::Chinese, Kind::English, Kind::AnyTone,
                           Kind::AnyTonePair};
// Rows per insert statement: three values each, well below the engine's
// limit of bound values.
constexpr int kRowsPerInsert = 300;

// One row of the index. The ordering follows the table's primary key, so sort followed by unique
// removes every entry that would repeat a key, such as the same token twice in one text.
struct Entry
{
    int field;
    QByteArray term; // UTF-8: the index orders terms by their bytes
    qint64 rowKey;

    bool operator<(const Entry& o) const
    {
        return std::tie(field, term, rowKey) < std::tie(o.field, o.term, o.rowKey);
    }
    bool operator==(const Entry& o) const
    {
        return field == o.field && rowKey == o.rowKey && term == o.term;
    }
};

// The same five marks that the English whole-word rule accepts after a word, so the index holds
// the word starts that the scan patterns would find.
bool endsEnglishWord(QChar c)
{
    return c == u'.' || c == u',' || c == u'?' || c == u';' || c == u'!';
}

// The column of a source that a kind of terms is taken from.
QString columnOf(Search::Source source, Kind kind)
{
    // The three Pinyin-based kinds all read the same Pinyin column, so that column is selected
    // three times per row.
    switch (kind) {
    case Kind::Chinese:
        return Search::searchedColumn(source, Search::Mode::Chinese);
    case Kind::English:
        return Search::searchedColumn(source, Search::Mode::English);
    case Kind::Pinyin:
    case Kind::AnyTone:
    case Kind::AnyTonePair:
        break;
    }
    return Search::searchedColumn(source, Search::Mode::Pinyin);
}

// Inserts in chunks of kRowsPerInsert rows: 650 entries give statements of 300, 300 and 50 rows.
// The term is bound as a QString so it is stored as text.
void insert(Connection& conn, const QList<Entry>& entries)
{
    for (qsizetype at = 0; at < entries.size(); at += kRowsPerInsert) {
        const qsizetype n = std::min<qsizetype>(kRowsPerInsert, entries.size() - at);
        SqlQuery query{
            QStringLiteral("Insert into %1 (Field, Term, RowKey) values ").arg(tableName()), {}};
        for (qsizetype i = 0; i < n; ++i) {
            const Entry& e = entries[at + i];
            // Only the first tuple goes without a leading comma.
            query.text += i ? QStringLiteral(", (?, ?, ?)") : QStringLiteral("(?, ?, ?)");
            query.params << e.field << QString::fromUtf8(e.term) << e.rowKey;
        }
        conn.exec(query);
    }
}

} // namespace

QString tableName()
{
    return QStringLiteral("SearchTerms");
}

// Kinds run from 0 to 4, below 8, so every source and kind pair gets its own number: Phrases (1)
// with AnyTone (3) is 11.
int field(Search::Source source, Kind kind)
{
    return int(source) * 8 + int(kind);
}

QStringList terms(Kind kind, const QString& text)
{
    // The text is case folded first, so the terms match keywords that indexedQuery folds the same
    // way.
    const QString folded = text.toCaseFolded();
    QStringList out;
    if (kind == Kind::Chinese) {
        // Each code point becomes one term, so a character outside the basic plane stays whole
        // instead of being cut into two halves.
        for (char32_t c : folded.toUcs4())
            out.append(QString::fromUcs4(&c, 1));
        return out;
    }
    // Pairs come from the text's toneless syllables: "nǐ hǎo ma" gives "nihao" and "haoma". A text
    // of one syllable gives no pair.
    if (kind == Kind::AnyTonePair) {
        const QStringList syllables = terms(Kind::AnyTone, text);
        for (qsizetype i = 0; i + 1 < syllables.size(); ++i)
            out.append(syllables[i] + syllables[i + 1]);
        return out;
    }
    // Only spaces separate tokens; tabs and other blanks stay inside a token.
    for (const QString& token : folded.split(u' ', Qt::SkipEmptyParts)) {
        switch (kind) {
        case Kind::Pinyin:
            out.append(token);
            break;
        case Kind::English:
            out.append(token);
            // Starting at 1 keeps a mark at the very start from giving an empty term. "a,b." gives
            // "a,b.", then "a", then "a,b".
            for (qsizetype i = 1; i < token.size(); ++i) {
                if (endsEnglishWord(token[i]))
                    out.append(token.left(i));
            }
            break;
        case Kind::AnyTone:
            // A token of only digits or apostrophes is toneless-empty and gives no term.
            if (const QString t = PinyinKeyword::toneless(token); !t.isEmpty())
                out.append(t);
            break;
        // Handled above; listed so that the switch names every kind.
        case Kind::Chinese:
        case Kind::AnyTonePair:
            break;
        }
    }
    return out;
}

void write(Connection& conn)
{
    // WITHOUT ROWID makes the primary key itself the storage order, so lookups by Field and Term
    // read adjacent rows.
    conn.execScript(QStringLiteral("DROP TABLE IF EXISTS %1;"
                                   "CREATE TABLE %1 (Field INTEGER NOT NULL, Term TEXT NOT NULL, "
                                   "RowKey INTEGER NOT NULL, PRIMARY KEY (Field, Term, RowKey)) "
                                   "WITHOUT ROWID;")
                        .arg(tableName()));
    // Every entry is held in memory so that the whole set can be sorted and de-duplicated before
    // any insert.
    QList<Entry> entries;
    for (Search::Source source : Search::kSources) {
        QStringList columns;
        for (Kind kind : kKinds)
            columns.append(columnOf(source, kind));
        // For Lessons this is "Select ID, LSpell, LChinese1, LEnglish, LSpell, LSpell from
        // View_LessonContents".
        Statement rows(conn,
                       {QStringLiteral("Select ID, %1 from %2")
                            .arg(columns.join(QStringLiteral(", ")), Search::sourceTable(source)),
                        {}});
        while (rows.step()) {
            const qint64 key = rows.value(0).toLongLong();
            for (int k = 0; k < int(std::size(kKinds)); ++k) {
                const Kind kind = kKinds[k];
                for (const QString& term : terms(kind, rows.value(k + 1).toString()))
                    entries.append({field(source, kind), term.toUtf8(), key});
            }
        }
    }
    // Sorting comes first because unique only removes duplicates that sit next to each other.
    std::sort(entries.begin(), entries.end());
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
    insert(conn, entries);
}

// Since each field, term and row triple is unique, the count is the number of distinct rows. It is
// 0 when the statement yields no row.
qint64 rowsWithTerm(Connection& conn, int field, const QString& term)
{
    Statement st(
        conn,
        {QStringLiteral("Select count(*) from %1 where Field = ? and Term = ?").arg(tableName()),
         {field, term}});
    return st.step() ? st.value(0).toLongLong() : 0;
}

bool exists(Connection& conn)
{
    // The table's columns, found in whichever file of the connection has it
    // (the course may be attached to the learner's file).
    Statement st(conn, {QStringLiteral("pragma table_info(") + tableName() + u')', {}});
    // table_info gives one row per column, so no row means the table is not there.
    return st.step();
}

} // namespace SearchIndex
