/*
 * Drives the login through the real windows against a test database server. The fixture points the
 * application's connection at varnok_mob on the test port and shows the main menu. loginTyping
 * queues a zero-delay timer and then clicks the menu's Login button. The timer's lambda reads the
 * opened form, types into its three boxes, presses Enter and records what followed, and every
 * field it sets is checked as soon as the click returns. The second fixture adds a company and a
 * user whose names look like markup, removing them before and after each test.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/start_up.h"
#include "recording_prompter.h"
#include "shown_text.h"
#include "support/test_db.h"
#include "ui/error_display.h"
#include "user_config_folder.h"

namespace {

namespace testdb = worvanta::testdb;

// The whole road through the windows: the menu's Login button, typing into
// the login form, Enter, and the menu after it.
class LoginThroughTheWindows : public ::testing::Test {
protected:
    LoginThroughTheWindows() {
        // The title is what each error's title is checked against; the destructor empties it
        // again.
        worvanta::ui::setApplicationTitle(QStringLiteral("worvanta"));
        // Connects to the test server; the markup fixture adds its company to m_firma in this same
        // database.
        testdb::pointAt(windows->dmCon->conVarnokMob, testdb::port(), "varnok_mob");
        windows->fMenuOrvanta->show();
        // Lets the menu finish showing before any test presses its Login button.
        QApplication::processEvents();
    }
    ~LoginThroughTheWindows() override { worvanta::ui::setApplicationTitle(QString()); }

    // Presses Login; once the form shows, types and presses Enter. A form
    // still open after that is closed, so that the test goes on.
    void loginTyping(const QString& company, const QString& user, const QString& password) {
        // Taken before the click so the lambda holds the form itself rather than the smart
        // pointer.
        worvanta::login::TfrmLogin* form = windows->frmLogin.get();
        // With the form as context, the call is dropped if the form is destroyed first. At zero
        // delay it runs at the next pass of the event loop. The test reads its results right after
        // the click, so they must be set by then.
        QTimer::singleShot(0, form, [=, this] {
            // Read before anything is typed, because the second attempt checks what the form
            // brought back from the first.
            formWasShown = form->isVisible();
            focusAtOpen = form->focusWidget();
            companyAtOpen = form->Edit1->text();
            userAtOpen = form->Edit2->text();
            // keyClicks types at the cursor, so each box is emptied first or the new text would
            // join the old.
            form->Edit1->clear();
            QTest::keyClicks(form->Edit1, company);
            form->Edit2->clear();
            QTest::keyClicks(form->Edit2, user);
            form->Edit3->clear();
            QTest::keyClicks(form->Edit3, password);
            QTest::keyClick(form->Edit3, Qt::Key_Return);
            // Read right after Enter: on a failed attempt these show whether the form kept the
            // texts, the focus and the selection.
            passwordAfterEnter = form->Edit3->text();
            focusAfterEnter = form->focusWidget();
            selectedAfterEnter = form->Edit3->selectedText();
            // Still visible means the attempt failed. Typing into the focused box shows whether
            // the selected password is replaced, and reject closes the form so the click returns.
            if (form->isVisible()) {
                QTest::keyClicks(form->focusWidget(), QStringLiteral("nou"));
                passwordRetyped = form->Edit3->text();
                form->reject();
            }
        });
        windows->fMenuOrvanta->ButtonLogin->click();
    }

    // Declared before windows, so the configuration folder and the prompter exist before
    // createWindows runs and outlive the windows.
    worvanta::testing::UserConfigFolder settings;
    worvanta::testing::RecordingPrompter prompter;
    std::unique_ptr<worvanta::app::AppWindows> windows = worvanta::app::createWindows();
    // Overwritten on each loginTyping and not reset between calls: passwordRetyped keeps the first
    // call's value when the second attempt succeeds.
    bool formWasShown = false;
    QWidget* focusAtOpen = nullptr;
    QWidget* focusAfterEnter = nullptr;
    QString companyAtOpen, userAtOpen, passwordAfterEnter, selectedAfterEnter, passwordRetyped;
};

TEST_F(LoginThroughTheWindows, FailedThenSuccessfulLoginShowsDatabaseAndUser) {
    auto* menu = windows->fMenuOrvanta.get();

    // A wrong password for admin: one error is expected, and the form stays open until the lambda
    // rejects it.
    loginTyping(QStringLiteral("ACME"), QStringLiteral("admin"), QStringLiteral("gresit"));
    EXPECT_TRUE(formWasShown);
    ASSERT_EQ(prompter.errors.size(), 1u);
    EXPECT_EQ(prompter.errors[0].title, QStringLiteral("worvanta"));
    EXPECT_EQ(prompter.errors[0].text, QStringLiteral("User, Password eronate."));
    EXPECT_EQ(passwordAfterEnter, QStringLiteral("gresit"));  // the boxes keep their texts
    // The password box keeps the focus with its text selected: typing replaces it.
    EXPECT_EQ(focusAfterEnter, windows->frmLogin->Edit3);
    EXPECT_EQ(selectedAfterEnter, QStringLiteral("gresit"));
    EXPECT_EQ(passwordRetyped, QStringLiteral("nou"));
    // The failed attempt leaves the menu on its login panel.
    EXPECT_TRUE(menu->PanelLogin->isVisible());
    EXPECT_FALSE(menu->PanelMenu->isVisible());

    // The second showing comes back with the company and user of the last attempt.
    loginTyping(QStringLiteral("Demo SRL"), QStringLiteral("Ana Pop"), QStringLiteral("ana 123 "));
    EXPECT_EQ(companyAtOpen, QStringLiteral("ACME"));
    EXPECT_EQ(userAtOpen, QStringLiteral("admin"));
    EXPECT_EQ(focusAtOpen, windows->frmLogin->Edit3);
    // Still one error means the second attempt added none; if it did, the newest error's text is
    // printed.
    ASSERT_EQ(prompter.errors.size(), 1u) << prompter.errors.back().text.toStdString();
    // On success the password box is emptied and the form ends accepted, not rejected by the
    // lambda.
    EXPECT_TRUE(passwordAfterEnter.isEmpty());
    EXPECT_EQ(windows->frmLogin->result(), QDialog::Accepted);

    EXPECT_FALSE(menu->PanelLogin->isVisible());
    EXPECT_TRUE(menu->PanelMenu->isVisible());
    // Demo SRL's database on the test server is varnok1; the user label puts "User " before the
    // typed name.
    EXPECT_EQ(menu->LabelDataBase->text(), QStringLiteral("varnok1"));
    EXPECT_EQ(menu->LabelUser->text(), QStringLiteral("User Ana Pop"));
    EXPECT_TRUE(menu->ButtonAllPayments->isVisible());
}

// A company whose database name and a user whose name look like markup.
class MarkupNamesThroughTheWindows : public LoginThroughTheWindows {
protected:
    static constexpr const char* kCompany = "Markup <i>SRL</i>";
    static constexpr const char* kDatabase = "nu<i>exista</i>&lt;db";
    static constexpr const char* kUser = "<b>ana</b> &amp; ion";

    MarkupNamesThroughTheWindows() {
        // Removes leftovers of an earlier run first, so the inserts add no second rows.
        removeRows();
        // The company points at the same test server but at a database named kDatabase, so
        // connecting to it fails.
        testdb::exec(testdb::port(), "varnok_mob",
                     "INSERT INTO m_firma (nume_firma, ip, port, db_name, activ, m_site) VALUES ('" +
                         std::string(kCompany) + "', '127.0.0.1', " + std::to_string(testdb::port()) + ", '" +
                         kDatabase + "', true, false)");
        // The user gets password demo123 and the operator role for the worvanta application in
        // varnok1, so logging in through Demo SRL succeeds.
        testdb::exec(testdb::port(), "varnok1",
                     "INSERT INTO emitent (emitent, operator_parola, eu_punct_lucru, este_operator) VALUES ('" +
                         std::string(kUser) +
                         "', 'demo123', 'Sediu', true);"
                         "INSERT INTO aplicatie_mob_emitent (aplicatie_mob, emitent, rol) VALUES ('worvanta', '" +
                         kUser + "', 'operator')");
    }
    ~MarkupNamesThroughTheWindows() override { removeRows(); }

    static void removeRows() {
        testdb::exec(testdb::port(), "varnok_mob",
                     "DELETE FROM m_firma WHERE nume_firma = '" + std::string(kCompany) + "'");
        testdb::exec(testdb::port(), "varnok1",
                     "DELETE FROM aplicatie_mob_emitent WHERE emitent = '" + std::string(kUser) +
                         "'; DELETE FROM emitent WHERE emitent = '" + kUser + "'");
    }
};

TEST_F(MarkupNamesThroughTheWindows, AreShownExactlyAsWrittenInMessagesAndInTheMenu) {
    // The real message box: the server names the missing database in its message.
    worvanta::ui::installPrompter(nullptr);
    QString boxText;
    // Polls every 10 ms because the box opens while Enter is being handled, after the lambda's own
    // queued call has already started.
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // The active modal widget is the login form until the box opens; the cast skips it.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxText = worvanta::testing::shownText(box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")));
            // Accepting ends the box so Enter's handling returns; the form, still open, is then
            // rejected by the lambda.
            box->accept();
        }
    });
    watch.start();
    loginTyping(QString::fromUtf8(kCompany), QStringLiteral("admin"), QStringLiteral("demo123"));
    watch.stop();
    worvanta::ui::installPrompter(&prompter);
    // The database name must appear between double quotes exactly as stored, tags and entities
    // included.
    EXPECT_TRUE(boxText.contains(QStringLiteral("\"") + QString::fromUtf8(kDatabase) + QStringLiteral("\"")))
        << boxText.toStdString();

    loginTyping(QStringLiteral("Demo SRL"), QString::fromUtf8(kUser), QStringLiteral("demo123"));
    // front() is read only when the assertion fails, that is, when an error exists.
    ASSERT_TRUE(prompter.errors.empty()) << prompter.errors.front().text.toStdString();
    auto* menu = windows->fMenuOrvanta.get();
    EXPECT_EQ(worvanta::testing::shownText(menu->LabelUser), QStringLiteral("User ") + QString::fromUtf8(kUser));
    EXPECT_EQ(worvanta::testing::shownText(menu->LabelDataBase), QStringLiteral("varnok1"));
}

}  // namespace
