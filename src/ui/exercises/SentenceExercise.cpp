/*
 * Builds and runs the word-ordering exercise. MakeSentenceExercise picks a lesson line through
 * WordOrder, makes one tile and one numbered box per word, scatters the tiles on the panel and
 * lays the boxes out in rows. The event filter sits on the panel, the background and each box, and
 * on a drop either moves the tile into a box, taking its hint and relaying the boxes, or leaves it
 * loose on the panel. CheckSentenceExercise reads the boxes' hints in order against the hidden
 * answer label. The play button's hint and tag properties carry the line's range from building to
 * playing, and are cleared whenever no exercise is shown.
 */
#include "exercises/SentenceExercise.h"

#include "app/AppFrame.h"
#include "app/CourseSession.h"
#include "app/DialogService.h"
#include "app/Fonts.h"
#include "app/Progress.h"
#include "exercises/ExerciseTiles.h"
#include "exercises/MsgBox.h"
#include "exercises/WordOrder.h"

#include <QDropEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace {

// Draws the play icon at 32 by 32, the icon size the play button is given, so it is shown
// unscaled.
QIcon playGlyph()
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x18, 0x60, 0x28), 1.5));
    p.setBrush(QColor(0x30, 0xa0, 0x48));
    p.drawEllipse(QRectF(2, 2, 28, 28));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({QPointF(12.5, 9), QPointF(12.5, 23), QPointF(23.5, 16)}));
    return QIcon(pm);
}

// Makes one of the exercise's fixed 99 by 25 push buttons; the caption doubles as its accessible
// name.
QPushButton* button(QWidget* parent, const char* name, const QString& caption, int left, int top)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAccessibleName(caption);
    b->setGeometry(left, top, 99, 25);
    b->setFont(pixelFont(QStringLiteral("Tahoma"), 11));
    return b;
}

// The cast is unchecked, so the list must hold only T objects, as freeExercise and
// MakeSentenceExercise keep the frame's two lists.
template <typename T> QList<T*> listOf(const QList<QObject*>& objects)
{
    QList<T*> out;
    out.reserve(objects.size());
    for (QObject* o : objects)
        out.append(static_cast<T*>(o));
    return out;
}

} // namespace

SentenceExercise::SentenceExercise(CourseSession& session, AppFrame& frame, QWidget* page,
                                   QWidget* panel, QLabel* background)
    : QObject(panel), m_session(session), m_frame(frame), m_page(page), m_panel(panel)
{
    lblLCCJ =
        new QLabel(QStringLiteral("Drag the words into the boxes to make a sentence:"), panel);
    lblLCCJ->setObjectName(QStringLiteral("lblLCCJ"));
    lblLCCJ->setAccessibleName(lblLCCJ->text());
    lblLCCJ->setGeometry(8, 8, 801, 32);
    lblLCCJ->setFont(pixelFont(QStringLiteral("Microsoft Sans Serif"), 21));
    setTextColor(lblLCCJ, Qt::black);

    sbPlayExercise1 = new QToolButton(panel);
    sbPlayExercise1->setObjectName(QStringLiteral("sbPlayExercise1"));
    sbPlayExercise1->setAccessibleName(QStringLiteral("Listen to the sentence"));
    sbPlayExercise1->setGeometry(8, 48, 41, 41);
    sbPlayExercise1->setIcon(playGlyph());
    sbPlayExercise1->setIconSize(QSize(32, 32));
    sbPlayExercise1->setAutoRaise(true);

    lblAnswer = new QLabel(panel);
    lblAnswer->setObjectName(QStringLiteral("lblAnswer"));
    lblAnswer->setAccessibleName(QStringLiteral("Answer"));
    lblAnswer->setGeometry(8, 296, 801, 32);
    lblAnswer->setFont(pixelFont(QStringLiteral("SimSun"), 20));

    btnMakeExercise = button(panel, "btnMakeExercise", QStringLiteral("Next Exercise"), 712, 32);
    btnOK = button(panel, "btnOK", QStringLiteral("Check My Answer"), 712, 64);
    btnViewAnswer = button(panel, "btnViewAnswer", QStringLiteral("View Answer"), 712, 336);

    connect(sbPlayExercise1, &QToolButton::clicked, this,
            [this] { guarded([this] { sbPlayExercise1Click(); }); });
    connect(btnMakeExercise, &QPushButton::clicked, this,
            [this] { guarded([this] { MakeSentenceExercise(); }); });
    connect(btnOK, &QPushButton::clicked, this,
            [this] { guarded([this] { CheckSentenceExercise(); }); });
    connect(btnViewAnswer, &QPushButton::clicked, this, [this] { btnViewAnswerClick(); });

    // Both the panel and the picture that fills it take drops, so a tile let go over the picture
    // still lands; each box gets the same filter as it is made.
    acceptTileDrops(panel);
    acceptTileDrops(background);
    // Until the first MakeSentenceExercise the play, check and view buttons stay disabled.
    setExerciseShown(false);
}

