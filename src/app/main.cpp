#include "app/Fonts.h"
#include "app/WidgetDialogs.h"
#include "app/ZoMain.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QProxyStyle>

namespace {

// Tooltips appear 100 ms after the pointer comes to rest.
class HintStyle final : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == QStyle::SH_ToolTip_WakeUpDelay)
            return 100;
        if (hint == QStyle::SH_ToolTip_FallAsleepDelay)
            return 2000;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    QApplication::setStyle(new HintStyle);
    installFontSubstitutions();
    app.setStyleSheet(
        QStringLiteral("QToolTip { font: 13px \"SimSun\"; background: #ffffe1; color: black;"
                       " border: 1px solid #808080; padding: 2px; }"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Mandarin Chinese course"));
    parser.addHelpOption();
    const QCommandLineOption course(QStringLiteral("course"),
                                    QStringLiteral("Open the course in <folder> instead of the "
                                                   "one beside the program."),
                                    QStringLiteral("folder"));
    parser.addOption(course);
    parser.process(app);

    const QString folder = parser.isSet(course) ? QFileInfo(parser.value(course)).absoluteFilePath()
                                                : QCoreApplication::applicationDirPath();

    WidgetDialogs dialogs;
    setDialogService(&dialogs);
    TfrmZoMain window(folder);
    dialogs.setParentWidget(&window);
    window.show();
    const int rc = QApplication::exec();
    setDialogService(nullptr);
    return rc;
}
