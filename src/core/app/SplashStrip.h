#pragma once

#include <QList>
#include <QtGlobal>

// The picture strip of the splash window: where a frame draws its pictures
// and how the strip moves, one pixel a step, right to left, coming in again
// from the right once the last picture has left. Pure arithmetic over the
// window's size, so the window only draws.
class SplashStrip
{
public:
    static constexpr int Gap = 10;       // between two pictures
    static constexpr int StartLeft = 20; // left of the first picture at start

    // pictureWidth: that of the strip pictures (all one size), 0 without any.
    SplashStrip(int windowWidth, int windowHeight, int pictureCount, int pictureWidth);

    int left() const { return m_left; }
    // The strip's top: two thirds down the window (integer division first).
    int top() const { return m_top; }

    // Lefts of the pictures a frame draws, in list order: the first at left(),
    // each next one a picture and a gap further, none after the first whose
    // successor would start right of paintWidth.
    QList<int> pictureLefts(int paintWidth) const;

    // One step to the left; once the strip and 60 pixels more have left the
    // window, it starts again 20 pixels right of the window.
    void step();

    // A frame at nowMs (a millisecond clock): steps when slideSpeed
    // milliseconds have passed since the last step (always when slideSpeed is
    // negative) and says whether it did. At most one step a frame.
    bool tick(qint64 nowMs, int slideSpeed);

    // The left that centres a title labelWidth wide (halves toward zero).
    static int titleLeft(int windowWidth, int labelWidth);

private:
    int m_windowWidth;
    int m_top;
    int m_count;
    int m_pictureWidth;
    int m_left = StartLeft;
    qint64 m_lastStep = 0;
};
