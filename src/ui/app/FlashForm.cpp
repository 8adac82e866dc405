/*
 * A splash window sized from Config.ini. It shows a background picture or gradient with the title
 * drawn into it, and a strip of small pictures from the Images folder that a timer moves. The
 * constructor loads the pictures, then builds the SplashStrip from their count, then starts a
 * timer at the display's refresh rate. Each tick asks the strip whether it moved and repaints only
 * its band. A left-button release stops the timer, emits clicked and closes the window.
 */
#include "app/FlashForm.h"

#include "app/IniFile.h"
#include "content/CoursePaths.h"
#include "lessons/LessonSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScreen>
#include <QTimer>

namespace {

// Each strip picture is scaled to this size, and its height is the band that ticks repaint.
constexpr QSize kPictureSize{160, 110};

// A free italic script face for the title; fontconfig falls back to another
// italic face where it is not installed.
QFont titleFont()
{
    QFont font(QStringLiteral("Z003"));
    font.setPixelSize(53);
    font.setItalic(true);
    font.setStyleHint(QFont::Cursive);
    return font;
}

QSize splashSize()
{
    const IniFile ini(CoursePaths::join(QStringLiteral("Config.ini")));
    return {ini.readInteger(QStringLiteral("SplashForm"), QStringLiteral("Width"), 640, 100, 4000),
            ini.readInteger(QStringLiteral("SplashForm"), QStringLiteral("Height"), 480, 100, 4000)};
}

} // namespace

TfrmFlashForm::TfrmFlashForm(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_strip(0, 0, 0, 0)
{
    setObjectName(QStringLiteral("frmFlashForm"));
    setAccessibleName(QStringLiteral("Splash screen: click to start"));
    // paintEvent covers every dirty pixel from m_background, so Qt need not clear the area first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    const QSize size = splashSize();
    setFixedSize(size);
    m_slideSpeed = readSlideSpeed(IniFile(CoursePaths::join(QStringLiteral("Config.ini"))));

    RzLabel6 = new QLabel(QStringLiteral("Orventa"), this);
    RzLabel6->setObjectName(QStringLiteral("RzLabel6"));
    RzLabel6->setFont(titleFont());
    RzLabel6->adjustSize();
    RzLabel6->move(0, 64);
    // The label is never shown; its font, text and geometry are only used to draw the title into
    // the background.
    RzLabel6->hide();

    m_picture.load(CoursePaths::join(QStringLiteral("Images\\splash.jpg")));
    loadPictures();
    // With no pictures the picture width passed is 0.
    m_strip = SplashStrip(size.width(), size.height(), int(m_pictures.size()),
                          m_pictures.isEmpty() ? 0 : kPictureSize.width());
    m_lefts = m_strip.pictureLefts(size.width());

    // One tick a frame of the display the window is on.
    const QScreen* screen = this->screen();
    // A rate of 1 or less counts as unknown and 60 is used. 60 Hz gives 17 ms, 144 Hz gives 7 ms,
    // and rates above 250 Hz are held at 4 ms.
    const qreal rate = screen && screen->refreshRate() > 1 ? screen->refreshRate() : 60.0;
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->setInterval(std::max(4, qRound(1000.0 / rate)));
    connect(Timer1, &QTimer::timeout, this, &TfrmFlashForm::Timer1Timer);
    // Ticks pass the elapsed milliseconds, so the motion follows time rather than the number of
    // ticks.
    m_clock.start();
    Timer1->start();

    if (screen)
        move(screen->availableGeometry().center() - rect().center());
    // Called directly so the title is placed and the background composed before the first paint.
    // The fixed size was set before the label existed.
    resizeEvent(nullptr);
}

void TfrmFlashForm::loadPictures()
{
    const QDir images(CoursePaths::join(QStringLiteral("Images")));
    const QStringList names =
        images.entryList({QStringLiteral("*.bmp")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names) {
        // Keeps only names whose suffix is "bmp" in any letter case.
        if (QFileInfo(name).suffix().toLower() != QLatin1String("bmp"))
            continue;
        QPixmap picture(images.filePath(name));
        if (picture.isNull())
            continue;
        // Scaled without keeping the aspect ratio, so every picture fills exactly the place that
        // paintEvent gives it.
        if (picture.size() != kPictureSize)
            picture = picture.scaled(kPictureSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_pictures.append(picture);
    }
}

void TfrmFlashForm::composeBackground()
{
    // Composed once per resize; the title is drawn at the hidden label's geometry.
    m_background = QPixmap(size());
    QPainter p(&m_background);
    if (!m_picture.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(rect(), m_picture);
    } else {
        QLinearGradient sky(0, 0, 0, height());
        sky.setColorAt(0, QColor(24, 62, 120));
        sky.setColorAt(1, QColor(120, 170, 220));
        p.fillRect(rect(), sky);
    }
    p.setFont(RzLabel6->font());
    p.setPen(QColor(0, 255, 0)); // lime
    p.drawText(RzLabel6->geometry(), Qt::AlignLeft | Qt::AlignVCenter, RzLabel6->text());
}

void TfrmFlashForm::resizeEvent(QResizeEvent*)
{
    RzLabel6->move(SplashStrip::titleLeft(width(), RzLabel6->width()), 64);
    composeBackground();
}

void TfrmFlashForm::Timer1Timer()
{
    // The positions are read before tick advances the strip, and they are kept only when tick
    // reports a step.
    const QList<int> lefts = m_strip.pictureLefts(width());
    if (!m_strip.tick(m_clock.elapsed(), m_slideSpeed))
        return;
    m_lefts = lefts;
    ++m_frames;
    // Only the strip's band changes.
    update(0, m_strip.top(), width(), kPictureSize.height());
}

void TfrmFlashForm::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    // Copies only the dirty part of the background, then draws just the pictures that overlap it.
    const QRect dirty = event->rect();
    p.drawPixmap(dirty, m_background, dirty);
    for (int i = 0; i < m_lefts.size(); ++i) {
        const QRect place(QPoint(m_lefts[i], m_strip.top()), kPictureSize);
        if (place.intersects(dirty))
            p.drawPixmap(place.topLeft(), m_pictures[i]);
    }
}

void TfrmFlashForm::mouseReleaseEvent(QMouseEvent* event)
{
    // Only the left button starts the course; other buttons do nothing.
    if (event->button() == Qt::LeftButton)
        Image1Click();
}

void TfrmFlashForm::Image1Click()
{
    // Stopped first so that no tick runs while the window closes.
    Timer1->stop();
    emit clicked();
    close();
}
