#pragma once

#include "search/SearchQuery.h"

class Connection;

// The search index in the content database: for every searched column of
// every row, the terms a keyword can be looked up by. The builder writes it
// beside the tables; a database without it is searched by scanning.
//
// Terms, letter case folded:
// - Pinyin: each blank-separated token whole (a Pinyin keyword's every word
//   is a whole token of the rows it finds);
// - English: each token whole, and each start of a token that ends before a
//   . , ? ; or ! inside it ("go." gives "go." and "go");
// - Chinese: each character;
// - any tone: each Pinyin token toneless, and (AnyTonePair) each two
//   consecutive ones written together.
// A one-word Pinyin or English keyword, or a one-character Chinese keyword,
// is exactly the term of the rows it finds. An any-tone key is spelt by one
// whole syllable, or by a run of them that begins with a pair the key begins
// with.
namespace SearchIndex {

enum class Kind { Pinyin, Chinese, English, AnyTone, AnyTonePair };

QString tableName(); // "SearchTerms"
// The number that stands for a source's column of a kind in the index.
int field(Search::Source source, Kind kind);
// The terms of one text.
QStringList terms(Kind kind, const QString& text);
// How many rows of a field hold a term.
qint64 rowsWithTerm(Connection& conn, int field, const QString& term);

// Writes the index of the database's lines, phrases and vocabulary, replacing
// any index it has.
void write(Connection& conn);
bool exists(Connection& conn);

} // namespace SearchIndex
