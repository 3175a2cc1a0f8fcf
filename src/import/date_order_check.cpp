#include "import/date_order_check.h"

#include "common/app_error.h"
#include "db/date_order_statement.h"
#include "pg/connection.h"

namespace worvanta::import {

namespace {

const char* orderInWords(const std::string& order) {
    if (order == "DMY") return "zi, luna, an";
    if (order == "MDY") return "luna, zi, an";
    return "an, luna, zi";
}

std::string trimmedUpper(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    std::string upper = text.substr(first, last - first + 1);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

}  // namespace

std::string shortDateOrder(const std::string& format) {
    std::string order;
    bool quoted = false;
    for (const char c : format) {
        if (c == '\'') quoted = !quoted;
        if (quoted) continue;
        const char part = c == 'd' ? 'D' : c == 'M' ? 'M' : c == 'y' ? 'Y' : '\0';
        if (part != '\0' && order.find(part) == std::string::npos) order.push_back(part);
    }
    return order == "DMY" || order == "MDY" || order == "YMD" ? order : std::string();
}

std::string dateOrderMismatchMessage(const std::string& workstationOrder, const std::string& shortDateFormat,
                                     const std::string& databaseOrder, bool declared) {
    const std::string setting = std::string(db::kDateOrderSetting);
    return std::string("Calculatorul scrie datele in ordinea ") + orderInWords(workstationOrder) + " (" +
           shortDateFormat + "), iar baza de date le citeste in ordinea " + orderInWords(databaseOrder) + " (" +
           (declared ? setting + " = " + databaseOrder : setting + " nedeclarat, implicit " + databaseOrder) +
           "), asa ca datele ar fi salvate gresit si nu s-a trimis nimic: potriviti setarile regionale ale "
           "calculatorului cu baza de date sau cereti administratorului sa " +
           (declared ? "schimbe ordinea declarata." : "declare ordinea in care scriu calculatoarele.");
}

DateOrderCheck::DateOrderCheck(pg::Connection& connection)
    : query_(db::kDsDateOrder, connection, db::kDsDateOrderStatement, {{db::kColDateOrder}}) {}

void DateOrderCheck::check(const engine::RegionalSettings& settings) {
    const std::string workstation = shortDateOrder(settings.shortDateFormat);
    // ISO dates read the same in every database; a format without the three
    // parts is not one a database declares.
    if (workstation.empty() || settings.shortDateFormat == "yyyy-MM-dd") return;

    // Asked at every import: a declaration made or changed by the DBA counts
    // from the next import on.
    query_.refresh();
    const std::string declared = query_.rowCount() > 0 ? trimmedUpper(query_.fieldText(db::kColDateOrder)) : "";
    query_.close();
    // No declaration is no licence: the functions then read their own default.
    const std::string order = declared.empty() ? std::string(db::kDefaultDateOrder) : declared;
    // An order the functions do not know is refused there, with their words.
    if (order != "DMY" && order != "MDY" && order != "YMD") return;
    if (order != workstation)
        throw AppError(dateOrderMismatchMessage(workstation, settings.shortDateFormat, order, !declared.empty()));
}

}  // namespace worvanta::import
