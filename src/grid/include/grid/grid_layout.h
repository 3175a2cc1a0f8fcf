#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace worvanta::grid {

// One column as the user arranged it. A width is kept only for a column the
// user sized by hand; the others follow their values.
struct ColumnLayout {
    QString name;
    std::optional<int> width;
    bool hidden = false;

    bool operator==(const ColumnLayout&) const = default;
};

// How a grid is arranged: its columns left to right, how many of the first
// ones stay in view while the others scroll, and the sort.
struct GridLayout {
    std::vector<ColumnLayout> columns;
    int frozen = 0;
    QString sortColumn;  // empty: the server's order
    bool descending = false;

    bool operator==(const GridLayout&) const = default;
};

// The layout as the file holds it (JSON, with a format number).
QByteArray layoutToJson(const GridLayout& layout);

// The layout a file holds; nothing when it is not one (not JSON, another
// format, a member of the wrong kind, a width out of reason, a name twice).
std::optional<GridLayout> layoutFromJson(const QByteArray& bytes);

// The saved layout fitted to the grid's columns as they are now, matched by
// name: columns the grid no longer has are dropped, new ones come last as
// designed, at least one column stays shown and at least one scrolls. Nothing
// when no name matches (the file belongs to other columns).
std::optional<GridLayout> matchedLayout(const GridLayout& saved, const QStringList& columnNames);

}  // namespace worvanta::grid
