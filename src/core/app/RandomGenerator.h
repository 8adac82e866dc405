#pragma once

#include <QRandomGenerator>

// The program's one pseudo-random generator. Every exercise draws from it;
// tests fix where its sequence starts, so that what they generate is known.
class RandomGenerator
{
public:
    // A number drawn uniformly from 0 to n - 1; 0 for n <= 0.
    int Random(int n);
    // Starts the sequence afresh from the high-resolution clock, as the
    // exercise generators do before they draw.
    void Randomize();
    // Starts the sequence from a fixed value; while frozen, Randomize keeps
    // the sequence, so a test sees the same draws however often a generator
    // starts afresh.
    void startFrom(quint32 value, bool freeze = true);

private:
    QRandomGenerator m_engine{1};
    bool m_frozen = false;
};
