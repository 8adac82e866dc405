#pragma once

#include <QList>

class QObject;
class QString;
class QWidget;
class TfrmProcess;

// What a feature panel may ask of the window that holds it. The main window
// implements it; panels never see the window itself. Boxes and dialogs go
// through the dialog service (dialogs()), not through the frame.
class AppFrame
{
public:
    // The lists of controls made at run time. Whoever fills a list empties it
    // first with FreeObjects.
    enum class ObjectList {
        LessonNumbers,
        ExerciseWords,
        ExerciseBoxes,
        LanguagePoints,
        Syllables
    };

    // The button that closed the exercise feedback box; None when the box was
    // closed without one.
    enum class ExerciseReply { None, Yes, No, OK };

    virtual ~AppFrame() = default;

    // Brings a panel to the front of the content area.
    virtual void showPanel(QWidget* panel) = 0;
    virtual TfrmProcess& progress() = 0;
    // Plays a range (milliseconds) of the open lesson's recording.
    virtual void PlayLessonSegment(int from, int to) = 0;
    // Plays a whole sound file on the one player; nothing when it is missing.
    virtual void PlayMediaFile(const QString& path) = 0;
    virtual QList<QObject*>& objects(ObjectList list) = 0;
    // Rebuilds the My Sentences items of the navigation from the database.
    virtual void RefreshMySentenceCatalogs() = 0;
    // Shows the exercise feedback box for a right or wrong answer.
    virtual ExerciseReply ShowExerciseResult(bool isRight, const QString& message) = 0;
    // Shows text as the window's one syllable strip on panel, removing the
    // strip shown before wherever it is. size 0: the lesson font size.
    virtual void ShowSyllableStrip(QWidget* panel, const QString& pinyin, int size,
                                   bool transparent, int top, int left, const QString& chinese) = 0;

    // Hides every object of the list, releases it once control returns to the
    // event loop (one of them may be handling the event that frees them) and
    // empties the list.
    static void FreeObjects(QList<QObject*>& list);
};
