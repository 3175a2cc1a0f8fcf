#include "login/dm_con.h"

#include "build_config.h"
#include "db/login_statements.h"

namespace worvanta::login {

DmCon::DmCon(QObject* parent)
    : QObject(parent),
      conVarnokMob("conVarnokMob"),
      conVarnok("conVarnok"),
      dsEmitent(db::kDsEmitent, conVarnok, db::kDsEmitentStatement, db::emitentFields()),
      dsAplicatieMob(db::kDsAplicatieMob, conVarnok, db::kDsAplicatieMobStatement, db::aplicatieMobFields()),
      dsAplicatieMobEmitent(db::kDsAplicatieMobEmitent, conVarnok, db::kDsAplicatieMobEmitentStatement,
                            db::aplicatieMobEmitentFields()),
      dsEu(db::kDsEu, conVarnok, db::kDsEuStatement, db::euFields()),
      GridTableViewStyleSheetDevExpress(importGridStyleSheet()) {
    setObjectName(QStringLiteral("dmCon"));

    conVarnokMob.setServer(build::kDirectoryHost);
    conVarnokMob.setPort(build::kDirectoryPort);
    conVarnokMob.setDatabase(db::kDirectoryDatabase);
    conVarnokMob.setUser(db::kConnectionUser);
    conVarnokMob.setPassword(build::kDirectoryPassword);
    // The directory tells every workstation where each company's database
    // is and is reached from anywhere: never without encryption.
    conVarnokMob.setSslMode(pg::SslMode::Require);
    conVarnokMob.setDisconnected(false);
    conVarnokMob.setSslPolicy({build::kSslRootCertificatePem, false});

    conVarnok.setServer(build::kCompanyHost);
    conVarnok.setPort(5432);
    conVarnok.setDatabase(db::kCompanyDatabaseAtStart);
    conVarnok.setUser(db::kConnectionUser);
    conVarnok.setPassword(build::kCompanyPassword);
    // A company's server, named by the directory at each login, may have
    // no certificate: encrypted when it offers it, plain otherwise. The
    // SslPolicy below overrides both modes where the firm has set one
    // (its CA: the server is verified; required SSL: never plain).
    conVarnok.setSslMode(pg::SslMode::Prefer);
    conVarnok.setDisconnected(true);
    conVarnok.setSslPolicy({build::kSslRootCertificatePem, build::kCompanyRequireSsl});
}

}  // namespace worvanta::login
