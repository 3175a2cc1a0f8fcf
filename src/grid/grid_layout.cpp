/*
 * Writes a grid's column layout (order, widths, hidden flags, frozen count, sort column) as
 * versioned JSON, reads it back, and fits a read layout to the columns a grid has now.
 * layoutFromJson checks every field and returns an empty optional on any malformed or duplicate
 * entry rather than keeping part of the file. matchedLayout keeps the saved order for columns that
 * still exist, appends new ones at the end, and clamps the frozen count and sort column to what
 * survives.
 */
#include "grid/grid_layout.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <algorithm>

namespace worvanta::grid {
namespace {

// Format number written to each file; reading accepts only this exact value.
constexpr int kFormat = 1;
// No screen is this wide; a larger number is not a width a user gave.
constexpr int kWidestColumn = 20000;

const QString kFormatKey = QStringLiteral("format");
const QString kColumnsKey = QStringLiteral("columns");
const QString kNameKey = QStringLiteral("name");
const QString kWidthKey = QStringLiteral("width");
const QString kHiddenKey = QStringLiteral("hidden");
const QString kFrozenKey = QStringLiteral("frozen");
const QString kSortKey = QStringLiteral("sort");
const QString kDescendingKey = QStringLiteral("descending");

bool isWholeNumber(const QJsonValue& value, int low, int high) {
    if (!value.isDouble()) return false;
    const double number = value.toDouble();
    return number == static_cast<double>(static_cast<long long>(number)) && number >= low && number <= high;
}

// Only a non-empty name is required; width and hidden may be absent (no width, not hidden), but a
// present value of the wrong type or range rejects the column.
std::optional<ColumnLayout> columnFromJson(const QJsonValue& value) {
    if (!value.isObject()) return std::nullopt;
    const QJsonObject object = value.toObject();
    const QJsonValue name = object.value(kNameKey);
    const QJsonValue width = object.value(kWidthKey);
    const QJsonValue hidden = object.value(kHiddenKey);
    if (!name.isString() || name.toString().isEmpty()) return std::nullopt;
    if (!width.isUndefined() && !isWholeNumber(width, 1, kWidestColumn)) return std::nullopt;
    if (!hidden.isUndefined() && !hidden.isBool()) return std::nullopt;
    ColumnLayout column{name.toString(), std::nullopt, hidden.toBool(false)};
    if (!width.isUndefined()) column.width = width.toInt();
    return column;
}

}  // namespace

QByteArray layoutToJson(const GridLayout& layout) {
    QJsonArray columns;
    for (const ColumnLayout& column : layout.columns) {
        QJsonObject object{{kNameKey, column.name}, {kHiddenKey, column.hidden}};
        if (column.width) object.insert(kWidthKey, *column.width);
        columns.append(object);
    }
    // frozen is always written and sort only when a sort column is set, matching which keys the
    // reader treats as optional.
    QJsonObject root{{kFormatKey, kFormat}, {kColumnsKey, columns}, {kFrozenKey, layout.frozen}};
    if (!layout.sortColumn.isEmpty())
        root.insert(kSortKey, QJsonObject{{kNameKey, layout.sortColumn}, {kDescendingKey, layout.descending}});
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<GridLayout> layoutFromJson(const QByteArray& bytes) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    const QJsonObject root = document.object();
    if (!isWholeNumber(root.value(kFormatKey), kFormat, kFormat)) return std::nullopt;
    const QJsonValue columns = root.value(kColumnsKey);
    if (!columns.isArray()) return std::nullopt;

    GridLayout layout;
    QSet<QString> names;
    for (const QJsonValue& value : columns.toArray()) {
        std::optional<ColumnLayout> column = columnFromJson(value);
        // One duplicate name fails the whole document, since names are what matchedLayout uses to
        // place columns.
        if (!column || names.contains(column->name)) return std::nullopt;
        names.insert(column->name);
        layout.columns.push_back(std::move(*column));
    }
    const QJsonValue frozen = root.value(kFrozenKey);
    // frozen may equal the column count here, meaning all columns frozen; matchedLayout limits it
    // later.
    if (!frozen.isUndefined() && !isWholeNumber(frozen, 0, static_cast<int>(layout.columns.size())))
        return std::nullopt;
    layout.frozen = frozen.toInt(0);
    const QJsonValue sort = root.value(kSortKey);
    if (!sort.isUndefined()) {
        // toObject on a non-object yields an empty object, so the lookups below are harmless
        // before the isObject test rejects it.
        const QJsonObject object = sort.toObject();
        const QJsonValue name = object.value(kNameKey);
        const QJsonValue descending = object.value(kDescendingKey);
        if (!sort.isObject() || !name.isString() || !descending.isBool()) return std::nullopt;
        layout.sortColumn = name.toString();
        layout.descending = descending.toBool();
    }
    return layout;
}

std::optional<GridLayout> matchedLayout(const GridLayout& saved, const QStringList& columnNames) {
    GridLayout matched;
    QSet<QString> placed;
    int frozen = 0;
    // Example: saved [A, B, C] with frozen 2 and grid columns [C, A, D] gives [A, C, D] with
    // frozen 1, because only A survives of the two frozen ones and D is appended.
    for (std::size_t i = 0; i < saved.columns.size(); ++i) {
        const ColumnLayout& column = saved.columns[i];
        if (!columnNames.contains(column.name)) continue;
        matched.columns.push_back(column);
        placed.insert(column.name);
        // The frozen columns are the first ones the file froze that the grid still has.
        if (static_cast<int>(i) < saved.frozen) ++frozen;
    }
    // With no saved column left, the file says nothing about this grid, so no layout is returned.
    if (matched.columns.empty()) return std::nullopt;
    for (const QString& name : columnNames) {
        if (!placed.contains(name)) matched.columns.push_back({name, std::nullopt, false});
    }
    // A layout with every column hidden would show an empty grid, so the first column is made
    // visible again.
    if (std::all_of(matched.columns.begin(), matched.columns.end(), [](const ColumnLayout& c) { return c.hidden; }))
        matched.columns.front().hidden = false;
    // At least one column stays unfrozen: three columns allow at most two frozen.
    matched.frozen = std::min(frozen, static_cast<int>(matched.columns.size()) - 1);
    // A sort column the grid no longer has is dropped, leaving the matched layout unsorted.
    if (columnNames.contains(saved.sortColumn)) {
        matched.sortColumn = saved.sortColumn;
        matched.descending = saved.descending;
    }
    return matched;
}

}  // namespace worvanta::grid
