// Qt's own texts in the program's language: the buttons of the message
// boxes, the file dialogs and their overwrite question, in Romanian without
// diacritics through the translation the program embeds.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>

#include "ui/prompter.h"
#include "ui/qt_translation.h"

namespace worvanta::ui {
namespace {

// Installs the translation as the program does at start, and takes it away
// again so that the other tests see Qt as it comes.
class QtTranslationTest : public ::testing::Test {
protected:
    // Keeps the result so each test can stop at once when the translation could not be installed.
    QtTranslationTest() { installed_ = installQtTranslation(*qApp); }
    ~QtTranslationTest() override {
        // Every translator found as a child of the application is removed and deleted. The cleanup
        // reaches only translators owned by the application object.
        for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
    bool installed_ = false;
};

TEST_F(QtTranslationTest, MessageBoxButtonsAreRomanian) {
    ASSERT_TRUE(installed_);
    const std::unique_ptr<QMessageBox> box = messageBox(QMessageBox::Critical, nullptr, "wOrvanta", "Mesaj");
    // Six standard buttons are added so each translated text can be read; an ampersand in an
    // expected text marks the mnemonic letter.
    box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No |
                            QMessageBox::Close | QMessageBox::Save);
    const std::vector<std::pair<QMessageBox::StandardButton, QString>> expected{
        {QMessageBox::Ok, "OK"},        {QMessageBox::Cancel, "Anuleaza"}, {QMessageBox::Yes, "&Da"},
        {QMessageBox::No, "&Nu"},       {QMessageBox::Close, "Inchide"},   {QMessageBox::Save, "Salveaza"}};
    for (const auto& [button, text] : expected) EXPECT_EQ(box->button(button)->text(), text);
}

TEST_F(QtTranslationTest, TheFileDialogsAreRomanian) {
    ASSERT_TRUE(installed_);
    const std::unique_ptr<QFileDialog> open = openFileDialog(nullptr, "OpenDialog1");
    // Qt's own dialog is forced so its named labels and button box exist to be read; a platform
    // dialog offers none of them.
    open->setOption(QFileDialog::DontUseNativeDialog);
    EXPECT_EQ(open->windowTitle(), "Deschide");
    const std::unique_ptr<QFileDialog> save = saveFileDialog(nullptr, "dlgExport", "a.csv");
    save->setOption(QFileDialog::DontUseNativeDialog);
    EXPECT_EQ(save->windowTitle(), "Salvare ca");
    // The labels are found by the object names Qt gives the widgets of its own file dialog.
    EXPECT_EQ(save->findChild<QLabel*>("lookInLabel")->text(), "Cauta in:");
    EXPECT_EQ(save->findChild<QLabel*>("fileNameLabel")->text(), "&Nume fisier:");
    EXPECT_EQ(save->findChild<QLabel*>("fileTypeLabel")->text(), "Fisiere de tipul:");
    const auto* buttons = save->findChild<QDialogButtonBox*>("buttonBox");
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), "Anuleaza");
}

TEST_F(QtTranslationTest, TheOverwriteQuestionIsRomanian) {
    ASSERT_TRUE(installed_);
    QTemporaryDir folder;
    const QString existing = folder.filePath("a.csv");
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const std::unique_ptr<QFileDialog> save = saveFileDialog(nullptr, "dlgExport", "a.csv");
    save->setOption(QFileDialog::DontUseNativeDialog);
    save->setDirectory(folder.path());
    // The existing file is selected so that accepting the save dialog raises the overwrite
    // question.
    save->selectFile(existing);
    save->show();
    QString question;
    QStringList answers;
    // The question is a modal box opened inside accept, so this timer answers it from that box's
    // own loop, and No keeps the file. If no box opened, the captured text stays empty and the
    // expectation below fails.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        question = box->text();
        for (QAbstractButton* button : box->buttons()) answers << button->text();
        box->button(QMessageBox::No)->click();
    });
    // A direct invocation calls accept right away and blocks until the question has been answered.
    QMetaObject::invokeMethod(save.get(), "accept", Qt::DirectConnection);  // the "&Salveaza" button
    EXPECT_EQ(question, "a.csv exista deja.\nDoriti sa il inlocuiti?");
    // The answers are sorted because the order of the buttons depends on the platform's style.
    answers.sort();
    EXPECT_EQ(answers, (QStringList{"&Da", "&Nu"}));
}

}  // namespace
}  // namespace worvanta::ui
