#pragma once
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
// the company database reads them; `declared` false when the database reads
// its default order for want of a declaration.
std::string dateOrderMismatchMessage(const std::string& workstationOrder, const std::string& shortDateFormat,
                                     const std::string& databaseOrder, bool declared = true);

// Before an import sends anything: a workstation that writes dates in
// another order than the company database reads them would have them stored
// as other dates, silently whenever the day is 12 or less. The database is
// asked at each import (its DBA may declare or change the order); one that
// declares none reads day first, as the import functions do.
class DateOrderCheck {
public:
    explicit DateOrderCheck(pg::Connection& connection);

    // Throws AppError with the mismatch message when the orders differ.
    void check(const engine::RegionalSettings& settings);

private:
    pg::Query query_;
};

}  // namespace worvanta::import
