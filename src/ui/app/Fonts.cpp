/*
 * Sets up the program's font mapping and a few small font, colour and panel helpers.
 * installFontSubstitutions redirects the family names the settings use to installed free families.
 * The other functions build fonts, decode colour settings and style widgets through their
 * palettes.
 */
#include "app/Fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QWidget>

void installFontSubstitutions()
{
    // Wine's Tahoma is metric-compatible with the original; it is not on the
    // font path, so it is added for this program only.
    bool haveTahoma = false;
    for (const char* file :
         {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"}) {
        const QString path = QString::fromLatin1(file);
        // A file counts only if it exists and also loads, since addApplicationFont returns -1 on
        // failure; either of the two files loading is enough to skip the Tahoma fallback at the
        // end.
        if (QFile::exists(path) && QFontDatabase::addApplicationFont(path) >= 0)
            haveTahoma = true;
    }

    // Each CJK name gets a list that Qt tries in order, so the serif names fall back to the sans
    // family, and the sans names to the serif one, when the first is not installed.
    const QStringList serifCjk = {QStringLiteral("Noto Serif CJK SC"),
                                  QStringLiteral("Noto Sans CJK SC")};
    const QStringList sansCjk = {QStringLiteral("Noto Sans CJK SC"),
                                 QStringLiteral("Noto Serif CJK SC")};
    QFont::insertSubstitutions(QStringLiteral("SimSun"), serifCjk);
    QFont::insertSubstitutions(QStringLiteral("NSimSun"), serifCjk);
    QFont::insertSubstitutions(QStringLiteral("宋体"), serifCjk);
    QFont::insertSubstitutions(QStringLiteral("SimHei"), sansCjk);
    QFont::insertSubstitutions(QStringLiteral("黑体"), sansCjk);
    QFont::insertSubstitution(QStringLiteral("Times New Roman"),
                              QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Microsoft Sans Serif"),
                              QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
    // Tahoma is mapped to DejaVu Sans only when neither file loaded; otherwise the added
    // application font answers to the name itself.
    if (!haveTahoma)
        QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("Monotype Corsiva"), QStringLiteral("URW Chancery L"));
}

QFont pixelFont(const QString& family, int pixels, bool bold)
{
    QFont f(family);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

QFont pointFont(const QString& family, int points)
{
    QFont f(family);
    // Zero or a negative size keeps QFont's default point size, so a missing size setting still
    // gives a usable font.
    if (points > 0)
        f.setPointSize(points);
    return f;
}

QColor colorFromSetting(int bgr)
{
    // Example: 0x0000FF gives red 255, green 0, blue 0, and 0xFF0000 gives pure blue; any bits
    // above the third byte are ignored.
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

void setTextColor(QWidget* widget, const QColor& color)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, color);
    widget->setPalette(pal);
}

QWidget* filledPanel(QWidget* parent, const char* name, const QColor& colour)
{
    auto* w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    w->setPalette(pal);
    // Without autoFillBackground the Window colour set in the palette would not be painted behind
    // the panel.
    w->setAutoFillBackground(true);
    return w;
}
