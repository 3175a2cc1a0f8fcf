#pragma once
#include <set>
#include <string>

#include "engine/regional_settings.h"
#include "pg/query.h"

namespace worvanta::pg {
class Connection;
}

namespace worvanta::import {

// The order of day, month and year in a short-date format: "DMY", "MDY" or
// "YMD" (text between single quotes left out); empty when the format lacks
// one of them or has another order.
std::string shortDateOrder(const std::string& format);

// The message for a workstation that writes dates in another order than
// the company database reads them.
std::string dateOrderMismatchMessage(const std::string& workstationOrder, const std::string& shortDateFormat,
                                     const std::string& databaseOrder);

// Before an import sends anything: a workstation that writes dates in
// another order than the company database declares would have them stored
// as other dates, silently whenever the day is 12 or less. A database that
// declares no order is not asked again by the screen in the program's run;
// one that declares an order is asked at each import (its DBA may change it).
class DateOrderCheck {
public:
    explicit DateOrderCheck(pg::Connection& connection);

    // Throws AppError with the mismatch message when the orders differ.
    void check(const engine::RegionalSettings& settings);

private:
    pg::Connection& connection_;
    pg::Query query_;
    std::set<std::string> undeclared_;  // server:port/database
};

}  // namespace worvanta::import
