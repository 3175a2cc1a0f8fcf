/*
 * Writes a DateTimeValue in the regional short date and long time forms. The constructor turns
 * each format into tokens through tokenize. When every field has a fixed width, it also builds a
 * zero-filled template through fixedFormOf, and append then overwrites the digits in a copy of
 * that template. Other forms are written token by token through appendTokens into a WrittenText.
 * WrittenText gathers characters in a 64-byte buffer and appends them to the output string in
 * chunks, and once more when it is destroyed.
 */
#include "common/ascii_case.h"
#include "engine/date_time_reading.h"

// Writing dates and times in the regional forms.
namespace worvanta::engine {

// Collects a written date and time before it goes into its string at once.
class WrittenText {
public:
    // Values here are 0 to 9999.
    void padded(int value, int width) {
        // Two-digit fields take a direct path: 7 is written as "07".
        if (width == 2 && value < 100) {  // days, months, hours, minutes, seconds
            put(static_cast<char>('0' + value / 10));
            put(static_cast<char>('0' + value % 10));
            return;
        }
        // Other values are split into at most four digits, lowest first, then zero-padded up to
        // width: padded(7, 4) gives "0007" and padded(123, 1) gives "123".
        char digits[4];
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value > 0 && count < 4);
        for (int i = count; i < width; ++i) put('0');
        while (count > 0) put(digits[--count]);
    }
    void put(char c) {
        // A full buffer is appended to the string before the next character is stored, so the 64
        // bytes are never overrun.
        if (size_ == sizeof buffer_) flush();
        buffer_[size_++] = c;
    }
    void put(std::string_view text) {
        for (const char c : text) put(c);
    }
    void flush() {
        out_.append(buffer_, size_);
        size_ = 0;
    }

    explicit WrittenText(std::string& out) : out_(out) {}
    // Whatever is still buffered reaches the string here, so a WrittenText must not outlive the
    // string it refers to.
    ~WrittenText() { flush(); }
    // Copies are deleted because each copy would flush its own copy of the buffered characters
    // into the same string.
    WrittenText(const WrittenText&) = delete;
    WrittenText& operator=(const WrittenText&) = delete;

private:
    std::string& out_;
    char buffer_[64];
    std::size_t size_ = 0;
};

DateTimeFormat::FixedForm DateTimeFormat::fixedFormOf(const std::vector<FormatToken>& date,
                                                      const std::vector<FormatToken>& time) {
    FixedForm form;
    // Literals go into the template as they are, and each fixed field goes in as zeros, with its
    // offset, width and DateTimeValue member recorded. For "dd.MM.yyyy" the text is "00.00.0000",
    // with fields at 0 (day, 2), 3 (month, 2) and 6 (year, 4).
    const auto add = [&form](const std::vector<FormatToken>& tokens) {
        for (const FormatToken& token : tokens) {
            int DateTimeValue::*part = nullptr;
            std::size_t width = 2;
            switch (token.token) {
                case Token::Literal:
                    form.text += token.literal;
                    // A literal adds no field: continue skips the push below.
                    continue;
                case Token::Day2:
                    part = &DateTimeValue::day;
                    break;
                case Token::Month2:
                    part = &DateTimeValue::month;
                    break;
                case Token::Year4:
                    part = &DateTimeValue::year;
                    width = 4;
                    break;
                case Token::Hour24Pad:
                    part = &DateTimeValue::hour;
                    break;
                case Token::Minute2:
                    part = &DateTimeValue::minute;
                    break;
                case Token::Second2:
                    part = &DateTimeValue::second;
                    break;
                default:
                    return false;  // a field of varying width
            }
            form.fields.push_back({form.text.size(), width, part});
            form.text.append(width, '0');
        }
        return true;
    };
    // Any varying-width token (d, M, h, a designator, a two-digit year) makes the whole form
    // unusable: the default FixedForm has usable false.
    if (!add(date)) return {};
    if (!time.empty()) {
        // This is the same single space that append's token path writes between the date and the
        // time.
        form.text.push_back(' ');
        if (!add(time)) return {};
    }
    // Templates longer than append's 64-byte stack buffer are never used.
    form.usable = form.text.size() <= kFixedFormMax;
    return form;
}

void DateTimeFormat::append(const DateTimeValue& value, std::string& out) const {
    // At exactly 00:00:00 only the date is written, on either path.
    const bool midnight = value.hour == 0 && value.minute == 0 && value.second == 0;
    // The usual forms have only fields of fixed width (dd, MM, yyyy, HH, mm,
    // ss): written over a copy of the form.
    const FixedForm& fixed = midnight ? fixedDate_ : fixedDateTime_;
    if (fixed.usable) {
        char text[kFixedFormMax];
        // The template is copied into a stack buffer and only the field digits are overwritten;
        // usable guarantees that it fits.
        fixed.text.copy(text, fixed.text.size());
        for (const FixedField& field : fixed.fields) {
            const int number = value.*field.part;  // 0 to 9999 by the reading's checks
            char* at = text + field.offset;
            // Four-digit fields write the thousands and hundreds first, then share the two-digit
            // code: 2024 writes '2' and '0' here, then '2' and '4'.
            if (field.width == 4) {
                at[0] = static_cast<char>('0' + number / 1000);
                at[1] = static_cast<char>('0' + number / 100 % 10);
                at += 2;
            }
            at[0] = static_cast<char>('0' + number / 10 % 10);
            at[1] = static_cast<char>('0' + number % 10);
        }
        out.append(text, fixed.text.size());
        return;
    }
    // Token path: the WrittenText flushes into out when it goes out of scope, including on the
    // midnight return.
    WrittenText text(out);
    appendTokens(dateTokens_, value, text);
    if (midnight) return;
    text.put(' ');
    appendTokens(timeTokens_, value, text);
}

