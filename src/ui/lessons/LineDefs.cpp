/*
 * LineTool is a button with no widget of its own: TLine keeps its rectangle, glyph, enabled and
 * visible flags, and paints it and hit-tests it. Each TLine paints one lesson line's Pinyin,
 * Chinese and English, its rules, a current-line marker and its tools, reading the texts from its
 * owner's lesson by index. Positions are page coordinates: the widget sits at the layout's top,
 * and painting is shifted by that amount. Mouse events track hover, and a press followed by a
 * release over the same enabled tool clicks it. Replay and Record switch between idle and running
 * through their tag (0 or 1) and glyph, and call the owner's EnableTools to lock the other lines'
 * tools meanwhile.
 */
#include "lessons/LineDefs.h"

#include "app/DialogService.h"
#include "app/Fonts.h"
#include "app/Glyphs.h"
#include "audio/MediaPlayer.h"
#include "audio/Recorder.h"
#include "content/DataSet.h"
#include "lessons/Lesson.h"
#include "lessons/LessonSettings.h"
#include "lessons/LineAccessible.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QTimer>
#include <QToolTip>

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);

// The order matches the pictures array in glyphIcon; None counts the glyphs and marks a tool with
// no picture, which starts invisible.
enum GlyphKind { Listen, Add, Detail, Replay, Record, Stop, Compare, None };

// The tool pictures, made once: the normal state, and the disabled state
// from the glyph's second picture or greyed by Qt when it has none.
const QIcon& glyphIcon(int kind)
{
    // One more entry than there are glyphs: the last stays empty, so None, or any kind clamped to
    // it, paints nothing.
    static QIcon icons[None + 1];
    static bool made = false;
    if (!made) {
        made = true;
        const Glyphs& g = glyphs();
        const QPixmap* pictures[] = {&g.GlyphListen, &g.GlyphAddToMySentence, &g.GlyphDetail,
                                     &g.GlyphReplay, &g.GlyphRecord,          &g.GlyphStop,
                                     &g.GlyphCompare};
        for (int i = 0; i < None; ++i) {
            const QPixmap& pm = *pictures[i];
            // A missing picture leaves that icon empty rather than failing.
            if (pm.isNull())
                continue;
            icons[i].addPixmap(Glyphs::state(pm, 0), QIcon::Normal);
            if (pm.width() >= 32)
                icons[i].addPixmap(Glyphs::state(pm, 1), QIcon::Disabled);
        }
    }
    return icons[qBound(0, kind, int(None))];
}

// Pen styles of the rules: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot,
// 5 invisible, 6 inside-frame solid.
Qt::PenStyle rulePen(int style)
{
    static const Qt::PenStyle styles[] = {Qt::SolidLine,   Qt::DashLine,       Qt::DotLine,
                                          Qt::DashDotLine, Qt::DashDotDotLine, Qt::NoPen,
                                          Qt::SolidLine};
    // Out-of-range styles are clamped: 9 draws as style 6 (solid) and -1 as style 0 (solid).
    return styles[qBound(0, style, 6)];
}

} // namespace

// ---- LineTool ---------------------------------------------------------------

LineTool::LineTool(TLine* line, const char* name, QString hint, int tag, int glyph)
    : m_line(line), m_name(QString::fromLatin1(name)), m_hint(std::move(hint)), m_tag(tag),
      m_glyph(glyph), m_visible(glyph != None)
{
}

void LineTool::click()
{
    // A disabled tool ignores every click, including those from ToggleSpell, ToggleEnglish and
    // screen-reader actions.
    if (m_enabled)
        m_line->toolClicked(this);
}

void LineTool::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    m_line->repaintTool(this);
}

void LineTool::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    // The tool's area is repainted directly, because repaintTool skips invisible tools and would
    // not erase one being hidden.
    m_line->update(m_line->toLocal(m_rect));
}

// ---- TLine ------------------------------------------------------------------

