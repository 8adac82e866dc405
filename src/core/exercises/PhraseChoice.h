#pragma once

#include <array>
#include <optional>
#include <QString>

class Connection;
class DataSet;
class RandomGenerator;

// The two idiomatic-phrase exercises without their widgets: a random phrase,
// the place of the right answer among four and three phrases of the same
// length as wrong choices.
namespace PhraseChoice {

struct Question
{
    QString target;   // the phrase's Chinese, trimmed: the right answer
    QString sentence; // its example sentence, trimmed, the phrase blanked out
    QString pinyin;   // its Pinyin, trimmed
    QString number;   // the number that names its sounds (Phrasebook::phraseNumber)
    int answer = 0;   // the button (0 to 3) of the right answer
    // The distractors for Choices::distractorButtons(answer), in that order,
    // as stored; empty when the course holds no other phrase at all.
    std::array<QString, 3> distractors;
};

// The target draws made before a phrase of a length no other phrase shares is
// given distractors of other lengths.
constexpr int MaxTargets = 16;

// Reseeds, reopens phrases on all phrases and draws the target, then reopens
// it on the phrases of the target's length and draws the distractors there;
// phrases is left on that query. A target whose length no other phrase shares
// is drawn again (up to MaxTargets times); after that the distractors come
// from all phrases. Nothing when the course has no phrase.
std::optional<Question> makeQuestion(Connection& conn, DataSet& phrases, RandomGenerator& random);

} // namespace PhraseChoice
