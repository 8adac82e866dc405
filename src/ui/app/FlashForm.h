#pragma once

#include "app/SplashStrip.h"

#include <QElapsedTimer>
#include <QList>
#include <QPixmap>
#include <QWidget>

class QLabel;
class QTimer;

// The splash window: the background picture with the title and, two thirds
// down, the strip of the course's "Images" pictures sliding left. A click
// closes it. It draws once per frame of the display: a step of the strip is
// one pixel, so a faster timer would only burn the processor.
class TfrmFlashForm final : public QWidget
{
    Q_OBJECT

public:
    // Reads its size and the strip's speed from the settings file in the
    // program folder (AppPath) and its pictures from the course's Images folder.
    explicit TfrmFlashForm(QWidget* parent = nullptr);

    QLabel* RzLabel6 = nullptr; // the title: its text, font and place; drawn, not shown
    QTimer* Timer1 = nullptr;

    const SplashStrip& strip() const { return m_strip; }
    int pictureCount() const { return int(m_pictures.size()); }
    int slideSpeed() const { return m_slideSpeed; }
    // Frames drawn with the strip moved, since the window was made.
    int frames() const { return m_frames; }

    // The click: stops the strip and closes the window.
    void Image1Click();
    // One tick of Timer1: moves the strip when due and repaints its band.
    void Timer1Timer();

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void loadPictures();
    void composeBackground();

    QPixmap m_picture;    // the background as loaded
    QPixmap m_background; // stretched to the window, title drawn: blitted each frame
    QList<QPixmap> m_pictures;
    SplashStrip m_strip;
    QList<int> m_lefts; // where the frame being shown draws its pictures
    QElapsedTimer m_clock;
    int m_slideSpeed = 1;
    int m_frames = 0;
};
