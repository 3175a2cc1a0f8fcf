/*
 * Turns the text a user types into a column's filter box into a ColumnFilter, or into a message
 * with an example when the text cannot be read. The column's kind decides how the text is read.
 * Text columns accept only "=" and "<>" and otherwise search for the text. Number and date columns
 * also accept comparisons, "low..high" ranges and plain values searched in the column's shown
 * form. Operands become exact decimals or date keys of the form yyyymmddhhmmss, and compareDate
 * and serverDateKey compare stored server values against the same keys. filterHint explains these
 * rules with examples in the workstation's regional forms.
 */
#include "filter_expression.h"

#include <QStringList>
#include <limits>

#include "grid/cell_format.h"
#include "grid/row_filter.h"

namespace worvanta::grid {
namespace {

// A full key is yyyymmdd * 1'000'000 + hhmmss, so 2024-01-15 08:30:00 is 20240115083000. A
// day-only key is just yyyymmdd.
constexpr std::int64_t kDayFactor = 1'000'000;  // hhmmss below the day

enum class ColumnClass { Text, Number, Date };

// Booleans are filtered as text, so comparison operators do not apply to them.
ColumnClass classOf(const GridColumn& column) {
    switch (column.kind) {
        case FieldKind::Integer:
        case FieldKind::BigInt:
        case FieldKind::Float:
            return ColumnClass::Number;
        case FieldKind::Date:
        case FieldKind::DateTime:
            return ColumnClass::Date;
        case FieldKind::Boolean:
        case FieldKind::Text:
        case FieldKind::Memo:
            return ColumnClass::Text;
    }
    return ColumnClass::Text;
}

std::int64_t keyOf(const engine::DateTimeValue& value) {
    return ((std::int64_t{value.year} * 100 + value.month) * 100 + value.day) * kDayFactor +
           (value.hour * 100 + value.minute) * 100 + value.second;
}

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

struct Operator {
    const char* text;
    FilterTest test;
};
// Longest first, so that "<>" is not read as "<".
constexpr Operator kOperators[] = {{"<>", FilterTest::NotEqual},    {">=", FilterTest::GreaterOrEqual},
                                   {"<=", FilterTest::LessOrEqual}, {"=", FilterTest::Equal},
                                   {">", FilterTest::Greater},      {"<", FilterTest::Less}};

// A lone '"' is not a quoted text; it takes at least the two quote marks.
bool isQuoted(const QString& text) { return text.size() >= 2 && text.startsWith('"') && text.endsWith('"'); }

QString unquoted(const QString& text) { return isQuoted(text) ? text.mid(1, text.size() - 2) : text; }

// The examples the messages and the hint show, in this workstation's forms.
QString exampleNumber(const RegionalForm& form) {
    return QStringLiteral("5000") + fromUtf8(form.decimalSeparator()) + "50";
}

QString exampleDate(const RegionalForm& form, int day) {
    std::string text;
    form.writeDateTime({2024, 1, day}, text);
    return fromUtf8(text);
}

// Reads the value after an operator or at an end of a range.
class OperandReader {
public:
    OperandReader(ColumnClass kind, const RegionalForm& form) : kind_(kind), form_(form) {}

    bool number(const QString& text, ExactDecimal& value) const {
        const QByteArray utf8 = text.toUtf8();
        return readTypedDecimal({utf8.constData(), static_cast<std::size_t>(utf8.size())}, form_.decimalSeparator(),
                                form_.thousandsSeparator(), value);
    }

    // Whether a bound covers a whole day depends only on a ':' in the typed text. A day-only key
    // drops the time part, giving 20240115 for 2024-01-15.
    bool date(const QString& text, DateBound& bound) const {
        const QByteArray utf8 = text.trimmed().toUtf8();
        engine::DateTimeValue value;
        if (!form_.readDateTime({utf8.constData(), static_cast<std::size_t>(utf8.size())}, value)) return false;
        bound.dayOnly = !text.contains(':');
        bound.key = bound.dayOnly ? keyOf(value) / kDayFactor : keyOf(value);
        return true;
    }

