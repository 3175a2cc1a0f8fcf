#include "ui/qt_translation.h"

#include <QCoreApplication>
#include <QTranslator>

namespace worvanta::ui {

bool installQtTranslation(QCoreApplication& application) {
    // Lives as long as the application: Qt keeps a pointer to it.
    auto* translator = new QTranslator(&application);
    if (!translator->load(QStringLiteral(":/translations/qtbase_worvanta_ro.qm"))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace worvanta::ui
