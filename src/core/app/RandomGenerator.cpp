#include "app/RandomGenerator.h"

#include <chrono>

int RandomGenerator::Random(int n)
{
    if (n <= 0)
        return 0;
    return int(m_engine.bounded(quint32(n)));
}

void RandomGenerator::Randomize()
{
    if (m_frozen)
        return;
    // The low 32 bits of the steady clock's nanoseconds, as a performance
    // counter would give them.
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    m_engine = QRandomGenerator(quint32(quint64(ticks) & 0xffffffffu));
}

void RandomGenerator::startFrom(quint32 value, bool freeze)
{
    m_engine = QRandomGenerator(value);
    m_frozen = freeze;
}