    // An example of `shape` ("<%1", "%1..%2") for the messages.
    QString example(const QString& shape) const {
        const auto fill = [&shape](const QString& low, const QString& high) {
            return QString(shape).replace(QStringLiteral("%1"), low).replace(QStringLiteral("%2"), high);
        };
        // Numbers show the regional "5000<point>50" as the low end and 6000 as the high end.
        if (kind_ != ColumnClass::Date) return fill(exampleNumber(form_), QStringLiteral("6000"));
        // A single date is the 15th; a range runs from the 1st to it.
        const bool range = shape.contains(QStringLiteral("%2"));
        const int first = range ? 1 : 15;
        // Dates are shown twice, in the regional form and in ISO form. For a "%1..%2" shape both
        // run from the 1st to the 15th.
        return QStringLiteral("%1 sau %2")
            .arg(fill(exampleDate(form_, first), exampleDate(form_, 15)),
                 fill(QStringLiteral("2024-01-%1").arg(first, 2, 10, QChar('0')), QStringLiteral("2024-01-15")));
    }

    // Reads `value` into the filter's low (or high) operand; otherwise the
    // user's message, with an example of `shape`.
    QString read(const QString& value, const QString& shape, ColumnFilter& filter, bool high = false) const {
        // The operand kind is set even when reading fails. The caller then returns only the
        // message, so the filter is not used.
        const bool dates = kind_ == ColumnClass::Date;
        filter.operand = dates ? ColumnFilter::Operand::Date : ColumnFilter::Operand::Number;
        if (dates ? date(value, high ? filter.highDate : filter.lowDate)
                  : number(value, high ? filter.high : filter.low))
            return {};
        const QString what = dates ? QStringLiteral("o data") : QStringLiteral("un numar");
        if (value.isEmpty()) return QStringLiteral("Lipseste %1: scrieti de exemplu %2.").arg(what, example(shape));
        return QStringLiteral("\"%1\" nu este %2: scrieti de exemplu %3.").arg(value, what, example(shape));
    }

private:
    ColumnClass kind_;
    const RegionalForm& form_;
};

// A number or a whole date without an operator: looked for as the column
// shows it, so that either form finds the value ("68218.72" finds
// "68218,72"). Anything else is looked for as typed.
QString containsNeedle(const QString& text, const GridColumn& column, ColumnClass kind, const RegionalForm& form,
                       const OperandReader& reader) {
    std::string scratch;
    if (kind == ColumnClass::Number) {
        ExactDecimal value;
        if (!reader.number(text, value)) return text;
        // The value is written in invariant form and then rendered as the column shows it. Typing
        // "68218.72" then searches for "68218,72" in a column shown with a decimal comma.
        const std::string invariant = formatDecimal(value, ".", "");
        return fromUtf8(std::string(shownText(column, invariant, form, scratch)));
    }
    DateBound day;
    if (kind != ColumnClass::Date || !reader.date(text, day) || !day.dayOnly) return text;
    // Splits the day key back into parts: 20240115 becomes "2024-01-15".
    const QString iso = QStringLiteral("%1-%2-%3")
                            .arg(day.key / 10000, 4, 10, QChar('0'))
                            .arg(day.key / 100 % 100, 2, 10, QChar('0'))
                            .arg(day.key % 100, 2, 10, QChar('0'));
    if (column.display == ColumnDisplay::DateTimeEditor) return iso;
    // When the regional form cannot render the date, the text as typed is searched.
    return form.dateTime(iso.toStdString(), scratch) ? fromUtf8(scratch) : text;
}

ParsedFilter textFilter(FilterTest test, const QString& text) {
    ColumnFilter filter;
    filter.test = test;
    filter.text = text;
    return {filter, {}};
}

// The first moment of a bound, and its last (a whole day ends at 23:59:59).
std::int64_t startOf(const DateBound& bound) { return bound.dayOnly ? bound.key * kDayFactor : bound.key; }
// The whole day 20240115 ends at 20240115235959.
std::int64_t endOf(const DateBound& bound) { return bound.dayOnly ? bound.key * kDayFactor + 235959 : bound.key; }

ParsedFilter rangeFilter(const QString& text, qsizetype dots, const OperandReader& reader) {
    // The text is split at the first "..", and both sides are trimmed.
    const QString low = text.left(dots).trimmed();
    const QString high = text.mid(dots + 2).trimmed();
    const QString shape = QStringLiteral("%1..%2");
    ColumnFilter filter;
    if (low.isEmpty() && high.isEmpty())
        return {{},
                QStringLiteral("Scrieti intervalul ca inceput..sfarsit, de exemplu %1.").arg(reader.example(shape))};
    QString error;
    if (!low.isEmpty()) error = reader.read(low, shape, filter);
    if (error.isEmpty() && !high.isEmpty()) error = reader.read(high, shape, filter, true);
    if (!error.isEmpty()) return {{}, error};
    // A one-sided "..high" range becomes "<= high". The operand moves into the low fields, where
    // an operator filter keeps its single value.
    if (low.isEmpty()) {
        filter.test = FilterTest::LessOrEqual;
        filter.low = filter.high;
        filter.lowDate = filter.highDate;
        return {filter, {}};
    }
    if (high.isEmpty()) {
        filter.test = FilterTest::GreaterOrEqual;
        return {filter, {}};
    }
    filter.test = FilterTest::Between;
    // Dates compare the start of the low bound with the end of the high one, so "15.01..15.01" by
    // day is not reversed. Numbers compare exactly.
    const bool reversed = filter.operand == ColumnFilter::Operand::Date
                              ? startOf(filter.lowDate) > endOf(filter.highDate)
                              : compareDecimals(filter.low, filter.high) > 0;
    if (reversed)
        return {{},
                QStringLiteral("Intervalul %1 incepe dupa ce se termina: scrieti intai valoarea mai mica.").arg(text)};
    return {filter, {}};
}

}  // namespace

bool serverDateKey(std::string_view raw, std::int64_t& key) {
    engine::DateTimeValue value;
    if (readServerDateTime(raw, value)) {
        key = keyOf(value);
        return true;
    }
    // Server infinities map to the int64 extremes, so they sort beyond every real date.
    if (raw == "infinity" || raw == "-infinity") {
        key = raw.front() == '-' ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
        return true;
    }
    return false;
}

// A day-only bound compares only the cell's day, so 20240115083000 equals bound 20240115. The
// extremes are not divided, so they stay beyond every bound.
int compareDate(std::int64_t cellKey, const DateBound& bound) {
    constexpr auto kLowest = std::numeric_limits<std::int64_t>::min();
    constexpr auto kHighest = std::numeric_limits<std::int64_t>::max();
    const std::int64_t cell =
        (bound.dayOnly && cellKey != kLowest && cellKey != kHighest) ? cellKey / kDayFactor : cellKey;
    return cell < bound.key ? -1 : (cell > bound.key ? 1 : 0);
}

ParsedFilter parseFilter(const QString& text, const GridColumn& column, const RegionalForm& form) {
    // Empty text gives a default ParsedFilter with no filter and no message.
    if (text.isEmpty()) return {};
    const ColumnClass kind = classOf(column);
    const OperandReader reader(kind, form);
    const QString trimmed = text.trimmed();
    for (const Operator& op : kOperators) {
        const QString opText = QString::fromLatin1(op.text);
        if (!trimmed.startsWith(opText)) continue;
        // The operand is what follows the operator, trimmed. An operand of just "" counts as
        // empty.
        const QString value = trimmed.mid(opText.size()).trimmed();
        const bool empty = value.isEmpty() || value == QStringLiteral("\"\"");
        if (empty && op.test == FilterTest::Equal) return textFilter(FilterTest::Empty, {});
        if (empty && op.test == FilterTest::NotEqual) return textFilter(FilterTest::NotEmpty, {});
        if (kind == ColumnClass::Text) {
            // Only "=" and "<>" are operators in a text column; ">" is looked for as a character.
            if (op.test != FilterTest::Equal && op.test != FilterTest::NotEqual) break;
            return textFilter(op.test, unquoted(value));
        }
        ColumnFilter filter;
        filter.test = op.test;
        // The shape passed on is the operator followed by "%1", so a bad ">x" is answered with an
        // example such as ">5000,50".
        const QString error = reader.read(value, opText + QStringLiteral("%1"), filter);
        if (!error.isEmpty()) return {{}, error};
        return {filter, {}};
    }
    // A fully quoted text is searched for without its quotes, whatever the column kind.
    if (isQuoted(trimmed)) return textFilter(FilterTest::Contains, unquoted(trimmed));
    if (kind == ColumnClass::Text) return textFilter(FilterTest::Contains, text);
    // Ranges are looked for only in number and date columns, after operators and quotes.
    const qsizetype dots = trimmed.indexOf(QStringLiteral(".."));
    if (dots >= 0) return rangeFilter(trimmed, dots, reader);
    return textFilter(FilterTest::Contains, containsNeedle(text, column, kind, form, reader));
}

QString filterHint(const GridColumn& column, const RegionalForm& form) {
    const QString common = QStringLiteral(
        "= singur: celulele goale; <> singur: celulele cu o valoare.\n"
        "Intre ghilimele (\"...\"), textul se cauta intocmai, cu semne cu tot.");
    switch (classOf(column)) {
        case ColumnClass::Text:
            return QStringLiteral(
                       "Filtru: textul scris se cauta in valori, fara deosebire intre litere mari si mici.\n"
                       "=text: exact acest text (=\"text\" pentru spatii la capete); <>text: orice alt text.\n") +
                   common;
        case ColumnClass::Number: {
            // Three spellings of the same example number are built. Duplicates are removed, for
            // example when '.' is the point and there is no group separator. The last remaining
            // spelling is joined with "sau".
            QStringList forms{QStringLiteral("68218") + fromUtf8(form.decimalSeparator()) + "72",
                              fromUtf8(formatDecimal({6821872, 2}, form.decimalSeparator(), form.thousandsSeparator())),
                              QStringLiteral("68218.72")};
            forms.removeDuplicates();
            const QString last = forms.takeLast();
            // Where the point groups thousands, a lone point still reads as the decimal point.
            const QString pointNote =
                form.thousandsSeparator() == "."
                    ? QStringLiteral("Un singur punct e cel zecimal: 1.000 este 1; o mie se scrie 1000 sau 1.000,00.\n")
                    : QString();
            return QStringLiteral(
                       "Filtru numeric: %1 sau %2 gaseste valorile care contin numarul.\n"
                       "=100 egal, <>100 diferit, >100, >=100, <100, <=100 (ca numere).\n"
                       "100..200: de la 100 pana la 200 inclusiv; 100.. sau ..200 o singura margine.\n")
                       .arg(forms.join(QStringLiteral(", ")), last) +
                   pointNote + common;
        }
        case ColumnClass::Date: {
            const QString day = exampleDate(form, 15);
            return QStringLiteral(
                       "Filtru de data: %1 sau 2024-01-15 gaseste ziua.\n"
                       "=, <>, >, >=, <, <= inaintea unei date, cu ora daca trebuie: >=%1 08:30.\n"
                       "%2..%1: intre doua date, inclusiv; %2.. sau ..%1 o singura margine.\n")
                       .arg(day, exampleDate(form, 1)) +
                   common;
        }
    }
    return common;
}

}  // namespace worvanta::grid
