/*
 * Gathers five PNG resources into one icon, each registered for its own square pixel size.
 */
#include "app/program_icon.h"

namespace worvanta::app {

QIcon programIcon() {
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 256})
        icon.addFile(QStringLiteral(":/icon/wOrvanta-%1.png").arg(size), QSize(size, size));
    return icon;
}

}  // namespace worvanta::app
