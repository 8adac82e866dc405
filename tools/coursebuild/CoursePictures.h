#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// The pictures the program shows, drawn here so that the course carries no
// picture files of unknown origin. Every picture is the same for the same
// arguments. Drawing needs a QGuiApplication (fonts); without a font for
// Simplified Chinese the seals on the strip pictures stay empty.
namespace CoursePictures {

// The exercise panels stretch the lesson background over about 820 × 480.
inline constexpr QSize LessonSize{820, 480};
// The splash window's default size: the strip runs in its lower third.
inline constexpr QSize SplashSize{640, 480};
inline constexpr QSize StripSize{160, 110};

// Paths relative to the program folder.
QString splashPath(); // Images\splash.jpg
int stripCount();
QString stripPath(int index); // Images\strip1.bmp ...

// A light picture for the lesson with this folder number; each number has
// its own colours and shapes.
QImage lessonBackground(int number);
QImage splash();
QImage strip(int index);

} // namespace CoursePictures
