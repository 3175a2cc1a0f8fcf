#pragma once
#include <QWidget>
#include <array>
#include <optional>
#include <utility>
#include <vector>

class QFrame;
class QLabel;
class QPushButton;

namespace worvanta::login {
class DmCon;
class TfrmLogin;
}  // namespace worvanta::login

namespace worvanta::app {

// The main window: a "Login" button until a login succeeds, then the
// database, the user and one button per import screen.
class TfMenuOrvanta : public QWidget {
    Q_OBJECT
public:
    explicit TfMenuOrvanta(QWidget* parent = nullptr);

    // The forms the handlers show, created after the menu.
    void attach(login::DmCon* dmCon, login::TfrmLogin* frmLogin, const std::array<QWidget*, 5>& screens);
    // The area screens first open in: by default the available area of the
    // menu's display (a test gives one of its own).
    void setScreenArea(std::optional<QRect> area) { screenArea_ = area; }

    QWidget* PanelLogin;
    QPushButton* ButtonLogin;
    QLabel* Label1;
    QWidget* PanelMenu;
    QLabel* LabelDataBase;
    QLabel* LabelUser;
    QLabel* Label2;
    QFrame* Shape1;
    QPushButton* ButtonCashCallClient;
    QPushButton* ButtonCashCallDefEfs;
    QPushButton* ButtonAllPayments;
    QPushButton* ButtonVmsPerformanceAgregat;
    QPushButton* ButtonVmSettlementStatusP;

signals:
    void closed();
    // A login succeeded: the login state names the company and the user.
    void loggedIn();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void ButtonLoginClick();
    void showScreen(QWidget* screen);
    void placeBeside(QWidget* screen);
    void showWholeDataBaseName();

    login::DmCon* dmCon_ = nullptr;
    login::TfrmLogin* frmLogin_ = nullptr;
    std::array<QWidget*, 5> screens_{};
    std::optional<QRect> screenArea_;
    std::optional<int> cascadeTop_;  // the frame top of the first screen placed
    std::vector<QWidget*> placed_;  // screens shown once, in that order
    std::vector<std::pair<QWidget*, int>> belowDataBase_;  // each with its design top
};

// The text of the version labels.
QString versionText();

}  // namespace worvanta::app
