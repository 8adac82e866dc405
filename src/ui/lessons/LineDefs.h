#pragma once

#include "lessons/LessonSettings.h"

#include <QObject>
#include <QString>

#include <functional>

class TLine;

// The open lesson: its displayed lines, the settings they are drawn with, its
// recording and folder number, and the three notifications through which the
// lines ask the main window to play a line, show its detail and advance the
// progress window.
class TLessons : public QObject, public LessonSettings
{
    Q_OBJECT

public:
    using PlayEvent = std::function<void(QObject* sender, int startPos, int endPos, int order)>;
    using DetailEvent = std::function<void(QObject* sender, TLine* line, const QString& chinese)>;
    using ProgressEvent = std::function<void(QObject* sender, int step)>;

    explicit TLessons(QObject* parent = nullptr) : QObject(parent) {}

    PlayEvent OnPlay;
    DetailEvent OnDetail;
    ProgressEvent OnProgress;

    QString AudioFile; // the lesson recording, relative to AppPath
    int LessonID = 0;  // number of the lesson's media and recording folders

    void Clear() {}
    int LineCount() const { return 0; }
};
