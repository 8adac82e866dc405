/*
 * Drives the four-choice translation exercise. MakeWordExercise asks WordChoice for a lesson word
 * found in the vocabulary, shows it as a syllable strip, puts its English meaning on the button at
 * the chosen position and fills the other three through PickDistractor. The right position is kept
 * both in the hidden key label's tag and in the right button's tag, and rbExercise24Click compares
 * the two. ChoiceButton adds a whole-button click area and a hover ring to a radio button, and is
 * disabled when it is a blank distractor.
 */
#include "exercises/WordExercise.h"

#include "app/AppFrame.h"
#include "app/CourseSession.h"
#include "app/DialogService.h"
#include "app/Fonts.h"
#include "exercises/Choices.h"
#include "exercises/MsgBox.h"
#include "exercises/WordChoice.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>

namespace {

// Field names read from the vocabulary data set: the word, its meaning and its Pinyin spelling.
const QString kChinese = QStringLiteral("WChinese");
const QString kEnglish = QStringLiteral("WEnglish");
const QString kSpell = QStringLiteral("WSpell");

} // namespace

ChoiceButton::ChoiceButton(int number, QWidget* parent) : QRadioButton(parent), m_number(number)
{
    // Buttons are numbered 1 to 4 and stacked 40 pixels apart from y 128: button 1 at 128, button
    // 4 at 248.
    setObjectName(QStringLiteral("rbExercise2%1").arg(number));
    setAccessibleName(QStringLiteral("Choice %1").arg(number));
    setGeometry(12, 128 + 40 * (number - 1), 797, 33);
    setFont(pixelFont(QStringLiteral("SimSun"), 20));
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

void ChoiceButton::setChoice(const QString& caption, const QString& hint, int tag)
{
    setText(caption);
    setToolTip(hint);
    // A blank choice still gets a spoken name, its number.
    setAccessibleName(caption.isEmpty() ? QStringLiteral("Choice %1").arg(m_number) : caption);
    m_tag = tag;
    // Only a blank distractor is disabled; the right answer's button stays enabled even with no
    // caption.
    setEnabled(!caption.isEmpty() || tag != Choices::DistractorTag);
    // Unchecking one of an exclusive group needs the group let go for a moment.
    setAutoExclusive(false);
    setChecked(false);
    setAutoExclusive(true);
}

bool ChoiceButton::hitButton(const QPoint& pos) const
{
    // rect() spans the whole 797-pixel-wide button, text gap included.
    return rect().contains(pos);
}

void ChoiceButton::paintEvent(QPaintEvent* event)
{
    QRadioButton::paintEvent(event);
    // WA_Hover, set in the constructor, makes the button repaint on entering and leaving, so the
    // ring comes and goes with the pointer.
    if (!underMouse() || !isEnabled())
        return;
    // Hot tracking: a lime ring round the button's circle.
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect circle = style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 255, 0), 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(circle).adjusted(0.5, 0.5, -0.5, -0.5));
}

