/*
 * The main menu window: a login panel, then, once a login is accepted, a menu panel with the
 * database, the user and five buttons, each opening one screen. The data module, login form and
 * screens arrive as plain pointers through attach, after construction. A screen is placed beside
 * the menu only when it is first shown, one cascade step further for each screen placed before it,
 * and it keeps its own place after that. loggedIn follows an accepted login, and closed follows an
 * accepted close.
 */
#include "app/menu_form.h"

#include "app/window_placement.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "build_config.h"
#include "login/dm_con.h"
#include "login/login_form.h"
#include "ui/caption_fit.h"
#include "ui/design_font.h"
#include "ui/error_display.h"
#include "ui/plain_text.h"

namespace worvanta::app {

namespace {

// Client size in pixels; the labels, the version boxes and the divider are all sized from
// kClientWidth.
constexpr int kClientWidth = 374;
constexpr int kClientHeight = 356;
constexpr int kPanelLoginHeight = 57;
// Top of the divider in PanelMenu: LabelUser starts at 25 and is 20 high, so 45.
constexpr int kShapeTop = 45;
// One-line height of LabelDataBase: it is restored before each fit and is the base from which the
// widgets below the label are shifted.
constexpr int kLabelDataBaseHeight = 20;

QFont segoe() { return ui::designFont(ui::DesignFace::SegoeUi, 12); }

QLabel* tealLabel(QWidget* parent, const char* name, int x, int y) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font = segoe();
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0x00, 0x80, 0x80));
    label->setPalette(palette);
    label->move(x, y);
    return label;
}

// Version text at the top right: x = 374 - 96 = 278, and the 88-pixel box ends at 366, 8 pixels
// inside the client edge.
QLabel* versionLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(versionText(), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(segoe());
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    label->setGeometry(kClientWidth - 96, 5, 88, 16);
    return label;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption, int x, int y, int width, int height) {
    auto* result = new QPushButton(QString::fromLatin1(caption), parent);
    result->setObjectName(QString::fromLatin1(name));
    result->setGeometry(x, y, width, height);
    return result;
}

}  // namespace

QString versionText() { return QStringLiteral("v") + QString::fromLatin1(build::kVersion); }

