#pragma once
#include <QObject>
#include <string>

#include "ui/grid_style_sheet.h"
#include "login/login_state.h"
#include "pg/connection.h"
#include "pg/query.h"

namespace worvanta::login {

// The data module: what the forms share. The two connections, the four login
// queries over the company connection, the login state and the grid style
// sheet of the import screens. Created once at start-up with the design-time
// settings; nothing connects until an operation needs it.
class DmCon : public QObject {
    Q_OBJECT
public:
    explicit DmCon(QObject* parent = nullptr);

    pg::Connection conVarnokMob;  // directory database, stays connected once opened
    pg::Connection conVarnok;     // company database, disconnected mode

    pg::Query dsEmitent;
    pg::Query dsAplicatieMob;
    pg::Query dsAplicatieMobEmitent;
    pg::Query dsEu;

    ui::GridStyleSheet GridTableViewStyleSheetDevExpress;

    const LoginState& loginState() const { return loginState_; }

private:
    friend class LoginFlow;            // the only writer of the login state
    friend struct LoginStateForTests;  // window tests stand in for a login
    LoginState loginState_;
};

// The style sheet every import screen's grid uses.
ui::GridStyleSheet importGridStyleSheet();

}  // namespace worvanta::login