TLine::TLine(TLessons* owner, int index, const LineLayout::LineGeometry& geometry,
             LineLayout::LineSizes sizes, int panelWidth, QWidget* panel)
    : QWidget(panel), btnListen(&m_tools[0]), btnSpellToggle(&m_tools[1]),
      btnEnglishToggle(&m_tools[2]), btnAddToMySentence(&m_tools[3]), btnDetail(&m_tools[4]),
      btnReplay(&m_tools[5]), btnRecord(&m_tools[6]), btnCompare(&m_tools[7]), m_owner(owner),
      m_index(index),
      m_layout(geometry), m_sizes(std::move(sizes)),
      m_tools{{this, "btnListen", QStringLiteral("Listen."), 0, Listen},
              {this, "btnSpellToggle", QString(), 0, None},
              {this, "btnEnglishToggle", QString(), 1, None},
              {this, "btnAddToMySentence", QStringLiteral("Add to my sentences."), 0, Add},
              {this, "btnDetail", QStringLiteral("Detail."), 0, Detail},
              {this, "btnReplay", QStringLiteral("Replay my recording."), 0, Replay},
              {this, "btnRecord", QStringLiteral("Record my voice."), 0, Record},
              {this, "btnCompare", QStringLiteral("Compare my recording."), 0, Compare}}
{
    // Lines are named Line0, Line1 and so on by their index.
    setObjectName(QStringLiteral("Line%1").arg(index));
    setMouseTracking(true);
    // Qt does not clear the background before each paint event.
    setAttribute(Qt::WA_NoSystemBackground);
    const LessonSettings& s = owner->settings();
    // One colour per token, so hover and Highlight can recolour syllables one at a time.
    m_spellColors.fill(colorFromSetting(s.SpellFontColor), SpellCount());
    m_chineseColor = colorFromSetting(s.FontColor);
    m_englishColor = colorFromSetting(s.EnglishFontColor);
    // Listen, Add, Detail, Replay, Record, Compare in the layout's order of tools.
    LineTool* visible[] = {btnListen, btnAddToMySentence, btnDetail,
                           btnReplay, btnRecord,          btnCompare};
    // Visible tool i takes layout position i; the two toggles keep empty rectangles and, being
    // invisible, are never hit or drawn.
    for (int i = 0; i < LineLayout::ToolCount; ++i)
        visible[i]->m_rect =
            QRect(m_layout.tools[i], QSize(LineLayout::ButtonWidth, LineLayout::ButtonHeight));

    ReplayTimer = new QTimer(this);
    // Every 50 ms the timer checks whether the replay has finished.
    ReplayTimer->setInterval(50);
    connect(ReplayTimer, &QTimer::timeout, this, [this] {
        // A replay cut off by another sound may leave nothing open: that also
        // ends the replay, instead of an error on every tick.
        MediaPlayer* player = m_owner->player();
        bool ended = true;
        if (player && player->isOpen())
            ended = IsPlayEnd(*player);
        // ReplayClick runs while the Replay tag is 1 here, so it takes the stop branch and
        // restores the tools.
        if (ended)
            guarded([this] { ReplayClick(); });
    });

    // Compare starts visible only if this line already has a take.
    updateCompare();

    installLineAccessible();
    // The height runs from top to the bottom rule inclusive: top 100 and rules.bottom 179 give 80
    // pixels.
    setGeometry(0, m_layout.top, panelWidth, m_layout.rules.bottom - m_layout.top + 1);
}

TLine::~TLine() = default;

const LessonLine& TLine::data() const
{
    return m_owner->lesson().line(m_index);
}

const QString& TLine::Chinese() const
{
    return data().Chinese;
}

const QString& TLine::PlainChinese() const
{
    return data().PlainChinese;
}

const QString& TLine::Spell() const
{
    return data().Spell;
}

const QString& TLine::English() const
{
    return data().English;
}

