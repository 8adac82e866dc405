/*
 * Builds the SQL that finds a keyword's rows in each source, either by scanning with "like"
 * patterns or by narrowing through the SearchTerms index, and defines the two SQLite functions
 * that apply the exact rules row by row. Both scanQuery and indexedQuery start from
 * searchedKeyword and return text with bound values. registerFunctions has to run on the
 * connection before a statement that calls SearchMatch or PinyinAnyTone is prepared. indexedQuery
 * also reads the index to choose its rarest term, so it needs an index written by
 * SearchIndex::write.
 */
#include "search/SearchQuery.h"

#include "search/PinyinKeyword.h"
#include "search/SearchIndex.h"

#include <sqlite3.h>

namespace Search {

namespace {

// Trimming takes out control characters as well, such as a tab or newline pasted along with the
// keyword.
bool isBlankOrControl(QChar c)
{
    return c.isSpace() || c.category() == QChar::Other_Control;
}

// Takes a code point because wholeWordMatch compares UCS-4 values.
bool endsEnglishWord(uint c)
{
    return c == u'.' || c == u',' || c == u'?' || c == u';' || c == u'!';
}

QString utf8Arg(sqlite3_value* value)
{
    // A null text pointer gives an empty string. The length comes from sqlite3_value_bytes after
    // the text call, so it counts the UTF-8 bytes.
    const auto* bytes = sqlite3_value_text(value);
    if (!bytes)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char*>(bytes), sqlite3_value_bytes(value));
}

// SearchMatch(text, keyword, mode): the whole-word rule.
void searchMatchFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // A NULL column yields NULL, which a WHERE clause does not treat as true, so that row is not
    // found.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // The mode arrives as the integer that indexedQuery binds.
    const auto mode = Mode(sqlite3_value_int(argv[2]));
    sqlite3_result_int(ctx, wholeWordMatch(mode, utf8Arg(argv[0]), utf8Arg(argv[1])) ? 1 : 0);
}

// PinyinAnyTone(spell, key): the any-tone rule.
void anyToneFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int(ctx,
                       PinyinKeyword::anyToneMatches(utf8Arg(argv[0]), utf8Arg(argv[1])) ? 1 : 0);
}

// Only the table name and the condition go into the text; keywords travel as bound values.
SqlQuery selectWhere(Source source, const QString& condition, const QVariantList& params)
{
    return {QStringLiteral("Select * from %1 Where %2").arg(sourceTable(source), condition),
            params};
}

// "ID in (the rows holding term)".
QString holding(Source source, SearchIndex::Kind kind, const QString& term, QVariantList& params)
{
    // The two values are appended in the order of their placeholders, so a caller must add later
    // values after calling this.
    params << SearchIndex::field(source, kind) << term;
    return QStringLiteral("ID in (select RowKey from %1 where Field = ? and Term = ?)")
        .arg(SearchIndex::tableName());
}

// The term of the list that the fewest rows hold: the rows the rule has to
// look at.
QString rarest(Connection& conn, Source source, SearchIndex::Kind kind, QStringList terms)
{
    // The list must not be empty (front() is read); both callers check this. A single term needs
    // no count. Ties keep the earlier term because the test is strict: counts of 40 for "ni" and
    // 12 for "hao" pick "hao".
    terms.removeDuplicates();
    QString best = terms.front();
    if (terms.size() == 1)
        return best;
    qint64 fewest = -1;
    for (const QString& term : terms) {
        const qint64 n = SearchIndex::rowsWithTerm(conn, SearchIndex::field(source, kind), term);
        if (fewest < 0 || n < fewest) {
            fewest = n;
            best = term;
        }
    }
    return best;
}

// Splits the text the way SearchIndex::terms splits Chinese, so each piece is an index term.
QStringList codePoints(const QString& text)
{
    QStringList out;
    for (char32_t c : text.toUcs4())
        out.append(QString::fromUcs4(&c, 1));
    return out;
}

} // namespace

