#pragma once

namespace worvanta::db {

// The order in which the company database reads dates that are not ISO
// ("DMY", "MDY", "YMD"), as its setting declares it; null or empty when it
// declares none.
inline constexpr const char* kDsDateOrder = "dsDateOrder";
inline constexpr const char* kDsDateOrderStatement =
    "select current_setting('worvanta.date_order', true) as date_order";
inline constexpr const char* kColDateOrder = "date_order";
inline constexpr const char* kDateOrderSetting = "worvanta.date_order";
// The order the import functions read when the database declares none
// (ccp_date_order() in sql/company_ccp_00_conversions.sql).
inline constexpr const char* kDefaultDateOrder = "DMY";

}  // namespace worvanta::db
