/*
 * Drives the menu window built by createWindows through its buttons. It checks the login panel at
 * start, the menu panel after a login answered OK or not, and the screens the five buttons open
 * and where they appear. It also checks the grid layouts kept per company user. The
 * RecordingPrompter collects the messages that would have been shown, so each test can check that
 * no error came up. SetUp gives each test fresh windows; the last test builds further runs itself
 * to stand for later starts of the program.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "app/start_up.h"
#include "grid/data_grid.h"
#include "grid/grid_table_view.h"
#include "grid/layout_file.h"
#include "import/import_screen.h"
#include "login_state_for_tests.h"
#include "recording_prompter.h"

namespace {

using worvanta::app::AppWindows;
using worvanta::app::TfMenuOrvanta;

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        windows = worvanta::app::createWindows();
        menu = windows->fMenuOrvanta.get();
        menu->show();
        // Lets the show take effect, so the visibility and geometry read by the tests are settled.
        QApplication::processEvents();
    }

    // Answers the modal login form as soon as it is shown.
    void pressLoginAnswering(int result) {
        // click() returns only when the modal form closes, so the answer is queued first and runs
        // inside the form's own event loop; with the form as context it is dropped if the form is
        // destroyed.
        QTimer::singleShot(0, windows->frmLogin.get(), [this, result] { windows->frmLogin->done(result); });
        menu->ButtonLogin->click();
    }

    // Kept in the order of windows->screens: button i opens screen i, which the tests below rely
    // on.
    std::vector<QPushButton*> screenButtons() const {
        return {menu->ButtonCashCallClient, menu->ButtonCashCallDefEfs, menu->ButtonAllPayments,
                menu->ButtonVmsPerformanceAgregat, menu->ButtonVmSettlementStatusP};
    }

    worvanta::testing::RecordingPrompter prompter;
    std::unique_ptr<AppWindows> windows;
    TfMenuOrvanta* menu = nullptr;
};

TEST_F(MenuTest, AtStartOnlyTheLoginPanelIsVisible) {
    EXPECT_EQ(menu->objectName(), QStringLiteral("fMenuOrvanta"));
    EXPECT_EQ(menu->windowTitle(), QStringLiteral("fMenuOrvanta"));
    EXPECT_TRUE(menu->PanelLogin->isVisible());
    EXPECT_TRUE(menu->ButtonLogin->isVisible());
    EXPECT_EQ(menu->ButtonLogin->text(), QStringLiteral("Login"));
    EXPECT_TRUE(menu->Label1->isVisible());
    EXPECT_EQ(menu->Label1->text(), menu->Label2->text());
    EXPECT_FALSE(menu->PanelMenu->isVisible());
    for (QPushButton* button : screenButtons()) EXPECT_FALSE(button->isVisible()) << button->objectName().toStdString();
    // The login panel sits at the top edge with a height of 57.
    EXPECT_EQ(menu->PanelLogin->y(), 0);
    EXPECT_EQ(menu->PanelLogin->height(), 57);
}

TEST_F(MenuTest, ScreenButtonsCarryTheirCaptionsInKeyboardOrder) {
    const QStringList captions = {"Cash Call Client", "Cash Call - DEF, EFS", "All payments", "Vms performance agregat",
                                  "Vm settlement status p"};
    const std::vector<QPushButton*> buttons = screenButtons();
    // Each button is followed in the focus chain by the next one, so Tab walks them in this order.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i]->text(), captions[static_cast<qsizetype>(i)]);
        if (i + 1 < buttons.size()) {
            EXPECT_EQ(buttons[i]->nextInFocusChain(), buttons[i + 1]);
        }
    }
}

TEST_F(MenuTest, LoginClosedWithoutOkChangesNothing) {
    worvanta::login::LoginState state;
    state.glDataBase = "acme_db";
    // A login state is present but the form is rejected, so none of it may reach the labels.
    worvanta::login::LoginStateForTests::set(*windows->dmCon, state);
    pressLoginAnswering(QDialog::Rejected);
    EXPECT_TRUE(menu->PanelLogin->isVisible());
    EXPECT_FALSE(menu->PanelMenu->isVisible());
    EXPECT_TRUE(menu->LabelDataBase->text().isEmpty());
    EXPECT_TRUE(prompter.errors.empty());
}

TEST_F(MenuTest, LoginOkShowsTheDatabaseAndTheUserWithHisSpaces) {
    worvanta::login::LoginState state;
    state.glNumeFirma = "Acme";
    state.glDataBase = "acme_db";
    state.glUser = " ion ";
    worvanta::login::LoginStateForTests::set(*windows->dmCon, state);
    pressLoginAnswering(QDialog::Accepted);
    EXPECT_FALSE(menu->PanelLogin->isVisible());
    EXPECT_TRUE(menu->PanelMenu->isVisible());
    EXPECT_EQ(menu->LabelDataBase->text(), QStringLiteral("acme_db"));
    // The user name follows "User " untrimmed, which gives two spaces in the middle and one at the
    // end.
    EXPECT_EQ(menu->LabelUser->text(), QStringLiteral("User  ion "));
    EXPECT_TRUE(menu->Label2->isVisible());
    for (QPushButton* button : screenButtons()) EXPECT_TRUE(button->isVisible()) << button->objectName().toStdString();
    EXPECT_EQ(menu->focusWidget(), menu->ButtonCashCallClient);  // where the keyboard goes on
    EXPECT_EQ(menu->Shape1->width(), menu->PanelMenu->width());

    // What the user sees: teal captions and a silver line across the panel.
    const QImage picture = menu->PanelMenu->grab().toImage();
    int tealPixels = 0;
    // A pixel counts as teal when its green exceeds its red by more than 40, looking only at rows
    // 0 to 44, where the captions are.
    for (int y = 0; y < 45; ++y)
        for (int x = 0; x < picture.width(); ++x)
            tealPixels += picture.pixelColor(x, y).green() > picture.pixelColor(x, y).red() + 40 ? 1 : 0;
    EXPECT_GT(tealPixels, 0);
    // Row 45 is silver at the left edge, the middle and the right edge, so the line spans the
    // whole panel.
    for (int x : {0, picture.width() / 2, picture.width() - 1})
        EXPECT_EQ(picture.pixelColor(x, 45), QColor(0xC0, 0xC0, 0xC0)) << "x " << x;
}

TEST_F(MenuTest, EachScreenButtonShowsOneInstanceOfItsScreenNonModally) {
    const std::vector<QPushButton*> buttons = screenButtons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        QWidget* screen = windows->screens[i].get();
        SCOPED_TRACE(screen->objectName().toStdString());
        EXPECT_FALSE(screen->isVisible());
        buttons[i]->click();
        // The second click must not open another instance: afterwards exactly one top-level window
        // carries the screen's object name.
        buttons[i]->click();
        QApplication::processEvents();
        EXPECT_TRUE(screen->isVisible());
        EXPECT_FALSE(screen->isModal());
        int sameName = 0;
        for (QWidget* window : QApplication::topLevelWidgets())
            sameName += window->objectName() == screen->objectName() ? 1 : 0;
        EXPECT_EQ(sameName, 1);
        // The screens pressed before stay open beside it.
        for (std::size_t j = 0; j < i; ++j) EXPECT_TRUE(windows->screens[j]->isVisible());
    }
    EXPECT_TRUE(prompter.errors.empty());
}

// An owned screen stays above the menu, so it opens beside it; the next one
// a cascade step further; later each opens where the user left it.
TEST_F(MenuTest, ScreensOpenBesideTheMenuCascadedAndLaterWhereTheUserLeftThem) {
    // Placing the menu at the origin and fixing both screens at 200 x 150 makes the expected
    // places exact.
    menu->move(0, 0);
    QWidget* first = windows->screens[0].get();
    QWidget* second = windows->screens[1].get();
    first->resize(200, 150);
    second->resize(200, 150);
    menu->ButtonCashCallClient->click();
    menu->ButtonCashCallDefEfs->click();
    QApplication::processEvents();
    const QRect firstPlace = first->frameGeometry();
    EXPECT_FALSE(firstPlace.intersects(menu->frameGeometry()));
    EXPECT_TRUE(menu->screen()->availableGeometry().contains(firstPlace));
    EXPECT_EQ(firstPlace.top(), menu->frameGeometry().top());
    // The second screen opens one cascade step, 24 pixels right and down, from the first.
    EXPECT_EQ(second->frameGeometry().topLeft(), firstPlace.topLeft() + QPoint(24, 24));
    // Opening a screen does not resize it.
    EXPECT_EQ(first->size(), QSize(200, 150));

    // Hidden and then moved by (5, 7) as a user would, the screen must reopen at that place
    // instead of being placed again.
    first->hide();
    first->move(firstPlace.topLeft() + QPoint(5, 7));
    menu->ButtonCashCallClient->click();
    QApplication::processEvents();
    EXPECT_EQ(first->frameGeometry().topLeft(), firstPlace.topLeft() + QPoint(5, 7));
    EXPECT_TRUE(prompter.errors.empty());
}

// On a 1600 x 1000 display, with the menu where a window manager centres it,
// all five screens open inside the available area, none below its minimum,
// each one a step below the one before, so that no earlier title is covered.
TEST_F(MenuTest, AllFiveScreensOpenInsideTheDisplayWithEveryTitleInSight) {
    const QRect available(0, 0, 1600, 1000);
    // Gives the menu a 1600 x 1000 area through setScreenArea, so the result does not depend on
    // the display the test runs on.
    menu->setScreenArea(available);
    menu->move((available.width() - menu->width()) / 2, (available.height() - menu->height()) / 2);
    QRect before;
    const std::vector<QPushButton*> buttons = screenButtons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        QWidget* screen = windows->screens[i].get();
        SCOPED_TRACE(screen->objectName().toStdString());
        buttons[i]->click();
        QApplication::processEvents();
        const QRect place = screen->frameGeometry();
        EXPECT_TRUE(available.contains(place)) << place.x() << "," << place.y() << " " << place.width() << "x"
                                               << place.height();
        EXPECT_GE(place.width(), 640);
        EXPECT_GE(place.height(), 480);
        if (i > 0) {
            // Each earlier title stays in sight: every screen's top is at least 24 pixels below
            // the previous one's.
            EXPECT_GE(place.top(), before.top() + 24);
        }
        before = place;
    }
    EXPECT_TRUE(prompter.errors.empty());
}

// After a login each screen's grid keeps its layout in the file of that
// company's user: it comes back in the next run for that user, not for another.
TEST_F(MenuTest, EachScreenKeepsTheLayoutOfTheUserWhoLoggedIn) {
    const auto logIn = [](AppWindows& run, const char* user) {
        worvanta::login::LoginState state;
        state.glNumeFirma = "Acme";
        state.glUser = user;
        worvanta::login::LoginStateForTests::set(*run.dmCon, state);
        QTimer::singleShot(0, run.frmLogin.get(), [&run] { run.frmLogin->done(QDialog::Accepted); });
        run.fMenuOrvanta->ButtonLogin->click();
    };
    const auto gridOf = [](AppWindows& run, std::size_t screen) -> worvanta::grid::DataGrid& {
        // Every screen is taken to be an ImportScreen; the static_cast does not check it.
        return static_cast<worvanta::import::ImportScreen*>(run.screens[screen].get())->dataGrid();
    };
    logIn(*windows, " ion ");
    for (std::size_t i = 0; i < windows->screens.size(); ++i) {
        // The layout file is named by the company, the user as typed with his spaces, and the
        // screen's object name.
        EXPECT_EQ(gridOf(*windows, i).layoutFile(),
                  worvanta::grid::layoutFilePath("Acme", " ion ", windows->screens[i]->objectName()));
    }
    // Hiding column 2 in the second screen's grid is the change that must carry over to the next
    // run.
    gridOf(*windows, 1).setColumnHidden(2, true);
    // The layout must already be in its file once these windows are destroyed, because the next
    // run reads it.
    windows.reset();  // the program ends

    auto next = worvanta::app::createWindows();
    logIn(*next, " ion ");
    EXPECT_TRUE(gridOf(*next, 1).tableView()->horizontalHeader()->isSectionHidden(2));
    // Only the screen whose layout changed shows the change; the first screen still shows column
    // 2.
    EXPECT_FALSE(gridOf(*next, 0).tableView()->horizontalHeader()->isSectionHidden(2));

    auto another = worvanta::app::createWindows();
    logIn(*another, "maria");
    // Another user's file is separate, so the column stays visible for maria.
    EXPECT_FALSE(gridOf(*another, 1).tableView()->horizontalHeader()->isSectionHidden(2));
    EXPECT_TRUE(prompter.errors.empty());
    EXPECT_TRUE(prompter.warnings.empty());
}

}  // namespace
