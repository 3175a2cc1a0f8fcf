/*
 * Builds every window and the data module, turns errors that escape event handling into a message
 * and a fatal exit, and runs the message loop. runApplication calls the creator, shows the menu
 * and ends the run when the menu's closed signal fires.
 */
#include "app/start_up.h"

#include <exception>

#include "app/import_screens.h"
#include "app/program_icon.h"
#include "ui/application_title.h"
#include "ui/error_display.h"
#include "ui/error_message.h"
#include "ui/prompter.h"
#include "ui/qt_translation.h"

namespace worvanta::app {

// The menu comes first because the login form and the screens take it as parent, and the data
// module comes before everything that holds a reference to it. Ownership of the screens moves into
// windows->screens, while attach gets plain copies of the pointers.
std::unique_ptr<AppWindows> createWindows() {
    auto windows = std::make_unique<AppWindows>();
    windows->fMenuOrvanta = std::make_unique<TfMenuOrvanta>();
    windows->dmCon = std::make_unique<login::DmCon>();
    windows->frmLogin = std::make_unique<login::TfrmLogin>(*windows->dmCon, windows->fMenuOrvanta.get());
    const std::array<QWidget*, 5> screens = createImportScreens(*windows->dmCon, windows->fMenuOrvanta.get());
    for (std::size_t i = 0; i < screens.size(); ++i) windows->screens[i].reset(screens[i]);
    windows->fMenuOrvanta->attach(windows->dmCon.get(), windows->frmLogin.get(), screens);
    // The screens' layouts are the logged-in user's.
    const login::DmCon* dmCon = windows->dmCon.get();
    // With dmCon as the context object, the connection ends when the data module is destroyed; the
    // screens array is captured by value.
    QObject::connect(windows->fMenuOrvanta.get(), &TfMenuOrvanta::loggedIn, dmCon, [dmCon, screens] {
        const login::LoginState& state = dmCon->loginState();
        keepLayoutsOf(screens, QString::fromStdString(state.glNumeFirma), QString::fromStdString(state.glUser));
    });
    return windows;
}

WorvantaApplication::WorvantaApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setWindowIcon(programIcon());
    ui::installQtTranslation(*this);  // Qt's own texts in Romanian, on every platform
}

// A caught error is shown, then exit asks the loop to end with 217 once control returns to it; the
// event counts as not handled.
bool WorvantaApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        reportFatalError(QString::fromStdString(ui::userMessage(error)));
    } catch (...) {
        reportFatalError(QString::fromUtf8(ui::kUnknownErrorMessage));
    }
    QCoreApplication::exit(kFatalExitCode);
    return false;
}

void reportFatalError(const QString& message) {
    ui::prompter().showError(nullptr, ui::applicationTitle(), ui::errorDisplayText(message));
}

int runApplication(const std::function<std::unique_ptr<AppWindows>()>& create) {
    std::unique_ptr<AppWindows> windows;
    try {
        windows = create();
    } catch (const std::exception& error) {
        reportFatalError(QString::fromStdString(ui::userMessage(error)));
        return kFatalExitCode;
    }
    // Closing the main window ends the run, even with import screens open.
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(windows->fMenuOrvanta.get(), &TfMenuOrvanta::closed, qApp, &QCoreApplication::quit);
    windows->fMenuOrvanta->show();
    return QApplication::exec();
}

}  // namespace worvanta::app
