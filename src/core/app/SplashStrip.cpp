/*
 * Keeps the splash strip's position: the constructor fixes the top and the spacing, step and tick
 * move the left edge, and pictureLefts lays out each frame from it.
 */
#include "app/SplashStrip.h"

// A window height of 301 gives a top of 100 * 2 = 200.
SplashStrip::SplashStrip(int windowWidth, int windowHeight, int pictureCount, int pictureWidth)
    : m_windowWidth(windowWidth), m_top(windowHeight / 3 * 2), m_count(pictureCount),
      m_pictureWidth(pictureCount > 0 ? pictureWidth : 0)
{
}

QList<int> SplashStrip::pictureLefts(int paintWidth) const
{
    QList<int> lefts;
    int x = m_left;
    for (int i = 0; i < m_count; ++i) {
        lefts.append(x);
        x += m_pictureWidth + Gap;
        if (x > paintWidth)
            break;
    }
    return lefts;
}

void SplashStrip::step()
{
    --m_left;
    // With 3 pictures 100 wide the strip spans 330, so the left resets once it reaches -391.
    if ((m_pictureWidth + Gap) * m_count + m_left + 60 < 0)
        m_left = m_windowWidth + 20;
}

bool SplashStrip::tick(qint64 nowMs, int slideSpeed)
{
    // The difference of a clock that may have wrapped, as the tick count does.
    const auto passed = quint64(nowMs) - quint64(m_lastStep);
    if (slideSpeed >= 0 && passed < quint64(slideSpeed))
        return false;
    m_lastStep = nowMs;
    step();
    return true;
}

int SplashStrip::titleLeft(int windowWidth, int labelWidth)
{
    return (windowWidth - labelWidth) / 2;
}
