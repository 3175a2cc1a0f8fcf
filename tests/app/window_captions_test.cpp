// What the user sees in every window: captions that fit in the font actually
// used, text shown exactly as written, and one task-bar owner.
#include <gtest/gtest.h>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QWindow>

#include "app/start_up.h"
#include "grid/data_grid.h"
#include "grid/grid_table_view.h"
#include "import/import_screen.h"
#include "login_state_for_tests.h"
#include "recording_prompter.h"
#include "shown_text.h"

namespace {

using worvanta::app::AppWindows;
using worvanta::testing::shownText;

// Builds the same style option the button paints with and asks the style for its contents
// rectangle. Setting AutoDefaultButton matters because a style may reserve extra margin around
// such buttons. TextShowMnemonic measures the caption with the ampersand hidden, as it is drawn.
bool buttonCaptionFits(const QPushButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    if (button->autoDefault() || button->isDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
    const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const QSize caption = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
    return caption.width() <= room.width() && caption.height() <= room.height();
}

// boundingRect, given the label's alignment and its word-wrap flag, yields where the text is drawn
// inside the contents rectangle. The caption fits only if that rectangle lies wholly inside, so a
// wrapped text that grows below a label that is too short fails.
bool labelCaptionFits(const QLabel* label) {
    const QRect room = label->contentsRect();
    const int flags = static_cast<int>(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    return room.contains(label->fontMetrics().boundingRect(room, flags, label->text()));
}

// Member initialisers run before the constructor body, so windows already exists when the body
// stores the long names in dmCon's login state.
class EveryWindow : public ::testing::Test {
protected:
    EveryWindow() {
        worvanta::login::LoginState state;
        state.glDataBase = "baza_de_date_cu_un_nume_lung al firmei de compensare si decontare";
        state.glUser = "Ana Maria Popescu-Ionescu";
        worvanta::login::LoginStateForTests::set(*windows->dmCon, state);
        // The accept is queued before the click, so it fires from the first event loop that runs
        // afterwards and closes frmLogin without user input.
        QTimer::singleShot(0, windows->frmLogin.get(), [this] { windows->frmLogin->done(QDialog::Accepted); });
        windows->fMenuOrvanta->show();
        windows->fMenuOrvanta->ButtonLogin->click();
    }

    // Returns the menu, the login dialog and every screen, in that order. The pointers stay valid
    // only as long as the fixture's windows.
    std::vector<QWidget*> allWindows() const {
        std::vector<QWidget*> result = {windows->fMenuOrvanta.get(), windows->frmLogin.get()};
        for (const auto& screen : windows->screens) result.push_back(screen.get());
        return result;
    }

    // Declared before windows, so the prompter exists while the windows are built and is destroyed
    // after them.
    worvanta::testing::RecordingPrompter prompter;
    std::unique_ptr<AppWindows> windows = worvanta::app::createWindows();
};

TEST_F(EveryWindow, EveryCaptionFitsAndEveryControlKeepsAtLeastItsDesignSize) {
    int buttons = 0;
    int labels = 0;
    for (QWidget* window : allWindows()) {
        SCOPED_TRACE(window->objectName().toStdString());
        window->show();
        QApplication::processEvents();
        for (QPushButton* button : window->findChildren<QPushButton*>()) {
            // findChildren reaches every descendant, including controls of the screens that the
            // menu owns. Skipping those whose top-level differs counts each control once and
            // checks it only while its own window is shown.
            if (button->window() != window) continue;
            ++buttons;
            EXPECT_TRUE(buttonCaptionFits(button))
                << button->objectName().toStdString() << " " << button->width() << " px";
        }
        for (QLabel* label : window->findChildren<QLabel*>()) {
            // A label with no text has nothing to fit and is not counted.
            if (label->window() != window || label->text().isEmpty()) continue;
            ++labels;
            EXPECT_TRUE(labelCaptionFits(label))
                << label->objectName().toStdString() << " " << label->width() << " x " << label->height() << " px";
        }
        // Hiding each window before the next one is shown keeps the windows from covering one
        // another's checks.
        window->hide();
    }
    EXPECT_GE(buttons, 1 + 5 + 1 + 5 * 3);  // menu, login, three on each screen
    EXPECT_GE(labels, 2 + 3 + 5);

    // Design places and sizes are kept; a caption that needs more grows the control.
    auto* menu = windows->fMenuOrvanta.get();
    EXPECT_EQ(menu->ButtonLogin->geometry(), QRect(16, 13, 81, 34));
    // The first screen button keeps its design top of 64, moved down by however much the database
    // label grew past its design height of 20. A label 36 px high, for example, puts the button at
    // y 80.
    EXPECT_EQ(menu->ButtonCashCallClient->pos(), QPoint(16, 64 + menu->LabelDataBase->height() - 20));
    EXPECT_GE(menu->ButtonCashCallClient->width(), 153);
    for (const auto& screen : windows->screens) {
        auto* preluare = screen->findChild<QPushButton*>(QStringLiteral("ButtonPreluareFisierCsv"));
        // The design rectangle comes from the screen's parameters. The position must match
        // exactly, while width and height may only grow.
        const QRect design = static_cast<worvanta::import::ImportScreen*>(screen.get())->params().sizes.preluareButton;
        EXPECT_EQ(preluare->pos(), design.topLeft());
        EXPECT_GE(preluare->width(), design.width());
        EXPECT_GE(preluare->height(), design.height());
    }
}

// A font naming the designed face alone falls back to the platform's default
// face where it is missing: a serif one under Wine.
TEST_F(EveryWindow, ButtonsAndLabelsUseTheDesignedFaceWithSansSerifFallbacks) {
    const QStringList designed = {QStringLiteral("Segoe UI"), QStringLiteral("Tahoma")};
    for (QWidget* window : allWindows()) {
        SCOPED_TRACE(window->objectName().toStdString());
        std::vector<QWidget*> controls;
        for (QPushButton* button : window->findChildren<QPushButton*>()) controls.push_back(button);
        for (QLabel* label : window->findChildren<QLabel*>()) controls.push_back(label);
        for (QWidget* control : controls) {
            const QFont font = control->font();
            // Stops this test at the first control with fewer than three families, since first()
            // and the loop below rely on the list.
            ASSERT_GE(font.families().size(), 3) << control->objectName().toStdString();
            EXPECT_TRUE(designed.contains(font.families().first())) << control->objectName().toStdString();
            EXPECT_EQ(font.styleHint(), QFont::SansSerif) << control->objectName().toStdString();
            // No family in the list may contain the word Serif, whatever else its name says.
            for (const QString& family : font.families()) EXPECT_FALSE(family.contains(QStringLiteral("Serif")));
        }
    }
}

TEST_F(EveryWindow, EveryWindowShowsTheProgramsIconInEverySize) {
    for (QWidget* window : allWindows()) {
        SCOPED_TRACE(window->objectName().toStdString());
        // availableSizes lists only the sizes the icon holds, so a size that Qt could merely scale
        // to does not count.
        const QList<QSize> sizes = window->windowIcon().availableSizes();
        for (const int size : {16, 24, 32, 48, 256}) EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
    }
}

TEST_F(EveryWindow, GridColumnsAreAtLeastTheirDesignWidthAndWideEnoughForTheirHeaders) {
    for (const auto& window : windows->screens) {
        auto* screen = static_cast<worvanta::import::ImportScreen*>(window.get());
        SCOPED_TRACE(screen->objectName().toStdString());
        screen->show();
        QApplication::processEvents();
        QHeaderView* header = screen->dataGrid().tableView()->horizontalHeader();
        // Header titles are measured in bold. Each section must be at least its design width and
        // the header's own size hint, and strictly wider than its title.
        QFont bold = header->font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        const auto& columns = screen->params().gridColumns;
        // Asserted because columns is indexed by header section below.
        ASSERT_EQ(header->count(), static_cast<int>(columns.size()));
        for (int i = 0; i < header->count(); ++i) {
            const auto& column = columns[static_cast<std::size_t>(i)];
            EXPECT_GE(header->sectionSize(i), column.width) << column.field;
            EXPECT_GE(header->sectionSize(i), header->sectionSizeHint(i)) << column.field;
            EXPECT_GT(header->sectionSize(i), metrics.horizontalAdvance(QString::fromStdString(column.field)))
                << column.field;
        }
        screen->hide();
    }
}

TEST_F(EveryWindow, ALongDatabaseNameWrapsDownwardsAndTheUserStaysBelowIt) {
    auto* menu = windows->fMenuOrvanta.get();
    QLabel* name = menu->LabelDataBase;
    EXPECT_EQ(name->pos(), QPoint(6, 5));
    // A height over 20 shows that the long database name wrapped onto more than one line.
    EXPECT_GT(name->height(), 20);
    EXPECT_TRUE(labelCaptionFits(name));
    EXPECT_EQ(shownText(name), QString::fromStdString(windows->dmCon->loginState().glDataBase));
    // bottom() is top + height - 1. A name label at y 5 and 36 px high has bottom 40, so the user
    // label may start at 40 or lower.
    EXPECT_GE(menu->LabelUser->y(), name->geometry().bottom());
    EXPECT_GT(menu->Shape1->y(), menu->LabelUser->y());
    EXPECT_GT(menu->ButtonCashCallClient->y(), menu->Shape1->y());
}

TEST_F(EveryWindow, TheScreensAreSeparateWindowsOwnedByTheMainWindow) {
    auto* menu = windows->fMenuOrvanta.get();
    for (const auto& screen : windows->screens) {
        SCOPED_TRACE(screen->objectName().toStdString());
        EXPECT_EQ(screen->parentWidget(), menu);
        EXPECT_TRUE(screen->isWindow());
        screen->show();
        QApplication::processEvents();
        // Not modal, so the menu stays usable while screens are open.
        EXPECT_FALSE(screen->isModal());
        ASSERT_NE(screen->windowHandle(), nullptr);
        // The transient parent ties each screen's native window to the menu's native window.
        EXPECT_EQ(screen->windowHandle()->transientParent(), menu->windowHandle());
        // On X11 only a dialog-type window gets the owner hint (WM_TRANSIENT_FOR);
        // it keeps a plain window's title-bar buttons.
        EXPECT_EQ(screen->windowType(), Qt::Dialog);
        // Each title-bar hint is checked on its own, so a failure names the hint that is missing.
        for (const Qt::WindowType hint : {Qt::WindowTitleHint, Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
                                          Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint})
            EXPECT_TRUE(screen->windowFlags().testFlag(hint)) << hint;
    }
    EXPECT_EQ(windows->frmLogin->parentWidget(), menu);
    // Only the menu is a top-level window without a parent; the login dialog and the screens hang
    // off it.
    EXPECT_EQ(menu->parentWidget(), nullptr);
}

// The name field becomes the instance suffix; database and user are UTF-8 texts stored in the
// login state.
struct MarkupCase {
    const char* name;
    const char* database;
    const char* user;
};

class MarkupInNames : public ::testing::TestWithParam<MarkupCase> {};

// Names holding tags, entities or runs of spaces must show literally. Every menu label must also
// be Qt::PlainText, so no label interprets them as rich text.
TEST_P(MarkupInNames, TheMenuShowsNamesExactlyAsWritten) {
    worvanta::testing::RecordingPrompter prompter;
    const auto windows = worvanta::app::createWindows();
    worvanta::login::LoginState state;
    state.glDataBase = GetParam().database;
    state.glUser = GetParam().user;
    worvanta::login::LoginStateForTests::set(*windows->dmCon, state);
    QTimer::singleShot(0, windows->frmLogin.get(), [&] { windows->frmLogin->done(QDialog::Accepted); });
    windows->fMenuOrvanta->show();
    windows->fMenuOrvanta->ButtonLogin->click();

    EXPECT_EQ(shownText(windows->fMenuOrvanta->LabelDataBase), QString::fromUtf8(GetParam().database));
    // The user label is the prefix "User " followed by the name verbatim, keeping the leading and
    // trailing spaces of "  ion  ".
    EXPECT_EQ(shownText(windows->fMenuOrvanta->LabelUser),
              QStringLiteral("User ") + QString::fromUtf8(GetParam().user));
    for (QLabel* label : windows->fMenuOrvanta->findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
}

// Instance names come from the name field, for example
// Names/MarkupInNames.TheMenuShowsNamesExactlyAsWritten/Tags.
INSTANTIATE_TEST_SUITE_P(Names, MarkupInNames,
                         ::testing::Values(MarkupCase{"Tags", "x<i>y</i>", "<b>ion</b>"},
                                           MarkupCase{"Entities", "a&lt;b&amp;c", "ion &gt; ana"},
                                           MarkupCase{"Spaces", "<p>baza   cu  spatii</p>", "  ion  "}),
                         [](const ::testing::TestParamInfo<MarkupCase>& info) { return std::string(info.param.name); });

}  // namespace
