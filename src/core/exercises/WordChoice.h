#pragma once

#include <functional>
#include <optional>
#include <QList>
#include <QString>
#include <QStringList>

class RandomGenerator;

// The word-translation exercise without its widgets: which word of the lesson
// is asked for.
namespace WordChoice {

// The attempts one request makes (0 to MaxAttempt) before it gives up.
constexpr int MaxAttempt = 10;

// True when the word stands in the exercise punctuation list
// "。；‘？，·～！“：’、": one of its marks, or a run of them in the list's order.
bool isPunctuation(const QString& word);

struct Pick
{
    int line = 0;
    int word = 0;
    QString text;   // the word
    int answer = 0; // the button (0 to 3) of the right answer
};

// Draws a random word of a random line, and the place of its right answer;
// lookUp(word) finds it in the vocabulary (and may keep the record found).
// An attempt fails on a line without words, a punctuation word or a word the
// vocabulary lacks; attempts firstAttempt to MaxAttempt are made. Nothing
// when all fail or there are no lines.
std::optional<Pick> pickWord(const QList<QStringList>& lineWords, RandomGenerator& random,
                             const std::function<bool(const QString& word)>& lookUp,
                             int firstAttempt = 0);

} // namespace WordChoice
