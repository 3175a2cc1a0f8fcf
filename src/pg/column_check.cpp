/*
 * Checks that a query result carries every declared field under its name, with a server type that
 * can be read as the field's kind. mapDeclaredColumns walks the declared fields in order and
 * searches the result's columns for each name with sameName. It then tests the column's server
 * type with readableAs. kindName and typeName serve only to build the error text. The returned
 * vector runs parallel to the fields: entry i is the result column for field i.
 */
#include "pg/column_check.h"

#include <libpq-fe.h>

#include <string>

#include "pg/db_error.h"
#include "pg/names.h"

namespace worvanta::pg {

namespace {

// Type identifiers of the server's built-in types (pg_type.oid).
enum TypeOid : Oid {
    kBool = 16,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kFloat4 = 700,
    kFloat8 = 701,
    kDate = 1082,
    kTimestamp = 1114,
    kTimestampTz = 1184,
    kNumeric = 1700,
};

// Text and memo columns read any value in its text form.
bool readableAs(FieldKind kind, Oid type) {
    // Some kinds widen. Float also takes the three integer types, and DateTime also takes date.
    // The integer kinds do not: a bigint column declared Integer fails, and only BigInt accepts
    // it.
    switch (kind) {
        case FieldKind::Text:
        case FieldKind::Memo:
            return true;
        case FieldKind::Boolean:
            return type == kBool;
        case FieldKind::Integer:
            return type == kInt2 || type == kInt4;
        case FieldKind::BigInt:
            return type == kInt2 || type == kInt4 || type == kInt8;
        case FieldKind::Float:
            return type == kFloat4 || type == kFloat8 || type == kNumeric || type == kInt2 || type == kInt4 ||
                   type == kInt8;
        case FieldKind::Date:
            return type == kDate;
        case FieldKind::DateTime:
            return type == kTimestamp || type == kTimestampTz || type == kDate;
    }
    // Reached only when kind holds a value outside the listed cases; such a kind is never
    // readable.
    return false;
}

// Romanian kind names for the mismatch message; "?" if the kind is outside the listed cases.
std::string kindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Text:
            return "text";
        case FieldKind::Memo:
            return "text lung";
        case FieldKind::Boolean:
            return "boolean";
        case FieldKind::Integer:
            return "intreg";
        case FieldKind::BigInt:
            return "intreg mare";
        case FieldKind::Float:
            return "numar real";
        case FieldKind::Date:
            return "data";
        case FieldKind::DateTime:
            return "data si ora";
    }
    return "?";
}

std::string typeName(Oid type) {
    switch (type) {
        case kBool:
            return "boolean";
        case kInt8:
            return "bigint";
        case kInt2:
            return "smallint";
        case kInt4:
            return "integer";
        case kFloat4:
            return "real";
        case kFloat8:
            return "double precision";
        case kDate:
            return "date";
        case kTimestamp:
            return "timestamp";
        case kTimestampTz:
            return "timestamptz";
        case kNumeric:
            return "numeric";
        case 25:
            return "text";
        case 1042:
            return "character";
        case 1043:
            return "character varying";
        default:
            // Any other type is shown by its numeric identifier, so the message still names
            // something.
            return "cu OID " + std::to_string(type);
    }
}

}  // namespace

std::vector<int> mapDeclaredColumns(const pg_result* result, const FieldDefs& fields, std::string_view queryName) {
    const int resultColumns = PQnfields(result);
    std::vector<int> columnOf;
    columnOf.reserve(fields.size());
    for (const FieldDef& field : fields) {
        int found = -1;
        // The search stops at the first matching column, so if the result repeats a name, the
        // leftmost column wins.
        for (int c = 0; c < resultColumns && found < 0; ++c) {
            if (sameName(PQfname(result, c), field.name)) found = c;
        }
        // The first missing field throws, so later fields are not checked.
        if (found < 0) {
            throw DbError("Coloana " + field.name + " lipseste din rezultatul " + std::string(queryName));
        }
        // The type comes from the matched column, not from the field's position in the
        // declaration.
        const Oid type = PQftype(result, found);
        if (!readableAs(field.kind, type)) {
            throw DbError("Coloana " + field.name + " din " + std::string(queryName) + " are tipul " + typeName(type) +
                          " si nu se poate citi ca " + kindName(field.kind));
        }
        // Pushed in field order, so columnOf[i] always belongs to fields[i].
        columnOf.push_back(found);
    }
    return columnOf;
}

}  // namespace worvanta::pg
