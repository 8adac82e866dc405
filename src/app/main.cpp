#include "app/AppPath.h"
#include "app/FlashForm.h"
#include "app/Fonts.h"
#include "app/WidgetDialogs.h"
#include "app/ZoMain.h"

#include <chrono>
#include <cstdio>
#include <fontconfig/fontconfig.h>
#include <memory>
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QProxyStyle>
#include <QWindow>
#include <thread>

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

// With VELMORA_TRACE_STARTUP set, prints when the window is first mapped and
// when the navigation is filled, as nanoseconds of the system clock, for the
// start-up benchmark.
class StartupTrace final : public QObject
{
public:
    static void print(const char* what)
    {
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
        std::fprintf(stderr, "velmora-startup %s %lld\n", what, static_cast<long long>(ns));
        std::fflush(stderr);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && !m_mapped) {
            if (auto* window = qobject_cast<QWindow*>(watched); window && window->isExposed()) {
                m_mapped = true;
                print("mapped");
            }
        }
        return false;
    }

private:
    bool m_mapped = false;
};

} // namespace

int main(int argc, char* argv[])
{
    // Reading the system's font configuration takes a few milliseconds that
    // the first text of the window waits for: it is read while the
    // application connects to the display.
    std::thread fontConfiguration([] { FcInit(); });
    QApplication app(argc, argv);
    fontConfiguration.join();
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    // The menu entry the window belongs to (its icon on Wayland).
    QGuiApplication::setDesktopFileName(QStringLiteral("example.velmora.Velmora"));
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
                                                   "one beside the program or the installed one."),
                                    QStringLiteral("folder"));
    parser.addOption(course);
    const QCommandLineOption noSplash(QStringLiteral("no-splash"),
                                      QStringLiteral("Start without the splash screen."));
    parser.addOption(noSplash);
    parser.process(app);

    const AppRoots roots =
        AppRoots::resolve(QCoreApplication::applicationDirPath(),
                          parser.isSet(course) ? parser.value(course) : QString(),
                          qEnvironmentVariable("XDG_DATA_HOME"), QDir::homePath());

    WidgetDialogs dialogs;
    setDialogService(&dialogs);
    // The splash reads its size from the course's settings before the window
    // exists; it stays in front, keeping the window from input, until clicked.
    std::unique_ptr<TfrmFlashForm> splash;
    if (!parser.isSet(noSplash)) {
        setAppRoots(roots);
        splash = std::make_unique<TfrmFlashForm>();
        splash->setWindowModality(Qt::ApplicationModal);
    }
    TfrmZoMain window(roots, nullptr, TfrmZoMain::CourseOpening::InBackground);
    dialogs.setParentWidget(&window);
    StartupTrace trace;
    if (qEnvironmentVariableIsSet("VELMORA_TRACE_STARTUP")) {
        window.winId(); // the window handle, to watch its first exposure
        window.windowHandle()->installEventFilter(&trace);
        QObject::connect(&window, &TfrmZoMain::courseOpened, &trace,
                         [] { StartupTrace::print("navigation"); });
    }
    window.show();
    if (splash) {
        QObject::connect(splash.get(), &TfrmFlashForm::clicked, &window, [&window] {
            window.raise();
            window.activateWindow();
        });
        splash->show();
        splash->raise();
    }
    const int rc = QApplication::exec();
    setDialogService(nullptr);
    return rc;
}
