#pragma once
#include "login/dm_con.h"

namespace worvanta::login {

// What a successful login leaves in the data module, for tests of the windows
// that follow it.
struct LoginStateForTests {
    static void set(DmCon& dm, LoginState state) { dm.loginState_ = std::move(state); }
};

}  // namespace worvanta::login
