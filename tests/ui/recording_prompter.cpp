/*
 * Answers file dialogs from the queued scripts, front first, and appends each dialog name and
 * message to the lists that tests read afterwards.
 */
#include "recording_prompter.h"

namespace worvanta::testing {

// Records the dialog name even when the script is empty and the answer is a cancel.
std::optional<QString> RecordingPrompter::chooseFile(QWidget*, const QString& dialogName) {
    dialogs.push_back(dialogName);
    if (files.empty()) return std::nullopt;
    const QString file = files.front();
    files.pop_front();
    return file;
}

std::optional<QString> RecordingPrompter::chooseSaveFile(QWidget*, const QString& dialogName,
                                                         const QString& suggestedName) {
    dialogs.push_back(dialogName);
    suggestedNames.push_back(suggestedName);
    if (saveFiles.empty()) return std::nullopt;
    const QString file = saveFiles.front();
    saveFiles.pop_front();
    return file;
}

void RecordingPrompter::showError(QWidget*, const QString& title, const QString& text) {
    errors.push_back({title, text});
}

void RecordingPrompter::showInfo(QWidget*, const QString& title, const QString& text) {
    infos.push_back({title, text});
}

void RecordingPrompter::showWarning(QWidget*, const QString& title, const QString& text) {
    warnings.push_back({title, text});
}

// Empties the recorded dialogs and messages; the queued files, suggested names and opened folders
// stay as they are.
void RecordingPrompter::clear() {
    dialogs.clear();
    errors.clear();
    infos.clear();
    warnings.clear();
}

}  // namespace worvanta::testing
