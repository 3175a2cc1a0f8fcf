#pragma once
#include <QString>

namespace worvanta::ui {

// The title derived from an executable's path: its file name without the
// folder and without everything from the first "." on, every character after
// the first in lower case ("/opt/wOrvanta.exe" gives "worvanta").
QString titleFromExecutablePath(const QString& executablePath);

// The application title: the caption of every message box and the name the
// login checks on the server. Taken from the running executable unless set.
QString applicationTitle();
void setApplicationTitle(const QString& title);

}  // namespace worvanta::ui