TfMenuOrvanta::TfMenuOrvanta(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("fMenuOrvanta"));
    setWindowTitle(QStringLiteral("fMenuOrvanta"));
    setFont(segoe());
    resize(kClientWidth, kClientHeight);
    // The button-face colour as the window's own (a background role would
    // also change the text role that the labels inherit).
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    PanelLogin = new QWidget(this);
    PanelLogin->setObjectName(QStringLiteral("PanelLogin"));
    PanelLogin->setFixedHeight(kPanelLoginHeight);
    ButtonLogin = button(PanelLogin, "ButtonLogin", "Login", 16, 13, 81, 34);
    Label1 = versionLabel(PanelLogin, "Label1");
    layout->addWidget(PanelLogin);

    PanelMenu = new QWidget(this);
    PanelMenu->setObjectName(QStringLiteral("PanelMenu"));
    // Wraps within 264 pixels (374 - 110), so a long database name makes the label grow downward.
    LabelDataBase = tealLabel(PanelMenu, "LabelDataBase", 6, 5);
    LabelDataBase->setWordWrap(true);
    LabelDataBase->resize(kClientWidth - 110, kLabelDataBaseHeight);
    LabelUser = tealLabel(PanelMenu, "LabelUser", 6, 25);
    LabelUser->resize(kClientWidth - 12, 20);
    Label2 = versionLabel(PanelMenu, "Label2");
    // A one-pixel grey line drawn by filling the frame's background; eventFilter keeps it as wide
    // as PanelMenu.
    Shape1 = new QFrame(PanelMenu);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::NoFrame);
    Shape1->setAutoFillBackground(true);
    QPalette line = Shape1->palette();
    line.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    Shape1->setPalette(line);
    Shape1->setGeometry(0, kShapeTop, kClientWidth, 1);
    PanelMenu->installEventFilter(this);

    // Buttons at x 16, each 153 by 25, placed every 31 pixels (64, 95, 126, 157, 188); their right
    // edge, 169, is what placeBeside keeps uncovered.
    ButtonCashCallClient = button(PanelMenu, "ButtonCashCallClient", "Cash Call Client", 16, 64, 153, 25);
    ButtonCashCallDefEfs = button(PanelMenu, "ButtonCashCallDefEfs", "Cash Call - DEF, EFS", 16, 95, 153, 25);
    ButtonAllPayments = button(PanelMenu, "ButtonAllPayments", "All payments", 16, 126, 153, 25);
    ButtonVmsPerformanceAgregat =
        button(PanelMenu, "ButtonVmsPerformanceAgregat", "Vms performance agregat", 16, 157, 153, 25);
    ButtonVmSettlementStatusP =
        button(PanelMenu, "ButtonVmSettlementStatusP", "Vm settlement status p", 16, 188, 153, 25);
    setTabOrder(ButtonCashCallClient, ButtonCashCallDefEfs);
    setTabOrder(ButtonCashCallDefEfs, ButtonAllPayments);
    setTabOrder(ButtonAllPayments, ButtonVmsPerformanceAgregat);
    setTabOrder(ButtonVmsPerformanceAgregat, ButtonVmSettlementStatusP);
    layout->addWidget(PanelMenu, 1);
    layout->addStretch(0);  // keeps PanelLogin at the top while PanelMenu is hidden
    // Each widget below LabelDataBase keeps its design top, so every re-fit places it from that
    // top instead of shifting it again.
    for (QWidget* below :
         std::initializer_list<QWidget*>{LabelUser, Shape1, ButtonCashCallClient, ButtonCashCallDefEfs,
                                         ButtonAllPayments, ButtonVmsPerformanceAgregat, ButtonVmSettlementStatusP})
        belowDataBase_.push_back({below, below->y()});
    ui::makeLabelsPlainText(this);
    ui::fitCaptions(this);

    connect(ButtonLogin, &QPushButton::clicked, this, &TfMenuOrvanta::ButtonLoginClick);
    // Button i opens screens_[i], which is read at click time, so screens handed in later by
    // attach still take effect.
    const std::array<QPushButton*, 5> screenButtons = {ButtonCashCallClient, ButtonCashCallDefEfs, ButtonAllPayments,
                                                       ButtonVmsPerformanceAgregat, ButtonVmSettlementStatusP};
    for (std::size_t i = 0; i < screenButtons.size(); ++i)
        connect(screenButtons[i], &QPushButton::clicked, this, [this, i] { showScreen(screens_[i]); });

    // PanelMenu starts hidden, so only the login panel shows until a login.
    FormCreate();
}

void TfMenuOrvanta::attach(login::DmCon* dmCon, login::TfrmLogin* frmLogin, const std::array<QWidget*, 5>& screens) {
    dmCon_ = dmCon;
    frmLogin_ = frmLogin;
    screens_ = screens;
}

void TfMenuOrvanta::FormCreate() { PanelMenu->hide(); }

// A rejected login dialog leaves the window as it is. On acceptance the panels swap and the labels
// are filled before loggedIn is emitted, so its listeners run after the window already shows the
// new state.
void TfMenuOrvanta::ButtonLoginClick() {
    ui::runHandler(this, [this] {
        if (frmLogin_ == nullptr || dmCon_ == nullptr) return;
        if (frmLogin_->exec() != QDialog::Accepted) return;
        PanelLogin->hide();
        PanelMenu->show();
        LabelDataBase->setText(QString::fromStdString(dmCon_->loginState().glDataBase));
        LabelUser->setText(QStringLiteral("User ") + QString::fromStdString(dmCon_->loginState().glUser));
        showWholeDataBaseName();
        ui::fitCaption(LabelUser);
        // The login button had the focus and is gone: the keyboard starts at
        // the first screen, and Tab walks down the list.
        ButtonCashCallClient->setFocus(Qt::OtherFocusReason);
        emit loggedIn();
    });
}

