#pragma once
#include <QString>

#include "pg/query.h"

class QWidget;

namespace worvanta::login {

class DmCon;
class LoginCache;

// Follows the cache file's own message when it can't be written.
inline constexpr const char* kCacheNotKeptWarning =
    ".\nCompania si utilizatorul nu vor fi tinute minte pentru data viitoare; autentificarea continua.";

// One login attempt, apart from the form: writes the cache (or warns that it
// can't and goes on), looks the company up in the directory, re-points the
// company connection, checks the user, the password and the application,
// and fills the login state.
class LoginFlow {
public:
    LoginFlow(DmCon& dmCon, LoginCache& cache);

    // Texts are used exactly as typed. Throws AppError carrying the user's
    // message when the attempt fails; returns normally on success.
    void attempt(const QString& company, const QString& user, const QString& password);

    pg::Query& dsVarnokMobil() { return dsVarnokMobil_; }
    // The window over which the warning of a cache that can't be written is shown.
    void setWarningParent(QWidget* parent) { warningParent_ = parent; }

private:
    void saveCacheOrWarn();
    void warnOfChangedRoleSettings();
    void checkAndFill(const std::string& user, const std::string& password, const std::string& title);

    DmCon& dm_;
    LoginCache& cache_;
    pg::Query dsVarnokMobil_;
    QWidget* warningParent_ = nullptr;
};

// The message for a company whose directory row gives no valid port
// (null, 0, out of range or not a number, as `portText` reads).
std::string directoryPortMessage(const std::string& company, const std::string& portText);

// "http" when the address holds "8080" anywhere, else "https".
std::string jasProtocolFor(const std::string& jasIp);

}  // namespace worvanta::login
