#pragma once

namespace worvanta {

// The kinds of value a column can hold. Both the database access (which
// checks a result's columns against them) and the grid (which writes and
// orders values by them) use them, so they live below both.
enum class FieldKind { Text, Memo, Boolean, Integer, BigInt, Float, Date, DateTime };

}  // namespace worvanta