QString searchedKeyword(const Request& request)
{
    // "  ni3 hao3\t" trims to "ni3 hao3". In Pinyin mode that becomes "nǐ hǎo", or its toneless
    // key when anyTone is set.
    qsizetype begin = 0, end = request.keyword.size();
    while (begin < end && isBlankOrControl(request.keyword[begin]))
        ++begin;
    while (end > begin && isBlankOrControl(request.keyword[end - 1]))
        --end;
    const QString keyword = request.keyword.mid(begin, end - begin);
    if (request.mode != Mode::Pinyin)
        return keyword;
    return request.anyTone ? PinyinKeyword::anyToneKey(keyword)
                           : PinyinKeyword::withToneMarks(keyword);
}

QString sourceTable(Source source)
{
    switch (source) {
    case Source::Lessons:
        return QStringLiteral("View_LessonContents");
    case Source::Phrases:
        return QStringLiteral("Slang");
    case Source::Vocabulary:
        break;
    }
    return QStringLiteral("Words");
}

QString searchedColumn(Source source, Mode mode)
{
    // Rows follow Source, columns follow Mode minus 1 because Mode starts at 1: Phrases with
    // English reads [1][2], "SEnglish".
    static const char* const columns[3][3] = {{"LSpell", "LChinese1", "LEnglish"},
                                              {"SSpell", "SChinese", "SEnglish"},
                                              {"WSpell", "WChinese", "WEnglish"}};
    return QString::fromLatin1(columns[int(source)][int(mode) - 1]);
}

QString escapeLike(const QString& keyword)
{
    QString out;
    out.reserve(keyword.size());
    for (QChar c : keyword) {
        // The escape character itself is escaped as well, so "50%_\" becomes "50\%\_\\".
        if (c == u'%' || c == u'_' || c == u'\\')
            out += u'\\';
        out += c;
    }
    return out;
}

QStringList patterns(Mode mode, const QString& keyword)
{
    const QString k = escapeLike(keyword);
    // The keyword as the whole text, at the start, between blanks, and at the end: "go", "go %",
    // "% go %", "% go".
    QStringList list = {k, k + QStringLiteral(" %"),
                        QStringLiteral("% ") + k + QStringLiteral(" %"), QStringLiteral("% ") + k};
    if (mode == Mode::English) {
        // English adds ten more patterns, one per mark after a blank and one per mark at the start
        // ("% go.%", "go.%"), for 14 in all.
        for (const char* mark : {".", ",", "?", ";", "!"})
            list.append(QStringLiteral("% ") + k + QLatin1String(mark) + u'%');
        for (const char* mark : {".", ",", "?", ";", "!"})
            list.append(k + QLatin1String(mark) + u'%');
    }
    return list;
}

bool wholeWordMatch(Mode mode, const QString& text, const QString& keyword)
{
    // Both sides are case folded, then every place where the keyword could start is tried. "Let's
    // go." with "go" starts at 6 after a blank and ends before ".", which is a match in English
    // and not in Pinyin.
    const QList<uint> t = text.toCaseFolded().toUcs4();
    const QList<uint> k = keyword.toCaseFolded().toUcs4();
    for (qsizetype p = 0; p + k.size() <= t.size(); ++p) {
        if (p > 0 && t[p - 1] != u' ')
            continue;
        if (!std::equal(k.begin(), k.end(), t.begin() + p))
            continue;
        const qsizetype end = p + k.size();
        if (end == t.size() || t[end] == u' ' || (mode == Mode::English && endsEnglishWord(t[end])))
            return true;
    }
    return false;
}

SqlQuery scanQuery(Source source, const Request& request)
{
    const QString k = searchedKeyword(request);
    const QString column = searchedColumn(source, request.mode);
    // Any tone calls the rule function on every row; no pattern could ignore tones and blanks.
    if (request.mode == Mode::Pinyin && request.anyTone)
        return selectWhere(source, QStringLiteral("PinyinAnyTone(%1, ?)").arg(column), {k});
    // Chinese looks for the keyword anywhere in the text, not only as a word.
    if (request.mode == Mode::Chinese) {
        return selectWhere(source, column + QStringLiteral(" like ? escape '\\'"),
                           {QStringLiteral("%") + escapeLike(k) + u'%'});
    }
    QStringList parts;
    QVariantList params;
    // One "like" per pattern, joined by "or", each with its own bound value.
    for (const QString& pattern : patterns(request.mode, k)) {
        parts.append(column + QStringLiteral(" like ? escape '\\'"));
        params.append(pattern);
    }
    return selectWhere(source, parts.join(QStringLiteral(" or ")), params);
}

