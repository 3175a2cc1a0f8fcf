/*
 * Provides the real dialogs behind the Prompter interface and lets a test swap in its own. The
 * open and save dialogs share one folder kept for the run: each accepted choice stores the chosen
 * file's folder, and the next dialog of either kind opens there. Message boxes show plain text
 * with a single OK button. prompter() returns the installed replacement when there is one, else
 * the dialogs.
 */
#include "ui/prompter.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QUrl>

#include "common/app_error.h"
#include <QFileInfo>

namespace worvanta::ui {

namespace {

QString& lastFolder() {
    // Empty until the first accepted choice, so the first dialog opens in its own default folder.
    static QString folder;
    return folder;
}

class DialogPrompter final : public Prompter {
public:
    std::optional<QString> chooseFile(QWidget* parent, const QString& dialogName) override {
        const std::unique_ptr<QFileDialog> dialog = openFileDialog(parent, dialogName);
        // A cancelled dialog, an empty selection or an empty first name all give nullopt and leave
        // the remembered folder unchanged.
        if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return std::nullopt;
        const QString file = dialog->selectedFiles().constFirst();
        if (file.isEmpty()) return std::nullopt;
        lastFolder() = QFileInfo(file).absolutePath();
        return file;
    }

    std::optional<QString> chooseSaveFile(QWidget* parent, const QString& dialogName,
                                          const QString& suggestedName) override {
        const std::unique_ptr<QFileDialog> dialog = saveFileDialog(parent, dialogName, suggestedName);
        if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return std::nullopt;
        const QString file = dialog->selectedFiles().constFirst();
        if (file.isEmpty()) return std::nullopt;
        lastFolder() = QFileInfo(file).absolutePath();
        return file;
    }

    void showError(QWidget* parent, const QString& title, const QString& text) override {
        messageBox(QMessageBox::Critical, parent, title, text)->exec();
    }

    void showInfo(QWidget* parent, const QString& title, const QString& text) override {
        messageBox(QMessageBox::NoIcon, parent, title, text)->exec();
    }

    void showWarning(QWidget* parent, const QString& title, const QString& text) override {
        messageBox(QMessageBox::Warning, parent, title, text)->exec();
    }

    void openFolder(const QString& folder) override {
        // openUrl returns false when nothing opens the folder; the message names the folder with
        // the platform's separators.
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
            throw AppError("Folderul " + QDir::toNativeSeparators(folder).toStdString() + " nu poate fi deschis.");
    }
};

Prompter*& installed() {
    // Not owned: whoever installs a replacement keeps it alive while it is installed.
    static Prompter* current = nullptr;
    return current;
}

}  // namespace

std::unique_ptr<QFileDialog> openFileDialog(QWidget* parent, const QString& dialogName) {
    auto dialog = std::make_unique<QFileDialog>(parent);
    dialog->setObjectName(dialogName);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setNameFilters({QStringLiteral("Fisiere CSV (*.csv)"), QStringLiteral("Toate fisierele (*)")});
    if (!lastFolder().isEmpty()) dialog->setDirectory(lastFolder());
    return dialog;
}

std::unique_ptr<QFileDialog> saveFileDialog(QWidget* parent, const QString& dialogName, const QString& suggestedName) {
    auto dialog = std::make_unique<QFileDialog>(parent);
    dialog->setObjectName(dialogName);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    const QString csv = QStringLiteral("Fisiere CSV (*.csv)");
    dialog->setNameFilters({csv, QStringLiteral("Registre Excel (*.xlsx)")});
    // The suffix follows the chosen filter. A name typed without an extension gets ".csv" under
    // the CSV filter and ".xlsx" under any other, judged by comparing with the exact CSV filter
    // text.
    dialog->setDefaultSuffix(QStringLiteral("csv"));
    QFileDialog* raw = dialog.get();
    // The dialog is both sender and context, so the connection ends with the dialog and the
    // captured raw pointer is never used after it.
    QObject::connect(raw, &QFileDialog::filterSelected, raw, [raw, csv](const QString& filter) {
        raw->setDefaultSuffix(filter == csv ? QStringLiteral("csv") : QStringLiteral("xlsx"));
    });
    if (!lastFolder().isEmpty()) dialog->setDirectory(lastFolder());
    dialog->selectFile(suggestedName);
    return dialog;
}

std::unique_ptr<QMessageBox> messageBox(QMessageBox::Icon icon, QWidget* parent, const QString& title,
                                        const QString& text) {
    auto box = std::make_unique<QMessageBox>(icon, title, QString(), QMessageBox::Ok, parent);
    // The plain format is set before the text arrives, so a message containing < or & shows
    // literally.
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    return box;
}

Prompter& prompter() {
    // Constructed on the first call and kept for the rest of the program.
    static DialogPrompter dialogs;
    Prompter* current = installed();
    return current != nullptr ? *current : dialogs;
}

void installPrompter(Prompter* replacement) { installed() = replacement; }

}  // namespace worvanta::ui
