/*
 * Checks how errors become the text a user sees. It tests errorDisplayText on its own, and it
 * tests runHandler, which runs a callable and turns whatever that callable throws into one error
 * box sent through the installed prompter. A RecordingPrompter catches that box instead of showing
 * it, so each case compares the recorded title and text and the returned success flag.
 */
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

#include "common/app_error.h"
#include "recording_prompter.h"
#include "support/case_name.h"
#include "ui/error_display.h"

namespace {

using worvanta::ui::errorDisplayText;

struct FullStopCase {
    const char* message;
    const char* shown;
};

// Lets Google Test name a failing case by its message instead of dumping the struct's bytes.
void PrintTo(const FullStopCase& c, std::ostream* out) { *out << '"' << c.message << '"'; }

class FullStopRule : public ::testing::TestWithParam<FullStopCase> {};

TEST_P(FullStopRule, FullStopOnlyAfterCharactersBeyondDot) {
    EXPECT_EQ(errorDisplayText(QString::fromUtf8(GetParam().message)), QString::fromUtf8(GetParam().shown));
}

// The expected texts follow one rule: a full stop is added only when the last character's code is
// greater than that of '.'. So '/', ':', '}', plain letters and 'ț' get one. Space, '"', ')', ',',
// '-', a newline, '.' itself and the empty text stay as they are.
INSTANTIATE_TEST_SUITE_P(
    Cases, FullStopRule,
    ::testing::Values(FullStopCase{"Companie inexistenta", "Companie inexistenta."},
                      FullStopCase{"Eroare 42", "Eroare 42."}, FullStopCase{"Deja gata.", "Deja gata."},
                      FullStopCase{"Coloana \"a\"", "Coloana \"a\""},
                      FullStopCase{"spatiu la sfarsit ", "spatiu la sfarsit "},
                      FullStopCase{"virgula,", "virgula,"},  // ',' comes before '.'
                      FullStopCase{"cratima-", "cratima-"},  // '-' too
                      FullStopCase{"bara/", "bara/."},       // '/' comes right after '.'
                      FullStopCase{"doua puncte:", "doua puncte:."}, FullStopCase{"paranteza)", "paranteza)"},
                      FullStopCase{"acolada}", "acolada}."}, FullStopCase{"litera a", "litera a."},
                      FullStopCase{"cu diacritica ț", "cu diacritica ț."}, FullStopCase{"rand nou\n", "rand nou\n"},
                      FullStopCase{".", "."}, FullStopCase{"", ""}),
    worvanta::testing::NumberedName());

struct HandlerCase {
    const char* name;
    std::function<void()> handler;
    bool succeeds;
    const char* shown;  // nullptr: no message
};

// Prints the case by its name, since the std::function member cannot be printed.
void PrintTo(const HandlerCase& c, std::ostream* out) { *out << c.name; }

class RunHandler : public ::testing::TestWithParam<HandlerCase> {};

TEST_P(RunHandler, ShowsWhatLeavesTheHandlerTitledWithTheApplicationTitle) {
    worvanta::testing::RecordingPrompter prompter;
    // The title is set before the handler runs and emptied right after it, before any expectation
    // can return early, so later tests do not inherit it.
    worvanta::ui::setApplicationTitle(QStringLiteral("worvanta"));
    const bool succeeded = worvanta::ui::runHandler(nullptr, GetParam().handler);
    worvanta::ui::setApplicationTitle(QString());

    EXPECT_EQ(succeeded, GetParam().succeeds);
    // No outcome, success included, may produce an information box.
    EXPECT_TRUE(prompter.infos.empty());
    if (GetParam().shown == nullptr) {
        EXPECT_TRUE(prompter.errors.empty());
        return;
    }
    ASSERT_EQ(prompter.errors.size(), 1u);
    EXPECT_EQ(prompter.errors[0].title, QStringLiteral("worvanta"));
    EXPECT_EQ(prompter.errors[0].text, QString::fromUtf8(GetParam().shown));
}

// An AppError shows its own message under the full-stop rule. Other std exceptions get a prefix,
// bad_alloc gets a fixed advice text and a thrown non-exception gets a generic text. The
// quote-ending case keeps its double space and gets no full stop.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunHandler,
    ::testing::Values(
        HandlerCase{"Success", [] {}, true, nullptr},
        HandlerCase{"AppError", [] { throw worvanta::AppError("User, Password eronate"); }, false,
                    "User, Password eronate."},
        HandlerCase{"OtherStdException", [] { throw std::runtime_error("disk full"); }, false,
                    "Eroare neasteptata: disk full."},
        HandlerCase{"OutOfMemory", [] { throw std::bad_alloc(); }, false,
                    "Memoria disponibila nu ajunge pentru aceasta operatie; inchideti alte programe sau folositi un "
                    "fisier mai mic."},
        HandlerCase{"MessageEndingInQuote", [] { throw worvanta::AppError("Err -  Coloana A trebuie sa fie \"x\""); },
                    false, "Err -  Coloana A trebuie sa fie \"x\""},
        HandlerCase{"Utf8Message", [] { throw worvanta::AppError("Fișier"); }, false, "Fișier."},
        HandlerCase{"NotAnException", [] { throw 42; }, false, "Eroare necunoscuta."}),
    [](const ::testing::TestParamInfo<HandlerCase>& info) { return std::string(info.param.name); });

}  // namespace
