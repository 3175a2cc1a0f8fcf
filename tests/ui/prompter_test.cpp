// The real dialogs, answered from inside their own modal loops.
#include <gtest/gtest.h>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

#include "shown_text.h"
#include "ui/prompter.h"

namespace {

using worvanta::ui::prompter;

// Runs `answer` on the modal window that opens next.
template <typename Dialog>
void whenShown(const std::function<void(Dialog&)>& answer) {
    // The dialog's show call blocks in its own modal loop, so a zero-delay timer fires inside that
    // loop, where activeModalWidget is the dialog. `answer` is copied into the lambda because the
    // reference passed in is gone by the time the timer fires.
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        answer(*dialog);
    });
}

struct BoxCase {
    const char* name;
    std::function<void(const QString&)> show;
};

class MessageBoxes : public ::testing::TestWithParam<BoxCase> {};

// The box must keep plain text. As rich text, the tags and entities would vanish from what a user
// sees and copies.
TEST_P(MessageBoxes, ShowTheTextExactlyAsWritten) {
    // A server message with markup-like text, leading spaces and two spaces inside.
    const QString text = QStringLiteral("Err -  valoarea <i>x</i> &lt; 0  nu este permisa <br>");
    QString shown;
    QString title;
    whenShown<QMessageBox>([&](QMessageBox& box) {
        title = box.windowTitle();
        EXPECT_EQ(box.textFormat(), Qt::PlainText);
        auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        shown = worvanta::testing::shownText(label);
        // Accepting closes the box and lets the show call return.
        box.accept();
    });
    GetParam().show(text);
    EXPECT_EQ(title, QStringLiteral("worvanta"));
    EXPECT_EQ(shown, text);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MessageBoxes,
    ::testing::Values(BoxCase{"Error", [](const QString& text) { prompter().showError(nullptr, "worvanta", text); }},
                      BoxCase{"Info", [](const QString& text) { prompter().showInfo(nullptr, "worvanta", text); }}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

TEST(OpenFileDialog, OffersCsvFilesThenAllFilesAndOpensInTheLastFolderChosen) {
    QTemporaryDir folder;
    const QString chosen = folder.filePath(QStringLiteral("plati.txt"));  // any file can be chosen
    // Creates an empty file so the dialog has an existing one to select.
    QFile(chosen).open(QIODevice::WriteOnly);

    QStringList filters;
    QString filterAtOpen;
    whenShown<QFileDialog>([&](QFileDialog& dialog) {
        filters = dialog.nameFilters();
        filterAtOpen = dialog.selectedNameFilter();
        EXPECT_EQ(dialog.objectName(), QStringLiteral("OpenDialog1"));
        dialog.selectFile(chosen);
        static_cast<QDialog&>(dialog).accept();  // as the Open button does
    });
    EXPECT_EQ(prompter().chooseFile(nullptr, QStringLiteral("OpenDialog1")), chosen);
    // The CSV filter comes first and is selected at open; the all-files filter lets a .txt be
    // chosen as above.
    EXPECT_EQ(filters, (QStringList{QStringLiteral("Fisiere CSV (*.csv)"), QStringLiteral("Toate fisierele (*)")}));
    EXPECT_EQ(filterAtOpen, QStringLiteral("Fisiere CSV (*.csv)"));

    // The next import opens where the last file was chosen; cancel chooses nothing.
    QString folderAtOpen;
    whenShown<QFileDialog>([&](QFileDialog& dialog) {
        folderAtOpen = dialog.directory().absolutePath();
        // Rejecting stands for Cancel, which yields no file.
        dialog.reject();
    });
    EXPECT_EQ(prompter().chooseFile(nullptr, QStringLiteral("OpenDialog1")), std::nullopt);
    // Both paths go through QDir's absolutePath, so the comparison does not depend on how the
    // temporary path is spelled.
    EXPECT_EQ(folderAtOpen, QDir(folder.path()).absolutePath());
}

}  // namespace
