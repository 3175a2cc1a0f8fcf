#pragma once
#include <QMessageBox>
#include <QString>
#include <memory>
#include <optional>

class QFileDialog;
class QWidget;

namespace worvanta::ui {

// The modal conversations with the user: the open-file dialog, message
// boxes, and the system's file manager. Tests install their own to choose the file and read the messages.
class Prompter {
public:
    virtual ~Prompter() = default;
    // nullopt when the user cancels.
    virtual std::optional<QString> chooseFile(QWidget* parent, const QString& dialogName) = 0;
    // The save dialog of an export: the name of the file to write (the
    // dialog has asked before replacing one), nullopt when the user cancels.
    virtual std::optional<QString> chooseSaveFile(QWidget* parent, const QString& dialogName,
                                                  const QString& suggestedName) = 0;
    // A message box with a stop icon and an OK button.
    virtual void showError(QWidget* parent, const QString& title, const QString& text) = 0;
    // A message box with no icon and an OK button.
    virtual void showInfo(QWidget* parent, const QString& title, const QString& text) = 0;
    // A message box with a warning icon and an OK button: something went
    // wrong, and the work goes on all the same.
    virtual void showWarning(QWidget* parent, const QString& title, const QString& text) = 0;
    // Shows a folder in the system's file manager; AppError when none opens it.
    virtual void openFolder(const QString& folder) = 0;
};

// The prompter in use: the real dialogs unless a test installed another.
Prompter& prompter();
void installPrompter(Prompter* prompter);  // nullptr restores the real one

// The real dialogs' parts. The open-file dialog offers CSV files first and
// every file second, and opens in the folder of the last file chosen in
// this run.
std::unique_ptr<QFileDialog> openFileDialog(QWidget* parent, const QString& dialogName);
// The save dialog offers CSV files first and Excel workbooks second, and
// adds the chosen kind's extension to a name typed without one.
std::unique_ptr<QFileDialog> saveFileDialog(QWidget* parent, const QString& dialogName, const QString& suggestedName);
// A message box with an OK button that shows its text exactly as written.
std::unique_ptr<QMessageBox> messageBox(QMessageBox::Icon icon, QWidget* parent, const QString& title,
                                        const QString& text);

}  // namespace worvanta::ui