const QStringList& TLine::Words() const
{
    return data().Words;
}

int TLine::StartPos() const
{
    return data().StartPos;
}

int TLine::EndPos() const
{
    return data().EndPos;
}

int TLine::Order() const
{
    return data().Order;
}

int TLine::LineStyle() const
{
    return m_owner->settings().LineStyle;
}

int TLine::SpellCount() const
{
    return int(data().tokens.size());
}

QRect TLine::spellRect(int k) const
{
    return {m_layout.spell.at(k), m_sizes.spell.at(k)};
}

QRect TLine::chineseRect(int k) const
{
    return {m_layout.chinese.at(k), m_sizes.chinese.at(k)};
}

QRect TLine::englishRect() const
{
    return {m_layout.english, m_sizes.english};
}

QRect TLine::ruleRect(int i) const
{
    const LineLayout::RuleGeometry& r = m_layout.rules;
    // Rules are one pixel high, and a negative width becomes 0, which paintEvent skips.
    return {r.left, r.top[i], qMax(0, r.width), 1};
}

QString TLine::SpellText(int index) const
{
    // An index outside the tokens gives an empty string.
    if (index < 0 || index >= SpellCount())
        return {};
    return data().tokens[index].caption;
}

QString TLine::spellHint(int index) const
{
    return data().tokens.value(index).punctuation ? QStringLiteral("Pinyin") : QString();
}

bool TLine::isSpellShown(int index) const
{
    // Punctuation tokens never count as shown, so they are not painted, not hit by spellAt and not
    // read by shownPinyin.
    return m_spellShown && index >= 0 && index < SpellCount() && !data().tokens[index].punctuation;
}

QColor TLine::spellColor(int index) const
{
    // An index outside the colours gives an invalid QColor.
    return m_spellColors.value(index);
}

void TLine::Highlight(bool chinese, bool spell, bool english)
{
    // Red while highlighted, then the colours the settings give again.
    const LessonSettings& settings = m_owner->settings();
    const QColor c = chinese ? kRed : colorFromSetting(settings.FontColor);
    const QColor s = spell ? kRed : colorFromSetting(settings.SpellFontColor);
    const QColor e = english ? kRed : colorFromSetting(settings.EnglishFontColor);
    // changed records whether any colour actually differs, so repeating a call repaints nothing.
    bool changed = c != m_chineseColor || e != m_englishColor;
    for (QColor& color : m_spellColors) {
        // The assignment still runs for every syllable; only the comparison stops once a
        // difference is found.
        changed = changed || color != s;
        color = s;
    }
    m_chineseColor = c;
    m_englishColor = e;
    if (changed)
        update();
}

void TLine::setCurrent(bool current)
{
    if (m_current == current)
        return;
    m_current = current;
    // Only the marker's area is repainted.
    update(toLocal(markerRect()));
}

QRect TLine::markerRect() const
{
    // A bar in the left margin from the Pinyin row to the English row's rule,
    // clear of the texts, which start at StartLeft.
    const int left = qMax(2, m_owner->settings().StartLeft / 2 - 3);
    // Example: StartLeft 20 gives left 7, while StartLeft 6 gives 0, raised to 2; the bar is 5
    // pixels wide and ends at the third rule.
    return {left, m_layout.top, 5, m_layout.rules.top[2] - m_layout.top};
}

