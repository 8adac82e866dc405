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
// - any tone: each Pinyin token toneless.
// A one-word Pinyin or English keyword, or a one-character Chinese keyword,
// is exactly the term of the rows it finds.
namespace SearchIndex {

enum class Kind { Pinyin, Chinese, English, AnyTone };

QString tableName(); // "SearchTerms"
// The number that stands for a source's column of a kind in the index.
int field(Search::Source source, Kind kind);
// The terms of one text.
QStringList terms(Kind kind, const QString& text);

// Writes the index of the database's lines, phrases and vocabulary, replacing
// any index it has.
void write(Connection& conn);
bool exists(Connection& conn);

} // namespace SearchIndex
