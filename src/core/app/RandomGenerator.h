#pragma once

#include <QRandomGenerator>

// The program's one pseudo-random generator. Every exercise draws from it;
// tests seed it so that what they generate is known.
class RandomGenerator
{
public:
    // A number drawn uniformly from 0 to n - 1; 0 for n <= 0.
    int Random(int n);
    // Seeds from the high-resolution clock (the exercises' reseeding rule).
    void Randomize();
    // Seeds with a fixed value; while frozen, Randomize keeps the sequence, so
    // a test sees the same draws however often a generator reseeds.
    void seed(quint32 value, bool freeze = true);

private:
    QRandomGenerator m_engine{1};
    bool m_frozen = false;
};