void TLine::hoverSpell(int index)
{
    if (index == m_hoverSpell)
        return;
    // A syllable turns red under the pointer and back to its colour when it
    // leaves; the last one, which does not sound, keeps its colour and the
    // plain cursor.
    const QList<PinyinText::Token>& tokens = data().tokens;
    // The previous syllable gets its colour from the settings again, which also overrides any
    // Highlight red on it.
    if (m_hoverSpell >= 0 && m_hoverSpell < m_spellColors.size()) {
        m_spellColors[m_hoverSpell] = colorFromSetting(m_owner->settings().SpellFontColor);
        update(toLocal(spellRect(m_hoverSpell)));
    }
    m_hoverSpell = -1;
    // A last token never hovers, so it stays uncoloured and keeps the arrow cursor.
    if (index >= 0 && index < tokens.size() && !tokens[index].last) {
        m_hoverSpell = index;
        m_spellColors[index] = kRed;
        update(toLocal(spellRect(index)));
    }
    setCursor(m_hoverSpell >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

int TLine::spellAt(QPoint pagePos) const
{
    for (int k = 0; k < SpellCount(); ++k) {
        // The first shown syllable containing the point wins, in token order; hidden ones cannot
        // be hit.
        if (isSpellShown(k) && spellRect(k).contains(pagePos))
            return k;
    }
    return -1;
}

LineTool* TLine::toolAt(QPoint pagePos)
{
    for (LineTool& tool : m_tools) {
        // Hits go to the first visible tool in m_tools order.
        if (tool.m_visible && tool.m_rect.contains(pagePos))
            return &tool;
    }
    return nullptr;
}

void TLine::repaintTool(const LineTool* tool)
{
    if (tool->m_visible)
        update(toLocal(tool->m_rect));
}

void TLine::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // After this shift, layout positions, which are page coordinates, can be drawn unchanged.
    p.translate(0, -m_layout.top);
    const QList<PinyinText::Token>& tokens = data().tokens;

    // Texts sit on their boxes as a label would draw them: left, top-aligned
    // box of the font's height.
    p.setFont(m_owner->spellFont());
    // drawText takes a baseline, so the ascent is added to each box's top to top-align the text.
    const int spellAscent = QFontMetrics(m_owner->spellFont()).ascent();
    for (int k = 0; k < tokens.size(); ++k) {
        if (!isSpellShown(k))
            continue;
        p.setPen(m_spellColors[k]);
        p.drawText(m_layout.spell[k] + QPoint(0, spellAscent), tokens[k].caption);
    }
    p.setFont(m_owner->chineseFont());
    p.setPen(m_chineseColor);
    const int chineseAscent = QFontMetrics(m_owner->chineseFont()).ascent();
    // Drawing stops at whichever is shorter, the tokens or the layout's Chinese positions.
    for (int k = 0; k < tokens.size() && k < m_layout.chinese.size(); ++k)
        p.drawText(m_layout.chinese[k] + QPoint(0, chineseAscent), tokens[k].chinese);
    if (m_englishShown) {
        p.setFont(m_owner->englishFont());
        p.setPen(m_englishColor);
        p.drawText(m_layout.english + QPoint(0, QFontMetrics(m_owner->englishFont()).ascent()),
                   English());
    }

    const Qt::PenStyle pen = rulePen(LineStyle());
    if (pen != Qt::NoPen) {
        // Flat caps keep each one-pixel rule from reaching past its end points.
        p.setPen(QPen(Qt::black, 1, pen, Qt::FlatCap));
        for (int i = 0; i < 3; ++i) {
            const QRect r = ruleRect(i);
            if (r.width() > 0)
                p.drawLine(r.left(), r.top(), r.right(), r.top());
        }
    }

    if (m_current)
        p.fillRect(markerRect(), QColor(0xe0, 0x80, 0x10));

    for (const LineTool& tool : m_tools) {
        if (!tool.m_visible)
            continue;
        // Flat until the pointer is over an enabled tool, as a raised tool button.
        if (tool.m_enabled && &tool == m_hoverTool) {
            QStyleOptionToolButton option;
            option.initFrom(this);
            option.rect = tool.m_rect;
            option.state |= QStyle::State_Raised | QStyle::State_AutoRaise |
                            QStyle::State_MouseOver | QStyle::State_Enabled;
            // The panel draws sunken while the pressed tool is also the hovered one.
            if (&tool == m_pressedTool)
                option.state |= QStyle::State_Sunken;
            style()->drawPrimitive(QStyle::PE_PanelButtonTool, &option, &p, this);
        }
        // A disabled tool paints with the Disabled pixmap, or with Qt's greyed version when only a
        // normal one was added.
        glyphIcon(tool.m_glyph)
            .paint(&p, tool.m_rect, Qt::AlignCenter,
                   tool.m_enabled ? QIcon::Normal : QIcon::Disabled);
    }
}

void TLine::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = toPage(event->position().toPoint());
    LineTool* tool = toolAt(pos);
    if (tool != m_hoverTool) {
        if (m_hoverTool)
            repaintTool(m_hoverTool);
        m_hoverTool = tool;
        if (tool)
            repaintTool(tool);
    }
    // While the pointer is over a tool, no syllable is hovered.
    hoverSpell(tool ? -1 : spellAt(pos));
}