std::vector<DateTimeFormat::FormatToken> DateTimeFormat::tokenize(std::string_view format) {
    std::vector<FormatToken> tokens;
    // Any "AP" or "ap" anywhere in the format makes every h a 12-hour field; without one, h is the
    // 24-hour hour, like H. For example, "h:mm AP" gives Hour12, ":", Minute2, " ", Designator.
    const bool twelveHour = format.find("AP") != std::string_view::npos || format.find("ap") != std::string_view::npos;
    // Adjacent literal text is merged into a single token.
    const auto literal = [&](std::string_view text) {
        if (!tokens.empty() && tokens.back().token == Token::Literal)
            tokens.back().literal.append(text);
        else
            tokens.push_back({Token::Literal, std::string(text)});
    };
    std::size_t at = 0;
    while (at < format.size()) {
        const char c = format[at];
        std::size_t run = 1;
        while (at + run < format.size() && format[at + run] == c) ++run;
        if (c == '\'') {
            const std::size_t close = format.find('\'', at + 1);
            // Two quotes in a row write one quote. Otherwise, the text up to the closing quote is
            // literal, and an unclosed quote takes the rest of the format.
            if (close == at + 1) {
                literal("'");
                at += 2;
                continue;
            }
            const std::size_t end = close == std::string_view::npos ? format.size() : close;
            literal(format.substr(at + 1, end - at - 1));
            at = end == format.size() ? end : end + 1;
            continue;
        }
        // A or a followed by P or p is the designator; the case of the A chooses between the
        // designator as given and its lower-case form.
        if ((c == 'A' || c == 'a') && at + 1 < format.size() && (format[at + 1] == 'P' || format[at + 1] == 'p')) {
            tokens.push_back({c == 'A' ? Token::Designator : Token::DesignatorLower, {}});
            at += 2;
            continue;
        }
        switch (c) {
            case 'd':
                tokens.push_back({run == 1 ? Token::Day : Token::Day2, {}});
                break;
            case 'M':
                tokens.push_back({run == 1 ? Token::Month : Token::Month2, {}});
                break;
            case 'y':
                // A run of one or two y gives the two-digit year; three or more give the
                // four-digit year.
                tokens.push_back({run <= 2 ? Token::Year2 : Token::Year4, {}});
                break;
            case 'h':
                if (twelveHour)
                    tokens.push_back({run == 1 ? Token::Hour12 : Token::Hour12Pad, {}});
                else
                    tokens.push_back({run == 1 ? Token::Hour24 : Token::Hour24Pad, {}});
                break;
            case 'H':
                tokens.push_back({run == 1 ? Token::Hour24 : Token::Hour24Pad, {}});
                break;
            case 'm':
                tokens.push_back({run == 1 ? Token::Minute : Token::Minute2, {}});
                break;
            case 's':
                tokens.push_back({run == 1 ? Token::Second : Token::Second2, {}});
                break;
            default:
                // Every other character, including separators and spaces, is copied as a literal
                // run.
                literal(format.substr(at, run));
                break;
        }
        at += run;
    }
    return tokens;
}

void DateTimeFormat::appendTokens(const std::vector<FormatToken>& tokens, const DateTimeValue& value,
                                  WrittenText& out) const {
    // Hours 0 and 12 both show as 12 in 12-hour form, and 13 shows as 1.
    const int hour12 = value.hour % 12 == 0 ? 12 : value.hour % 12;
    for (const FormatToken& token : tokens) {
        switch (token.token) {
            case Token::Literal:
                out.put(token.literal);
                break;
            case Token::Day:
                out.padded(value.day, 1);
                break;
            case Token::Day2:
                out.padded(value.day, 2);
                break;
            case Token::Month:
                out.padded(value.month, 1);
                break;
            case Token::Month2:
                out.padded(value.month, 2);
                break;
            case Token::Year2:
                // A two-digit year keeps the last two digits: 1985 is written as 85.
                out.padded(value.year % 100, 2);
                break;
            case Token::Year4:
                out.padded(value.year, 4);
                break;
            case Token::Hour12:
                out.padded(hour12, 1);
                break;
            case Token::Hour12Pad:
                out.padded(hour12, 2);
                break;
            case Token::Hour24:
                out.padded(value.hour, 1);
                break;
            case Token::Hour24Pad:
                out.padded(value.hour, 2);
                break;
            case Token::Minute:
                out.padded(value.minute, 1);
                break;
            case Token::Minute2:
                out.padded(value.minute, 2);
                break;
            case Token::Second:
                out.padded(value.second, 1);
                break;
            case Token::Second2:
                out.padded(value.second, 2);
                break;
            case Token::Designator:
                // Hours 0 to 11 take the AM designator and 12 to 23 the PM one.
                out.put(value.hour < 12 ? am_ : pm_);
                break;
            case Token::DesignatorLower:
                // The lower-case form lowers ASCII letters only.
                for (const char c : value.hour < 12 ? am_ : pm_) out.put(asciiLower(c));
                break;
        }
    }
}

}  // namespace worvanta::engine
