/*
 * Picks the word that the word-translation exercise asks for. Each attempt draws a line, then a
 * word in it, then an answer button. The pick is kept only when the word is not punctuation and
 * lookUp finds it.
 */
#include "exercises/WordChoice.h"

#include "app/RandomGenerator.h"

namespace WordChoice {

bool isPunctuation(const QString& word)
{
    static const QString list = QStringLiteral("。；‘？，·～！“：’、");
    // contains() tests for a substring, so a run such as "，·" also counts as punctuation. The
    // empty word is excluded because every string contains it.
    return !word.isEmpty() && list.contains(word);
}

std::optional<Pick> pickWord(const QList<QStringList>& lineWords, RandomGenerator& random,
                             const std::function<bool(const QString& word)>& lookUp,
                             int firstAttempt)
{
    const int lines = int(lineWords.size());
    if (lines == 0)
        return std::nullopt;
    // firstAttempt 8 gives three attempts (8, 9 and 10); a firstAttempt above MaxAttempt gives
    // none.
    for (int attempt = firstAttempt; attempt <= MaxAttempt; ++attempt) {
        Pick pick;
        pick.line = random.Random(lines);
        const QStringList& words = lineWords[pick.line];
        if (words.isEmpty())
            continue;
        pick.word = random.Random(int(words.size()));
        pick.text = words[pick.word];
        if (isPunctuation(pick.text))
            continue;
        // The answer is drawn before lookUp, so an attempt that fails the lookup has still used
        // three random draws.
        pick.answer = random.Random(4);
        if (!lookUp(pick.text))
            continue;
        return pick;
    }
    return std::nullopt;
}

} // namespace WordChoice