void TLine::leaveEvent(QEvent*)
{
    if (m_hoverTool)
        repaintTool(m_hoverTool);
    m_hoverTool = nullptr;
    hoverSpell(-1);
}

void TLine::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // OnPress fires for every left press, on tools and text alike, before any tool is checked.
    if (m_owner->OnPress)
        m_owner->OnPress(this);
    LineTool* tool = toolAt(toPage(event->position().toPoint()));
    // A press on a disabled tool is ignored, so its release takes the syllable path below.
    m_pressedTool = tool && tool->m_enabled ? tool : nullptr;
    if (m_pressedTool)
        repaintTool(m_pressedTool);
}

void TLine::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = toPage(event->position().toPoint());
    LineTool* pressed = m_pressedTool;
    m_pressedTool = nullptr;
    if (pressed) {
        repaintTool(pressed);
        // The click happens only if the release is over the pressed tool; dragging off cancels it.
        if (toolAt(pos) == pressed)
            pressed->click();
        return;
    }
    const int k = spellAt(pos);
    // Releasing on a shown, non-last syllable plays it; without a player, nothing sounds.
    if (k >= 0 && !data().tokens[k].last && m_owner->player())
        PlaySpell(*m_owner->player(), SpellText(k));
}

bool TLine::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const LineTool* tool = toolAt(toPage(help->pos()));
        if (tool && !tool->m_hint.isEmpty())
            QToolTip::showText(help->globalPos(), tool->m_hint, this, toLocal(tool->m_rect));
        else
            QToolTip::hideText();
        // The event is consumed either way, and a tool without a hint hides any tooltip that is
        // showing.
        return true;
    }
    return QWidget::event(event);
}

void TLine::setGlyph(LineTool* tool, int glyph)
{
    tool->m_glyph = glyph;
    repaintTool(tool);
}

void TLine::toolClicked(LineTool* tool)
{
    // The two toggles are handled directly, outside guarded, and only flip what is drawn.
    if (tool == btnSpellToggle || tool == btnEnglishToggle) {
        toggleClick(tool);
        return;
    }
    guarded([&] {
        if (tool == btnListen)
            ListenClick();
        else if (tool == btnAddToMySentence)
            AddToMySentenceClick();
        else if (tool == btnDetail)
            DetailClick();
        else if (tool == btnReplay)
            ReplayClick();
        else if (tool == btnRecord)
            RecordClick();
        else if (tool == btnCompare)
            CompareClick();
    });
}

void TLine::toggleClick(LineTool* tool)
{
    // Tag 0 is the Pinyin toggle and tag 1 the English one, as the constructor sets them; any
    // other tag changes nothing.
    switch (tool->tag()) {
    case 0:
        m_spellShown = !m_spellShown;
        break;
    case 1:
        m_englishShown = !m_englishShown;
        break;
    default:
        return;
    }
    update();
}

