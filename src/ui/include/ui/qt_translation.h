#pragma once

class QCoreApplication;

namespace worvanta::ui {

// Puts Qt's own texts that the program shows (the buttons of message boxes,
// the file dialogs and their questions, the edit boxes' context menus) in
// Romanian without diacritics, like the program's own messages: a
// translation of the program's own, embedded in it, the same on every
// platform. Called once at start, after the application object exists.
// Returns false when the embedded translation cannot be loaded.
bool installQtTranslation(QCoreApplication& application);

}  // namespace worvanta::ui
