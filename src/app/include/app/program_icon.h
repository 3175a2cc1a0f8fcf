#pragma once
#include <QIcon>

namespace worvanta::app {

// The program's icon (src/app/icon), each size drawn for itself, from the
// executable's Qt resources: every window's title bar and task-bar button.
QIcon programIcon();

}  // namespace worvanta::app