void TLine::ListenClick()
{
    // The Chinese text is red while OnPlay runs and returns to its setting colour once OnPlay
    // returns.
    Highlight(true, false, false);
    if (m_owner->OnPlay)
        m_owner->OnPlay(btnListen, StartPos(), EndPos(), Order());
    Highlight(false, false, false);
}

void TLine::AddToMySentenceClick()
{
    if (m_owner->OnAddToMySentence)
        m_owner->OnAddToMySentence(this);
}

void TLine::DetailClick()
{
    if (m_owner->OnDetail)
        m_owner->OnDetail(btnDetail, this, Chinese());
}

QString TLine::RecordFileName() const
{
    return m_owner->lesson().recordFileName(m_index);
}

void TLine::ReplayClick()
{
    const QString path = RecordFileName();
    // A missing take throws before the player or the tools are touched.
    if (!QFileInfo::exists(path))
        throw AppError(QStringLiteral("Please record your voice first!"));
    MediaPlayer* player = m_owner->player();
    if (!player)
        return;
    // Tag 1 means a replay is running: this branch stops it and re-enables every tool the start
    // locked.
    if (btnReplay->m_tag == 1) {
        m_owner->EnableTools(this, true);
        ReplayTimer->stop();
        StopPlaying(*player);
        setGlyph(btnReplay, Replay);
        btnReplay->m_tag = 0;
        btnRecord->setEnabled(true);
        btnCompare->setEnabled(true);
    } else {
        PlayFile(*player, path);
        // EnableTools skips this line's Replay, which stays enabled so the replay can be stopped.
        m_owner->EnableTools(this, false);
        btnRecord->setEnabled(false);
        btnCompare->setEnabled(false);
        setGlyph(btnReplay, Stop);
        btnReplay->m_tag = 1;
        ReplayTimer->start();
    }
}

void TLine::RecordClick()
{
    MediaPlayer* player = m_owner->player();
    if (!player)
        return;
    if (btnRecord->m_tag == 1) {
        // The tools are reset before the recording stops; the recordingSaved handler's later call
        // to recordingEnded then finds tag 0 and returns.
        recordingEnded();
        StopRecording(*player);
    } else {
        // The folders first: when they cannot be made, the one message is
        // all, and the tools stay idle.
        const QString path = RecordFileName();
        setGlyph(btnRecord, Stop);
        btnRecord->m_tag = 1;
        btnReplay->setEnabled(false);
        btnCompare->setEnabled(false);
        m_owner->EnableTools(this, false);
        // While recording, the tooltip names the stop action.
        btnRecord->m_hint = QStringLiteral("Stop recording.");
        RecordToFile(*player, path);
        updateCompare(); // the take's file is there, Compare shows (disabled)
        // A device that cannot record leaves nothing to stop.
        if (player->Mode() != MediaPlayer::PlayerMode::Recording)
            recordingEnded();
    }
}

void TLine::recordingEnded()
{
    // The tag check makes repeated calls harmless, so the owner can tell every line.
    if (btnRecord->m_tag != 1)
        return;
    m_owner->EnableTools(this, true);
    setGlyph(btnRecord, Record);
    btnRecord->m_tag = 0;
    btnRecord->m_hint = QStringLiteral("Record my voice.");
    btnReplay->setEnabled(true);
    btnCompare->setEnabled(true);
    updateCompare();
}

bool TLine::hasRecording() const
{
    return m_owner->lesson().hasRecording(m_index);
}

void TLine::updateCompare()
{
    // This only shows or hides Compare; whether it is enabled is set by the replay and record
    // steps.
    btnCompare->setVisible(hasRecording());
}

void TLine::CompareClick()
{
    // Compare may be reached while it is hidden (a key, a screen reader):
    // without a take there is nothing to compare.
    if (!hasRecording())
        throw AppError(QStringLiteral("Please record your voice first!"));
    // Without an OnCompare handler, the click does nothing more.
    if (m_owner->OnCompare)
        m_owner->OnCompare(this);
}
