#include "lessons/LessonPanel.h"

#include "app/Fonts.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QLabel* pageLabel(QWidget* parent, const char* name, const QString& hint, int tag, int left)
{
    auto* label = new QLabel(QStringLiteral(">>") + hint, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setToolTip(hint);
    label->setProperty("tag", tag);
    label->setGeometry(left, 88, 160, 25);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(pixelFont(QStringLiteral("Verdana"), 13, true));
    label->setCursor(Qt::PointingHandCursor);
    label->setStyleSheet(QStringLiteral(
        "QLabel { background: #d9d9d9; color: #800000; border: 1px solid #808080; border-radius: 5px; }"));
    return label;
}

QWidget* page(QWidget* parent, const char* name)
{
    auto* w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, Qt::white);
    w->setPalette(pal);
    w->setGeometry(10, 10, 820, 400);
    return w;
}

} // namespace

LessonPanel::LessonPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlLesson"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFixedHeight(120);
    Panel3->setAutoFillBackground(true);
    QPalette pal = Panel3->palette();
    pal.setColor(QPalette::Window, Qt::white);
    Panel3->setPalette(pal);
    layout->addWidget(Panel3);

    lblCatalog = new QLabel(Panel3);
    lblCatalog->setObjectName(QStringLiteral("lblCatalog"));
    lblCatalog->setFont(pixelFont(QStringLiteral("Times New Roman"), 29, true));
    lblCatalog->setStyleSheet(QStringLiteral("color: #800000;"));
    lblCatalog->setGeometry(20, 8, 600, 34);

    lblLessonTitle = new QLabel(Panel3);
    lblLessonTitle->setObjectName(QStringLiteral("lblLessonTitle"));
    lblLessonTitle->setFont(pixelFont(QStringLiteral("SimSun"), 16, true));
    lblLessonTitle->setGeometry(20, 42, 700, 20);

    rzlblText = pageLabel(Panel3, "rzlblText", QStringLiteral("Text"), 0, 20);
    rzlblLanguagePoints = pageLabel(Panel3, "rzlblLanguagePoints", QStringLiteral("Language Points"), 2, 188);
    rzlblExercise = pageLabel(Panel3, "rzlblExercise", QStringLiteral("Exercise"), 3, 356);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setWidgetResizable(false);
    pageArea = new QWidget;
    pageArea->setObjectName(QStringLiteral("ScrollBox1Content"));
    pageArea->resize(880, 460);
    ScrollBox1->setWidget(pageArea);
    layout->addWidget(ScrollBox1, 1);

    shpBG = new QFrame(pageArea);
    shpBG->setObjectName(QStringLiteral("shpBG"));
    shpBG->setStyleSheet(QStringLiteral("background: black;"));
    shpBG->setGeometry(13, 13, 820, 400);

    pnlLessons = page(pageArea, "pnlLessons");
    pnlLanguagePoints = page(pageArea, "pnlLanguagePoints");
    pnlExercise = page(pageArea, "pnlExercise");
    pnlLanguagePoints->hide();
    pnlExercise->hide();
}
