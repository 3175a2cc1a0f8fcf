/*
 * Property tests feeding generated CSV files and raw random bytes through loadCsv and
 * buildPayload. Qt's own JSON parser then checks that the payload is a valid array holding one
 * object per data row, each with exactly the layout's members and each member a string equal to
 * the sheet's cell. The same input is also loaded from an owning std::string and must give the
 * identical payload. Fixed seeds make every run repeat the same inputs.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <random>

#include "engine/import_engine.h"

namespace worvanta::engine {
namespace {

// Generated files: random cells, quoted or not, holding separators, quotes,
// line breaks, control characters, spaces and letters beyond ASCII.
std::string randomCell(std::mt19937& random) {
    // Besides separators, quotes, line breaks and control bytes, the pieces include fragments that
    // look like numbers, currency, truth values and dates, so the value typing paths run on mixed
    // text too.
    static const std::string pieces[] = {
        "a",
        "Z",
        " ",
        "\t",
        ",",
        "\"",
        "\"\"",
        "\r",
        "\n",
        "\r\n",
        "\\",
        "/",
        "\x01",
        "\x1F",
        "\x7F",
        "\xC4\x83",
        "\xE2\x82\xAC",
        "\xF0\x9F\x98\x80",
        "0",
        "7",
        ".",
        "-",
        "e",
        "1e5",
        "$",
        "RON",
        "=",
        "true",
        "2024-01-15",
        "15.01.2024 10:00",
        "1/2/2024",
        "(5)",
        "12345678901234567",
    };
    std::string cell;
    // Zero to five pieces, so a cell can be empty.
    const int length = std::uniform_int_distribution<int>(0, 5)(random);
    for (int i = 0; i < length; ++i)
        cell += pieces[std::uniform_int_distribution<std::size_t>(0, std::size(pieces) - 1)(random)];
    // One chance in three of quoting; each quote inside is doubled as CSV requires, so a"b becomes
    // "a""b".
    if (std::uniform_int_distribution<int>(0, 2)(random) == 0) {
        std::string quoted = "\"";
        for (const char c : cell) {
            quoted.push_back(c);
            if (c == '"') quoted.push_back('"');
        }
        return quoted + "\"";
    }
    return cell;
}

std::string randomFile(std::mt19937& random, const CsvLayout& layout) {
    std::string file;
    // Every title is followed by a comma, giving an extra empty header column, which checkHeader
    // must still accept.
    for (const CsvColumn& column : layout.columns) file += column.title + ",";
    file += "\r\n";
    // Zero to twelve rows; a file can hold only its header.
    const int rows = std::uniform_int_distribution<int>(0, 12)(random);
    for (int row = 0; row < rows; ++row) {
        // Zero up to two more cells than the layout has columns, so rows can be blank, short or
        // longer than the layout.
        const int cells = std::uniform_int_distribution<int>(0, static_cast<int>(layout.columns.size()) + 2)(random);
        for (int i = 0; i < cells; ++i) {
            if (i > 0) file += ',';
            file += randomCell(random);
        }
        // Line ends mix CRLF and LF within one file.
        file += std::uniform_int_distribution<int>(0, 1)(random) ? "\r\n" : "\n";
    }
    return file;
}

std::string randomBytes(std::mt19937& random) {
    std::string bytes;
    // Up to 300 bytes of any value, including zero bytes and broken UTF-8.
    const int length = std::uniform_int_distribution<int>(0, 300)(random);
    for (int i = 0; i < length; ++i)
        bytes.push_back(static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random)));
    return bytes;
}

// Parses the payload with an independent parser and checks it against the sheet.
void expectPayloadMatchesSheet(const std::string& payload, const Sheet& sheet, const CsvLayout& layout,
                               const std::string& input) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(payload), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n" << payload;
    ASSERT_TRUE(document.isArray());
    const QJsonArray objects = document.array();
    // The sheet's first row is the header, so an empty sheet and a header-only sheet both give
    // zero expected objects.
    const std::size_t dataRows = sheet.rowCount() > 1 ? sheet.rowCount() - 1 : 0;
    ASSERT_EQ(static_cast<std::size_t>(objects.size()), dataRows) << input;
    for (std::size_t row = 0; row < dataRows; ++row) {
        const QJsonObject object = objects[static_cast<qsizetype>(row)].toObject();
        // The member count must equal the layout's column count, so no extra members are sent.
        ASSERT_EQ(static_cast<std::size_t>(object.size()), layout.columns.size());
        for (std::size_t column = 0; column < layout.columns.size(); ++column) {
            const QJsonValue value = object.value(QString::fromStdString(layout.columns[column].member));
            ASSERT_TRUE(value.isString()) << layout.columns[column].member;
            // row + 1 skips the header row of the sheet.
            const std::string_view cell = sheet.cell(row + 1, column);
            EXPECT_EQ(value.toString().toStdString(), std::string(cell))
                << "row " << row + 1 << " column " << column << " of\n"
                << input;
        }
    }
}

TEST(PayloadProperty, GeneratedFilesGiveValidJsonHoldingEveryCellsText) {
    // Odd rounds use Romanian settings and even rounds US settings, while the layout cycles with
    // the round number, so each layout is tried under both.
    std::mt19937 random(20240115);
    for (int round = 0; round < 400; ++round) {
        const CsvLayout& layout = *allLayouts()[static_cast<std::size_t>(round) % allLayouts().size()];
        const RegionalSettings settings = round % 2 ? RegionalSettings::romanian() : RegionalSettings::unitedStates();
        const std::string file = randomFile(random, layout);
        const Sheet sheet = loadCsv(std::string_view(file), settings);
        // The generated header is the layout's own titles, so it must always pass; a failure here
        // stops the test before the payload is built.
        ASSERT_EQ(checkHeader(sheet, layout), std::nullopt) << file;
        const std::string payload = buildPayload(sheet, layout);
        expectPayloadMatchesSheet(payload, sheet, layout, file);
        // Loading from a temporary std::string rather than a view must give the same payload text.
        EXPECT_EQ(buildPayload(loadCsv(std::string(file), settings), layout), payload) << "bytes taken over";
    }
}

TEST(PayloadProperty, RandomBytesGiveValidJsonHoldingEveryCellsText) {
    std::mt19937 random(77);
    for (int round = 0; round < 400; ++round) {
        const std::string bytes = randomBytes(random);
        const Sheet sheet = loadCsv(std::string_view(bytes), RegionalSettings::romanian());
        // Random bytes rarely form a valid header, so no header check is made; buildPayload must
        // still give valid JSON matching the sheet.
        const std::string payload = buildPayload(sheet, cashCallDefEfsLayout());
        expectPayloadMatchesSheet(payload, sheet, cashCallDefEfsLayout(), bytes);
        EXPECT_EQ(buildPayload(loadCsv(std::string(bytes), RegionalSettings::romanian()), cashCallDefEfsLayout()),
                  payload);
    }
}

}  // namespace
}  // namespace worvanta::engine
