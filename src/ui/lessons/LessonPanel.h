#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QScrollArea;

// The lesson panel: the header with the catalog and lesson titles, the lesson
// number labels and the three page labels, and the scroll box in which the
// Text, Language Points and Exercise pages lie at one place.
class LessonPanel final : public QWidget
{
    Q_OBJECT

public:
    explicit LessonPanel(QWidget* parent = nullptr);

    QWidget* Panel3 = nullptr;           // header
    QLabel* lblCatalog = nullptr;
    QLabel* lblLessonTitle = nullptr;
    QLabel* rzlblText = nullptr;
    QLabel* rzlblLanguagePoints = nullptr;
    QLabel* rzlblExercise = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QWidget* pageArea = nullptr;         // the scroll box's content
    QFrame* shpBG = nullptr;             // shadow behind the page
    QWidget* pnlLessons = nullptr;       // Text page
    QWidget* pnlLanguagePoints = nullptr;
    QWidget* pnlExercise = nullptr;
};
