#pragma once

#include <QIcon>
#include <QPixmap>

// The pictures of the per-line tool buttons. Glyphs with two pictures hold the
// normal and the disabled state side by side (32 × 16); the others are 16 × 16.
struct Glyphs
{
    QPixmap GlyphListen;
    QPixmap GlyphAddToMySentence;
    QPixmap GlyphDetail;
    QPixmap GlyphReplay;
    QPixmap GlyphRecord;
    QPixmap GlyphStop;
    QPixmap GlyphCompare;

    // Draws the seven pictures.
    void LoadGlyphs();

    // The picture of a state: 0 normal, 1 disabled (a one-picture glyph has
    // only the normal state and greys it itself).
    static QPixmap state(const QPixmap& glyph, int index);
};

enum class ToolbarIcon { Search, LeftMenu, Help, Exit };
// The 24 × 24 pictures of the toolbar buttons.
QIcon toolbarIcon(ToolbarIcon which);

// The program's one set of glyphs, filled by the main window at creation.
Glyphs& glyphs();