QList<ExerciseTile*> SentenceExercise::tiles() const
{
    return listOf<ExerciseTile>(m_frame.objects(AppFrame::ObjectList::ExerciseWords));
}

QList<AnswerBox*> SentenceExercise::boxes() const
{
    return listOf<AnswerBox>(m_frame.objects(AppFrame::ObjectList::ExerciseBoxes));
}

void SentenceExercise::freeExercise()
{
    AppFrame::FreeObjects(m_frame.objects(AppFrame::ObjectList::ExerciseWords));
    AppFrame::FreeObjects(m_frame.objects(AppFrame::ObjectList::ExerciseBoxes));
}

void SentenceExercise::setExerciseShown(bool shown)
{
    // Without an exercise there is nothing to check, reveal or play: the
    // answer and the range of an exercise before (perhaps of another lesson)
    // are gone with it.
    if (!shown) {
        lblAnswer->clear();
        sbPlayExercise1->setProperty("hint", QString());
        sbPlayExercise1->setProperty("tag", 0);
    }
    // Hiding the answer and resetting the caption happen in both cases, so a new exercise always
    // starts with its answer concealed.
    lblAnswer->hide();
    btnViewAnswer->setText(QStringLiteral("View Answer"));
    for (QWidget* control : {static_cast<QWidget*>(sbPlayExercise1), static_cast<QWidget*>(btnOK),
                             static_cast<QWidget*>(btnViewAnswer)})
        control->setEnabled(shown);
}

// Progress advances 5 at the start, tested - 1 while a line is chosen, one per tile, then one per
// box in LayoutAnswerBoxes; an empty lesson advances nothing.
void SentenceExercise::MakeSentenceExercise()
{
    const Lesson& lesson = m_session.lesson();
    TfrmProcess& progress = m_frame.progress();
    // An empty lesson frees what the lesson before left and turns the controls off before any
    // progress is shown.
    if (lesson.lineCount() == 0) {
        freeExercise();
        setExerciseShown(false);
        return;
    }
    progress.AdvanceProgress(5);
    RandomGenerator& random = m_session.random();
    random.Randomize();
    // The old tiles and boxes go before new ones are appended to the same frame lists.
    freeExercise();

    QList<int> wordCounts;
    wordCounts.reserve(lesson.lineCount());
    for (const LessonLine& line : lesson.lines())
        wordCounts.append(int(line.Words.size()));
    const WordOrder::LineChoice choice =
        WordOrder::chooseLine(wordCounts, m_session.settings(), random);
    // Example: if chooseLine tested 4 lines, progress moves 3 more steps; a single test adds none.
    if (choice.tested > 1)
        progress.AdvanceProgress(choice.tested - 1);
    // No usable line: the old exercise is already freed, so only the controls are turned off.
    if (choice.line < 0) {
        setExerciseShown(false);
        return;
    }
    const LessonLine& line = lesson.line(choice.line);
    // The start is stored as decimal text so that the empty hint of a cleared exercise fails the
    // toInt check in sbPlayExercise1Click and plays nothing.
    sbPlayExercise1->setProperty("hint", QString::number(line.StartPos));
    sbPlayExercise1->setProperty("tag", line.EndPos);
    lblAnswer->setText(line.PlainChinese);

    const LessonSettings& settings = m_session.settings();
    const QFont font = pointFont(settings.FontName, settings.FontSize);
    QList<ExerciseTile*> made;
    QList<QSize> sizes;
    QList<QObject*>& boxes = m_frame.objects(AppFrame::ObjectList::ExerciseBoxes);
    // Tiles are made in the line's word order; box n (counted from 1) is made with word n's tile
    // and takes its height, so the box list stays in word order.
    for (const WordOrder::Tile& text : WordOrder::tiles(line)) {
        progress.AdvanceProgress(1);
        auto* tile = new ExerciseTile(text, font, m_panel);
        tile->setObjectName(QStringLiteral("lblWord%1").arg(made.size()));
        auto* box = new AnswerBox(int(made.size()) + 1, tile->height(), m_panel);
        box->setObjectName(QStringLiteral("pnlBox%1").arg(made.size()));
        acceptTileDrops(box);
        box->show();
        boxes.append(box);
        made.append(tile);
        sizes.append(tile->size());
    }

    QList<QObject*>& words = m_frame.objects(AppFrame::ObjectList::ExerciseWords);
    // scatter gives an index into made for each placement; words is appended in scatter order,
    // which is why tiles() follows that order rather than the sentence's.
    for (const WordOrder::Placed& placed : WordOrder::scatter(sizes, m_panel->width(), random)) {
        ExerciseTile* tile = made[placed.tile];
        tile->move(placed.pos);
        tile->show();
        words.append(tile);
    }
    // Boxes are positioned only once all of them exist, from their sizes and the page width.
    LayoutAnswerBoxes();
    setExerciseShown(true);
}