WordExercise::WordExercise(CourseSession& session, AppFrame& frame, QWidget* panel)
    : QObject(panel), m_session(session), m_frame(frame), m_panel(panel)
{
    Shape3 = new QFrame(panel);
    Shape3->setObjectName(QStringLiteral("Shape3"));
    Shape3->setAccessibleName(QStringLiteral("Background"));
    Shape3->setFrameStyle(QFrame::Box | QFrame::Plain);
    Shape3->setGeometry(panel->rect());
    Shape3->lower(); // under the lesson picture

    Label2 = new QLabel(
        QStringLiteral("Find the correct translation for the following Chinese word:"), panel);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAccessibleName(Label2->text());
    Label2->setGeometry(8, 8, 801, 32);
    Label2->setFont(pixelFont(QStringLiteral("Microsoft Sans Serif"), 21));
    setTextColor(Label2, Qt::black);

    lblExercise2 = new QLabel(panel);
    lblExercise2->setObjectName(QStringLiteral("lblExercise2"));
    lblExercise2->setAccessibleName(QStringLiteral("Word asked for"));
    lblExercise2->setGeometry(72, 56, 633, 56);
    lblExercise2->setProperty("tag", 0);
    lblExercise2->hide();

    btnNext = new QPushButton(QStringLiteral("Next Exercise"), panel);
    btnNext->setObjectName(QStringLiteral("btnNext"));
    btnNext->setAccessibleName(btnNext->text());
    btnNext->setGeometry(712, 56, 97, 25);
    btnNext->setFont(pixelFont(QStringLiteral("Tahoma"), 11));
    connect(btnNext, &QPushButton::clicked, this, [this] { guarded([this] { btnNextClick(); }); });

    for (int i = 0; i < 4; ++i) {
        auto* b = new ChoiceButton(i + 1, panel);
        // Each button starts blank and so disabled until the first exercise.
        b->setChoice(QString(), QString(), Choices::DistractorTag);
        connect(b, &ChoiceButton::clicked, this,
                [this, b] { guarded([this, b] { rbExercise24Click(b); }); });
        rbExercise[size_t(i)] = b;
    }
}

void WordExercise::blankChoices()
{
    for (ChoiceButton* b : rbExercise)
        b->setChoice(QString(), QString(), Choices::DistractorTag);
    // The strip of the word before goes with its choices, if it is still here.
    QList<QObject*>& strip = m_frame.objects(AppFrame::ObjectList::Syllables);
    // The Syllables list may hold another page's strip; it is freed only when its first object is
    // a child of this panel.
    if (!strip.isEmpty() && strip.front()->parent() == m_panel)
        AppFrame::FreeObjects(strip);
}

void WordExercise::MakeWordExercise(int attempt)
{
    const Lesson& lesson = m_session.lesson();
    QList<QStringList> lineWords;
    lineWords.reserve(lesson.lineCount());
    for (const LessonLine& line : lesson.lines())
        lineWords.append(line.Words);

    // The whole vocabulary: tblWords holds the list of one letter while the
    // vocabulary page is browsed.
    DataSet& words = m_session.tblWordsForQuery();
    RandomGenerator& random = m_session.random();
    // pickWord checks lesson words through locate starting from attempt; when none is found the
    // function returns and every control keeps what it showed.
    const auto pick = WordChoice::pickWord(
        lineWords, random, [&words](const QString& word) { return words.locate(kChinese, word); },
        attempt);
    if (!pick)
        return;

    const QString word = pick->text;
    const int c = pick->answer;
    // The meaning is read right after the lookup, before PickDistractor reads distractor records
    // from the same set.
    const QString english = words.text(kEnglish);
    lblExercise2->setText(word);
    lblExercise2->setProperty("tag", c);
    m_frame.ShowSyllableStrip(m_panel, words.text(kSpell), 18, true, 56, 72, word);
    // Example: with c = 2 the third button shows the meaning with the word as its hint and tag 2,
    // the same number as the key label's tag.
    rbExercise[size_t(c)]->setChoice(english, word, c);
    for (int b : Choices::distractorButtons(c)) {
        // A vocabulary holding nothing but the word leaves the button blank.
        const int record = PickDistractor(words, kChinese, word, random);
        const QString meaning = record > 0 ? words.text(kEnglish) : QString();
        rbExercise[size_t(b)]->setChoice(meaning, meaning, Choices::DistractorTag);
    }
}

void WordExercise::btnNextClick()
{
    blankChoices();
    MakeWordExercise(0);
}

void WordExercise::MakeLessonExercise()
{
    // Goes through btnNextClick so the lesson before's choices and strip are blanked before
    // building.
    btnNextClick();
}

void WordExercise::rbExercise24Click(ChoiceButton* button)
{
    // The key is a position 0 to 3; the right button carries that same number while distractors
    // carry DistractorTag.
    const bool right = button->tag() == lblExercise2->property("tag").toInt();
    if (wantsAnotherExercise(m_frame, right))
        MakeWordExercise(0);
}
