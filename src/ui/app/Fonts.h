#pragma once

#include <QColor>
#include <QFont>

class QWidget;

// Maps the font names the program and its settings use (SimSun, SimHei,
// Tahoma, Verdana, Times New Roman, MS Sans Serif ...) to free fonts with the
// same metrics or look. Call once after the application object exists.
void installFontSubstitutions();

// A font by name and pixel size.
QFont pixelFont(const QString& family, int pixels, bool bold = false);
// A font by name and point size, as the settings give them.
QFont pointFont(const QString& family, int points);

// A colour setting (0x00BBGGRR, red in the lowest byte) as a colour.
QColor colorFromSetting(int bgr);

// A plain panel named name, filled with colour.
QWidget* filledPanel(QWidget* parent, const char* name, const QColor& colour);

// Sets the colour a label or other widget writes its text in.
void setTextColor(QWidget* widget, const QColor& color);
