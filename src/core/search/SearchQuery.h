#pragma once

#include "content/Connection.h"

#include <QStringList>

// The keyword search over the lesson lines, the idiomatic phrases and the
// vocabulary: which rows a keyword finds, and the statements that find them.
namespace Search {

// The learner's choice in the dialog; the numbers are the search modes.
enum class Mode { Pinyin = 1, Chinese = 2, English = 3 };
// The three sources, in the order they are searched and their pages are shown.
enum class Source { Lessons, Phrases, Vocabulary };
constexpr Source kSources[] = {Source::Lessons, Source::Phrases, Source::Vocabulary};

struct Request
{
    Mode mode = Mode::English;
    QString keyword; // as the learner typed it
    // Pinyin only: tones and the blanks between syllables do not count.
    bool anyTone = false;
};

// The keyword as it is searched for: leading and trailing blanks and control
// characters removed; in Pinyin mode tone numbers become tone marks, and for
// "any tone" it is the toneless key.
QString searchedKeyword(const Request& request);

// The view or table of a source, and the column a mode searches in it.
QString sourceTable(Source source);
QString searchedColumn(Source source, Mode mode);

// Pinyin and English keywords are found as whole words: where the keyword
// stands at the start of the text or after a blank, and ends the text or is
// followed by a blank (English also: by . , ? ; or !). These are the "like"
// patterns of that rule, keyword inserted with its own "%", "_" and "\"
// escaped by "\": what the learner types is searched for literally.
QStringList patterns(Mode mode, const QString& keyword);
// The same rule for one text, letter case ignored as "like" ignores it.
bool wholeWordMatch(Mode mode, const QString& text, const QString& keyword);
// A keyword with the pattern characters of "like" escaped by "\".
QString escapeLike(const QString& keyword);

// The statement that finds a request's rows of a source by scanning it: the
// patterns of the mode joined by "or", "contains" for Chinese, the any-tone
// rule for "any tone". The keyword is a bound value.
SqlQuery scanQuery(Source source, const Request& request);
// The statement that finds the same rows through the search index: the rows
// that hold the keyword (one word or character) as an index term; for longer
// keywords the rows holding its rarest word or character (counted in the
// index on conn), of which the rule accepts those that hold the keyword.
SqlQuery indexedQuery(Connection& conn, Source source, const Request& request);

// Adds the rule functions that the statements use to the connection.
void registerFunctions(Connection& conn);

} // namespace Search