// Also called after every drop into a box, since the box then takes its tile's width and the boxes
// around it must move; each box advances the progress window by one.
void SentenceExercise::LayoutAnswerBoxes()
{
    const QList<AnswerBox*> all = boxes();
    QList<QSize> sizes;
    sizes.reserve(all.size());
    for (const AnswerBox* box : all)
        sizes.append(box->size());
    // positions is read by the same index as sizes, so positions[i] belongs to all[i].
    const QList<QPoint> positions = WordOrder::layoutBoxes(sizes, m_page->width());
    for (qsizetype i = 0; i < all.size(); ++i) {
        all[i]->move(positions[i]);
        m_frame.progress().AdvanceProgress(1);
    }
}

void SentenceExercise::CheckSentenceExercise()
{
    QStringList words;
    // Boxes are read in word order, each giving its hint as it stands, so the list lines up word
    // for word with the answer text.
    for (const AnswerBox* box : boxes())
        words.append(box->hint());
    // The answer label holds the line's PlainChinese even while hidden, so it serves as the key.
    const bool right = WordOrder::isRightOrder(words, lblAnswer->text());
    if (wantsAnotherExercise(m_frame, right))
        MakeSentenceExercise();
}

void SentenceExercise::btnViewAnswerClick()
{
    // The label's visibility is the toggle's state: hidden means this click shows it and relabels
    // the button Hide Answer.
    const bool show = lblAnswer->isHidden();
    lblAnswer->setVisible(show);
    btnViewAnswer->setText(show ? QStringLiteral("Hide Answer") : QStringLiteral("View Answer"));
}

void SentenceExercise::sbPlayExercise1Click()
{
    bool ok = false;
    // A cleared exercise stores an empty hint, which fails the conversion, so nothing is played.
    const int from = sbPlayExercise1->property("hint").toString().toInt(&ok);
    if (ok)
        m_frame.PlayLessonSegment(from, sbPlayExercise1->property("tag").toInt());
}

void SentenceExercise::acceptTileDrops(QWidget* area)
{
    area->setAcceptDrops(true);
    area->installEventFilter(this);
}

// The tile becomes the box's child at its origin, the box takes the tile's width and hint (the
// hint is what CheckSentenceExercise reads), then all boxes are relaid because a width changed.
void SentenceExercise::dropOnBox(ExerciseTile* tile, AnswerBox* box)
{
    tile->setParent(box);
    tile->move(0, 0);
    tile->show();
    box->resize(tile->width(), box->height());
    box->setHint(tile->hint());
    LayoutAnswerBoxes();
}

// Reparenting to the panel also takes the tile out of any box it sat in; raise keeps it above
// tiles it lands on.
void SentenceExercise::dropAt(ExerciseTile* tile, QPoint pos)
{
    tile->setParent(m_panel);
    tile->move(pos);
    tile->show();
    tile->raise();
}

bool SentenceExercise::eventFilter(QObject* watched, QEvent* event)
{
    // Every drag and drop event reaching a watched area is consumed here, tile or not, so the
    // watched widgets never handle them themselves.
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        // Only drags whose data carries an ExerciseTile are accepted; any other drag is refused.
        if (TileMimeData::tileOf(drag->mimeData()))
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        ExerciseTile* tile = TileMimeData::tileOf(drop->mimeData());
        if (!tile) {
            drop->ignore();
            return true;
        }
        // Any watched widget that is not an answer box means a loose drop on the panel.
        if (auto* box = qobject_cast<AnswerBox*>(watched)) {
            dropOnBox(tile, box);
        } else {
            // The point is in the coordinates of the control dropped on,
            // whichever it is; the tile's grabbed point goes there.
            const auto* data = static_cast<const TileMimeData*>(drop->mimeData());
            // Example: dropped at (200, 150) with the tile grabbed at (10, 5), its top left goes
            // to (190, 145).
            dropAt(tile, drop->position().toPoint() - data->grab());
        }
        drop->acceptProposedAction();
        return true;
    }
    default:
        // Events other than drags and drops pass through untouched.
        return QObject::eventFilter(watched, event);
    }
}