SqlQuery indexedQuery(Connection& conn, Source source, const Request& request)
{
    const QString k = searchedKeyword(request);
    const QString column = searchedColumn(source, request.mode);
    QVariantList params;

    if (request.mode == Mode::Pinyin && request.anyTone) {
        // One syllable that is the key, which the index decides alone, or a
        // run that starts with a pair the key starts with, which the rule
        // checks.
        QStringList marks;
        // Values in placeholder order: the AnyTone field and the key, the pair field, the
        // prefixes, then the key for PinyinAnyTone.
        params << SearchIndex::field(source, SearchIndex::Kind::AnyTone) << k
               << SearchIndex::field(source, SearchIndex::Kind::AnyTonePair);
        // A run that starts with a pair must spell the start of the key, so every prefix of two or
        // more letters is a candidate pair. "nihaoma" tries "ni" to "nihaoma", and among them
        // "nihao".
        for (qsizetype n = 2; n <= k.size(); ++n) {
            marks.append(QStringLiteral("?"));
            params << k.left(n);
        }
        // For a key under two letters, one empty value keeps "in (?)" valid. Pair terms join
        // non-empty syllables, so only the single-syllable test can find rows.
        if (marks.isEmpty()) {
            marks.append(QStringLiteral("?"));
            params << QString();
        }
        params << k;
        return selectWhere(source,
                           QStringLiteral("ID in (select RowKey from %1 where Field = ? and Term = "
                                          "?) or (ID in (select RowKey from %1 where Field = ? and "
                                          "Term in (%2)) and PinyinAnyTone(%3, ?))")
                               .arg(SearchIndex::tableName(), marks.join(u','), column),
                           params);
    }

    // Folded the same way as the index terms.
    const QString folded = k.toCaseFolded();
    if (request.mode == Mode::Chinese) {
        const QStringList chars = codePoints(folded);
        // An empty keyword has no index term, so it is scanned instead.
        if (chars.isEmpty())
            return scanQuery(source, request);
        const auto kind = SearchIndex::Kind::Chinese;
        QString condition = holding(source, kind, rarest(conn, source, kind, chars), params);
        // One character is decided by the index alone. For "你好", the rows holding the rarer of 你
        // and 好 are then checked with "like '%你好%'".
        if (chars.size() > 1) {
            condition += QStringLiteral(" and %1 like ? escape '\\'").arg(column);
            params << QStringLiteral("%") + escapeLike(k) + u'%';
        }
        return selectWhere(source, condition, params);
    }

    const QStringList words = folded.split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty())
        return scanQuery(source, request);
    const auto kind =
        request.mode == Mode::Pinyin ? SearchIndex::Kind::Pinyin : SearchIndex::Kind::English;
    QString condition = holding(source, kind, rarest(conn, source, kind, words), params);
    // A one-word keyword is exactly a term of the rows it finds. With several words, the rows
    // holding the rarest word are checked by SearchMatch.
    if (k.contains(u' ')) {
        condition += QStringLiteral(" and SearchMatch(%1, ?, ?)").arg(column);
        // The keyword goes unfolded; wholeWordMatch folds both sides itself.
        params << k << int(request.mode);
    }
    return selectWhere(source, condition, params);
}

void registerFunctions(Connection& conn)
{
    // SQLITE_DETERMINISTIC lets SQLite treat equal arguments as giving equal results. A failure of
    // either registration is reported through conn.fail().
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    if (sqlite3_create_function(conn.handle(), "SearchMatch", 3, flags, nullptr,
                                searchMatchFunction, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_create_function(conn.handle(), "PinyinAnyTone", 2, flags, nullptr, anyToneFunction,
                                nullptr, nullptr) != SQLITE_OK)
        conn.fail();
}

} // namespace Search
