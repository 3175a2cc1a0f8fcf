#pragma once
#include <string>

namespace worvanta::login {

// What a login attempt learned about the user (UTF-8), empty until one fills
// it. The login writes it; the menu reads it.
struct LoginState {
    std::string glNumeFirma;
    std::string glUser;
    std::string glUserPass;
    std::string glDataBase;
    std::string glUserRol;
    std::string glEuPL;
    std::string glJasIP;
    std::string glJasProtocol;
};

}  // namespace worvanta::login
