/*
 * Builds one idiomatic-phrase question. It draws a target from all phrases and reads its blanked
 * sentence, Pinyin and sound number. It then reopens the same data set on phrases with the
 * target's character count and draws three distractors whose text differs from the target. A
 * target with no other phrase of its length is drawn again; on the last allowed draw, the
 * distractors come from all phrases instead.
 */
#include "exercises/PhraseChoice.h"

#include "app/RandomGenerator.h"
#include "content/DataSet.h"
#include "content/Statements.h"
#include "exercises/Choices.h"
#include "phrasebook/Phrasebook.h"

namespace PhraseChoice {

namespace {

const QString kChinese = QStringLiteral("SChinese");

// Characters as the database's Len() counts them.
int characters(const QString& text)
{
    // toUcs4 counts code points, so a character outside the Basic Multilingual Plane counts as one
    // rather than the two UTF-16 units that size() reports.
    return int(text.toUcs4().size());
}

} // namespace

std::optional<Question> makeQuestion(Connection& conn, DataSet& phrases, RandomGenerator& random)
{
    random.Randomize();
    for (int draw = 0; draw < MaxTargets; ++draw) {
        // The data set is reopened on every draw because the previous pass left it on the length
        // query.
        phrases.open(conn, Sql::allPhrases());
        const int n = phrases.recordCount();
        if (n == 0)
            return std::nullopt;
        phrases.moveTo(random.Random(n) + 1);
        Question q;
        q.target = phrases.text(kChinese).trimmed();
        q.sentence = Phrasebook::blankedSentence(
            phrases.text(QStringLiteral("SExampleC1")).trimmed(), q.target);
        q.pinyin = phrases.text(QStringLiteral("SSpell")).trimmed();
        q.number = Phrasebook::phraseNumber(phrases.text(QStringLiteral("SNO")),
                                            phrases.integer(QStringLiteral("ID")));
        // The right answer's button is fixed before the distractors are drawn; the caller places
        // them with Choices::distractorButtons(answer).
        q.answer = random.Random(4);

        phrases.open(conn, Sql::phrasesOfLength(characters(q.target)));
        int record = PickDistractor(phrases, kChinese, q.target, random);
        // A record of 0 means every phrase of this length has the target's text, typically because
        // the target is the only one.
        if (record == 0) {
            if (draw + 1 < MaxTargets)
                continue;
            // No length is shared by two different phrases: any other phrase.
            phrases.open(conn, Sql::allPhrases());
            record = PickDistractor(phrases, kChinese, q.target, random);
        }
        // The first distractor reuses the record already drawn, and later ones draw again with
        // replacement, so two distractors can be the same phrase.
        for (size_t i = 0; i < q.distractors.size(); ++i) {
            if (i > 0)
                record = PickDistractor(phrases, kChinese, q.target, random);
            if (record > 0)
                q.distractors[i] = phrases.text(kChinese);
        }
        return q;
    }
    return std::nullopt;
}

} // namespace PhraseChoice
