/*
 * Checks the login data module DmCon as it stands right after construction. Its two connections
 * must carry their design-time server, port, database, user and SSL settings, nothing may be open
 * or connected, and the login state's strings must be empty. It also checks that the field lists
 * the login reads declare the columns it uses. A parameterised suite checks that each element of
 * the module's grid style sheet has its style name, colours and font.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "build_config.h"
#include "db/login_statements.h"
#include "login/dm_con.h"

namespace {

using worvanta::login::DmCon;
using worvanta::pg::FieldDefs;
using worvanta::pg::SslMode;

TEST(DataModule, StartsWithDesignTimeSettingsClosedAndEmpty) {
    DmCon dm;
    EXPECT_EQ(dm.objectName(), QStringLiteral("dmCon"));

    // conVarnokMob points at the build's directory host, requires SSL and is not marked
    // disconnected.
    EXPECT_EQ(dm.conVarnokMob.server(), worvanta::build::kDirectoryHost);
    EXPECT_EQ(dm.conVarnokMob.port(), worvanta::build::kDirectoryPort);
    EXPECT_EQ(dm.conVarnokMob.database(), "varnok_mob");
    EXPECT_EQ(dm.conVarnokMob.user(), "varnok");
    EXPECT_EQ(dm.conVarnokMob.sslMode(), SslMode::Require);
    EXPECT_FALSE(dm.conVarnokMob.disconnected());

    // conVarnok uses the company host on port 5432 with SSL preferred and is marked disconnected.
    EXPECT_EQ(dm.conVarnok.server(), worvanta::build::kCompanyHost);
    EXPECT_EQ(dm.conVarnok.port(), 5432);
    EXPECT_EQ(dm.conVarnok.database(), "varnok1");
    EXPECT_EQ(dm.conVarnok.user(), "varnok");
    EXPECT_EQ(dm.conVarnok.sslMode(), SslMode::Prefer);
    EXPECT_TRUE(dm.conVarnok.disconnected());

    // Each of the four queries starts closed and is bound to conVarnok, not conVarnokMob, as
    // checked by address.
    for (const worvanta::pg::Query* query : {&dm.dsEmitent, &dm.dsAplicatieMob, &dm.dsAplicatieMobEmitent, &dm.dsEu}) {
        EXPECT_FALSE(query->isOpen()) << query->name();
        EXPECT_EQ(&query->connection(), &dm.conVarnok) << query->name();
    }
    // Construction alone opens neither connection.
    EXPECT_FALSE(dm.conVarnokMob.isConnected());
    EXPECT_FALSE(dm.conVarnok.isConnected());
    // Every string the login fills in (company, user, password, database, role and the rest)
    // starts empty.
    for (const std::string* field : {&dm.loginState().glNumeFirma, &dm.loginState().glUser, &dm.loginState().glUserPass,
                                     &dm.loginState().glDataBase, &dm.loginState().glUserRol, &dm.loginState().glEuPL,
                                     &dm.loginState().glJasIP, &dm.loginState().glJasProtocol})
        EXPECT_TRUE(field->empty());
}

TEST(DataModule, ColumnsTheLoginReadsAreDeclared) {
    // Only presence by name is checked here, by a linear search; order, kind and size are not.
    const auto has = [](const FieldDefs& fields, const std::string& name) {
        for (const auto& field : fields)
            if (field.name == name) return true;
        return false;
    };
    EXPECT_TRUE(has(worvanta::db::emitentFields(), "eu_punct_lucru"));
    EXPECT_TRUE(has(worvanta::db::aplicatieMobEmitentFields(), "rol"));
    EXPECT_TRUE(has(worvanta::db::euFields(), "jas_ip"));
    // The four columns the login reads from the varnok_mob company list.
    for (const char* column : {"ip", "port", "db_name", "pw_hash_type"})
        EXPECT_TRUE(has(worvanta::db::varnokMobilFields(), column)) << column;
}

// One style sheet element. member is a pointer to a GridStyle member of GridStyleSheet, so one
// test body can read any element. An empty text or bold means the style leaves that setting unset.
struct StyleCase {
    const char* element;
    worvanta::ui::GridStyle worvanta::ui::GridStyleSheet::*member;
    const char* name;
    unsigned background;
    std::optional<unsigned> text;
    std::optional<bool> bold;
};

void PrintTo(const StyleCase& c, std::ostream* out) { *out << c.element; }

class StyleSheet : public ::testing::TestWithParam<StyleCase> {};

TEST_P(StyleSheet, EachElementHasItsStyle) {
    const DmCon dm;
    const StyleCase& c = GetParam();
    EXPECT_EQ(dm.GridTableViewStyleSheetDevExpress.name, "GridTableViewStyleSheetDevExpress");
    // Selects the element through the member pointer, for example &Sheet::footer reads the footer
    // style.
    const worvanta::ui::GridStyle& style = dm.GridTableViewStyleSheetDevExpress.*(c.member);
    EXPECT_EQ(style.name, c.name);
    EXPECT_EQ(style.background, c.background);
    EXPECT_EQ(style.textColor, c.text);
    EXPECT_EQ(style.bold, c.bold);
    // c.bold tests whether a value is present, not whether it is true. Any style that sets bold,
    // even to false as content does, must carry the MS Sans Serif font at 11 pixels. Styles with
    // no bold setting carry no font.
    EXPECT_EQ(style.fontFamily, c.bold ? "MS Sans Serif" : "");
    EXPECT_EQ(style.fontPixelHeight, c.bold ? 11 : 0);
}

using Sheet = worvanta::ui::GridStyleSheet;
// Fourteen elements, each named in test output by its element, for example footer.
INSTANTIATE_TEST_SUITE_P(
    Elements, StyleSheet,
    ::testing::Values(StyleCase{"background", &Sheet::background, "cxStyle1", 0xFFFBF0, {}, {}},
                      StyleCase{"content", &Sheet::content, "cxStyle2", 0xD9EAF7, 0x000000, false},
                      StyleCase{"contentEven", &Sheet::contentEven, "cxStyle3", 0xD9EAF7, 0x000000, {}},
                      StyleCase{"contentOdd", &Sheet::contentOdd, "cxStyle4", 0xEAF3FB, 0x000000, {}},
                      StyleCase{"filterBox", &Sheet::filterBox, "cxStyle5", 0xFFFFE1, 0x000000, {}},
                      StyleCase{"incSearch", &Sheet::incSearch, "cxStyle11", 0xFED547, 0x000000, {}},
                      StyleCase{"footer", &Sheet::footer, "cxStyle6", 0xFFFFE1, 0x000080, true},
                      StyleCase{"group", &Sheet::group, "cxStyle7", 0xF1EFE2, {}, {}},
                      StyleCase{"groupByBox", &Sheet::groupByBox, "cxStyle8", 0xFED547, 0x000000, {}},
                      StyleCase{"header", &Sheet::header, "cxStyle9", 0x316AC5, 0xFFFFFF, true},
                      StyleCase{"inactive", &Sheet::inactive, "cxStyle10", 0xA4C4EB, {}, {}},
                      StyleCase{"indicator", &Sheet::indicator, "cxStyle12", 0xA4C4EB, {}, {}},
                      StyleCase{"preview", &Sheet::preview, "cxStyle13", 0xFFFFE1, 0x000080, true},
                      StyleCase{"selection", &Sheet::selection, "cxStyle14", 0x316AC5, 0xFFFFFF, {}}),
    [](const ::testing::TestParamInfo<StyleCase>& info) { return std::string(info.param.element); });

}  // namespace
