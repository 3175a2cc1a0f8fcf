#include "login/login_flow.h"

#include <charconv>

#include "common/app_error.h"
#include "common/secret_text.h"
#include "db/login_statements.h"
#include "login/dm_con.h"
#include "login/login_cache.h"
#include "login/password_digest.h"
#include "pg/session_settings.h"
#include "ui/application_title.h"
#include "ui/prompter.h"
#include "ui/wait_cursor.h"

namespace worvanta::login {

namespace {

// Closes the queries a login attempt leaves behind, on every path once the
// directory lookup has run. dsAplicatieMobEmitent and dsEu stay open.
class ClosingSteps {
public:
    ClosingSteps(DmCon& dm, pg::Query& directory) : dm_(dm), directory_(directory) {}
    ~ClosingSteps() {
        if (dm_.dsAplicatieMob.isOpen()) dm_.dsAplicatieMob.close();
        if (dm_.dsEmitent.isOpen()) dm_.dsEmitent.close();
        directory_.close();
    }
    ClosingSteps(const ClosingSteps&) = delete;
    ClosingSteps& operator=(const ClosingSteps&) = delete;

private:
    DmCon& dm_;
    pg::Query& directory_;
};

class SecretGuard {
public:
    explicit SecretGuard(std::string& text) : text_(text) {}
    ~SecretGuard() { wipeText(text_); }
    SecretGuard(const SecretGuard&) = delete;
    SecretGuard& operator=(const SecretGuard&) = delete;

private:
    std::string& text_;
};

class ParamWipe {
public:
    ParamWipe(pg::Query& query, const char* name) : query_(query), name_(name) {}
    ~ParamWipe() { query_.wipeParam(name_); }
    ParamWipe(const ParamWipe&) = delete;
    ParamWipe& operator=(const ParamWipe&) = delete;

private:
    pg::Query& query_;
    const char* name_;
};

int portFromText(const std::string& text) {
    int port = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return port;
}

}  // namespace

std::string directoryPortMessage(const std::string& company, const std::string& portText) {
    const std::string port = portText.empty() ? "nu are port" : "are portul " + portText + ", care nu este valid";
    return "In directorul companiilor (tabela m_firma din varnok_mob), compania " + company + " " + port +
           " (un port este un numar intre 1 si 65535); configurarea directorului trebuie corectata. "
           "Contactati administratorul.";
}

std::string jasProtocolFor(const std::string& jasIp) {
    return jasIp.find("8080") != std::string::npos ? "http" : "https";
}

LoginFlow::LoginFlow(DmCon& dmCon, LoginCache& cache)
    : dm_(dmCon),
      cache_(cache),
      dsVarnokMobil_(db::kDsVarnokMobil, dmCon.conVarnokMob, db::kDsVarnokMobilStatement, db::varnokMobilFields()) {}

void LoginFlow::attempt(const QString& company, const QString& user, const QString& password) {
    // Steps 1 and 2: the cache is written before any check.
    cache_.setCompany(company);
    cache_.setUsername(user);
    saveCacheOrWarn();

    const std::string companyText = company.toStdString();
    dm_.loginState_.glNumeFirma = companyText;

    // The typed password's copies are overwritten once the login is over.
    std::string passwordText = password.toStdString();
    const SecretGuard passwordGuard(passwordText);

    ui::WaitCursor waiting;
    dsVarnokMobil_.close();
    dsVarnokMobil_.setParam(db::kParamNumeFirma, companyText);
    dsVarnokMobil_.open();
    ClosingSteps closing(dm_, dsVarnokMobil_);

    checkAndFill(user.toStdString(), passwordText, ui::applicationTitle().toStdString());
    warnOfChangedRoleSettings();
}

void LoginFlow::warnOfChangedRoleSettings() {
    // The sessions state their own settings, so the login goes on; but a
    // role that gave itself settings was changed by someone holding its
    // password, which the administrator must look into.
    for (const pg::Connection* connection : {&dm_.conVarnokMob, &dm_.conVarnok}) {
        if (connection->changedRoleSettings().empty()) continue;
        ui::prompter().showWarning(
            warningParent_, ui::applicationTitle(),
            QString::fromStdString(pg::changedRoleSettingsWarning(connection->user(), connection->changedRoleSettings())));
        return;
    }
}

void LoginFlow::saveCacheOrWarn() {
    // The cache only spares typing: a file that can't be written never stops
    // the login, the user is told and the attempt goes on.
    try {
        cache_.save(loginCachePath());
    } catch (const AppError& error) {
        ui::prompter().showWarning(warningParent_, ui::applicationTitle(),
                                   QString::fromStdString(error.message()) + QString::fromLatin1(kCacheNotKeptWarning));
    }
}

void LoginFlow::checkAndFill(const std::string& user, const std::string& password, const std::string& title) {
    if (dsVarnokMobil_.rowCount() == 0) throw AppError("Companie inexistenta");
    dsVarnokMobil_.setCurrentRow(0);
    const std::string dbName = dsVarnokMobil_.fieldText(db::kColDbName);

    pg::Connection& company = dm_.conVarnok;
    company.setServer(dsVarnokMobil_.fieldText(db::kColIp));
    const std::string portText = dsVarnokMobil_.fieldText(db::kColPort);
    const int port = portFromText(portText);
    company.setPort(port);
    company.setDatabase(dbName);
    // A port no server listens on is the directory's fault, not the network's.
    if (port < 1 || port > 65535) throw AppError(directoryPortMessage(dm_.loginState_.glNumeFirma, portText));

    dm_.dsEmitent.close();
    dm_.dsEmitent.setParam(db::kParamEmitent, user);
    const bool hashed = dsVarnokMobil_.fieldText(db::kColPwHashType) == db::kHashSha2;
    // The password (or its digest) is overwritten once sent, or when the attempt fails before.
    const ParamWipe wipe(dm_.dsEmitent, db::kParamPassword);
    dm_.dsEmitent.setParam(db::kParamPassword, hashed ? sha256Hex(password) : password);
    // One session serves the four company queries of this attempt; each of
    // them still runs against the server and database just set.
    const pg::Connection::Lease session(company);
    dm_.dsEmitent.open();
    dm_.dsEmitent.wipeParam(db::kParamPassword);
    if (dm_.dsEmitent.rowCount() == 0) throw AppError("User, Password eronate");

    dm_.dsAplicatieMob.close();
    dm_.dsAplicatieMob.setParam(db::kParamAplicatieMob, title);
    dm_.dsAplicatieMob.open();
    if (dm_.dsAplicatieMob.rowCount() == 0) throw AppError("Aplicatia " + title + " nu este disponibila");

    dm_.dsAplicatieMobEmitent.close();
    dm_.dsAplicatieMobEmitent.setParam(db::kParamEmitent, user);
    dm_.dsAplicatieMobEmitent.setParam(db::kParamAplicatieMob, title);
    dm_.dsAplicatieMobEmitent.open();
    if (dm_.dsAplicatieMobEmitent.rowCount() == 0)
        throw AppError("Aplicatia " + title + " nu este disponibila pentru user-ul " + user);

    dm_.loginState_.glUser = user;
    dm_.loginState_.glUserPass = password;
    dm_.loginState_.glDataBase = dbName;
    dm_.loginState_.glUserRol = dm_.dsAplicatieMobEmitent.fieldText(db::kColRol);
    dm_.loginState_.glEuPL = dm_.dsEmitent.fieldText(db::kColEuPunctLucru);

    if (dm_.dsEu.isOpen())
        dm_.dsEu.refresh();
    else
        dm_.dsEu.open();
    dm_.loginState_.glJasIP = dm_.dsEu.rowCount() > 0 ? dm_.dsEu.fieldText(db::kColJasIp) : std::string();
    dm_.loginState_.glJasProtocol = jasProtocolFor(dm_.loginState_.glJasIP);
}

}  // namespace worvanta::login