// Worked case: a fit to 40 pixels gives extra = 20, so LabelUser moves from 25 to 45, the divider
// from 45 to 65 and the first button from 64 to 84.
void TfMenuOrvanta::showWholeDataBaseName() {
    // A long name wraps onto more lines; what stands below moves down with it.
    LabelDataBase->resize(LabelDataBase->width(), kLabelDataBaseHeight);
    ui::fitCaption(LabelDataBase);
    const int extra = LabelDataBase->height() - kLabelDataBaseHeight;
    for (const auto& [widget, designTop] : belowDataBase_) widget->move(widget->x(), designTop + extra);
}

void TfMenuOrvanta::showScreen(QWidget* screen) {
    ui::runHandler(this, [this, screen] {
        if (screen == nullptr) return;
        // placed_ lists each screen once, in order of first showing; its size is the cascade index
        // of the next new screen.
        if (std::find(placed_.begin(), placed_.end(), screen) == placed_.end()) {
            placeBeside(screen);
            placed_.push_back(screen);
        }
        screen->show();
        screen->raise();
        screen->activateWindow();
    });
}

// A screen first opens beside the menu, or over its right part with the
// screen buttons left free, so that the menu stays reachable: an owned
// window stays above its owner. It opens inside the available area of the
// menu's display, narrowed or shortened if need be. Later it opens where the
// user left it.
void TfMenuOrvanta::placeBeside(QWidget* screen) {
    // Smaller than this, a screen's grid shows too little to work in.
    const QSize smallestScreen(640, 480);
    const QRect ownerFrame = frameGeometry();
    // A window not yet shown has no frame: it gets the menu's.
    const QSize frameExtra = ownerFrame.size() - size();
    // Width of the left border; added to buttonsRight, it measures the strip to keep free from the
    // frame's left edge.
    const int clientLeft = geometry().left() - ownerFrame.left();
    int buttonsRight = 0;
    for (const QPushButton* button : {ButtonCashCallClient, ButtonCashCallDefEfs, ButtonAllPayments,
                                      ButtonVmsPerformanceAgregat, ButtonVmSettlementStatusP})
        buttonsRight = std::max(buttonsRight, button->mapTo(this, QPoint(button->width(), 0)).x());
    // screenArea_, when set, replaces the available area of the menu's display.
    const QRect available = screenArea_ ? *screenArea_ : this->screen()->availableGeometry();
    const QSize frameSize = screen->size() + frameExtra;
    // Per axis, at most the frame size or 640 by 480, but never below the screen's own minimum
    // plus frame: a 900 by 400 frame with a small minimum gives 640 by 400.
    const QSize minimumSize = frameSize.boundedTo(smallestScreen).expandedTo(screen->minimumSize() + frameExtra);
    const QRect place =
        placeBesideOwner({ownerFrame, clientLeft + buttonsRight}, frameSize, minimumSize, available,
                         {static_cast<int>(placed_.size()), static_cast<int>(screens_.size()), cascadeTop_});
    // Only the first placement fixes the cascade's top; later screens step down from it.
    if (placed_.empty()) cascadeTop_ = place.top();
    // The size is set for the client area and the position for the frame's top-left, which is what
    // move uses for a top-level window.
    screen->resize(place.size() - frameExtra);
    screen->move(place.topLeft());
}

void TfMenuOrvanta::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // runApplication ends the run on closed.
    if (event->isAccepted()) emit closed();
}

bool TfMenuOrvanta::eventFilter(QObject* watched, QEvent* event) {
    // The line stretches across the whole width of its panel.
    if (watched == PanelMenu && event->type() == QEvent::Resize) Shape1->resize(PanelMenu->width(), 1);
    return QWidget::eventFilter(watched, event);
}

}  // namespace worvanta::app
