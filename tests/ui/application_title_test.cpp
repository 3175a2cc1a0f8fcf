/*
 * Checks that the application title comes from an executable path and that an explicit title
 * overrides it. The cases fix the rules: folders are dropped, dots in them are ignored, the name
 * is cut at its first dot, the first character keeps its case and the rest is lowercased.
 */
#include <gtest/gtest.h>

#include "support/case_name.h"
#include "ui/application_title.h"
#include "ui/error_display.h"

namespace {

using worvanta::ui::titleFromExecutablePath;

struct TitleCase {
    const char* path;
    const char* title;
};

// Lets gtest name a failing case by its quoted path rather than by raw bytes.
void PrintTo(const TitleCase& c, std::ostream* out) { *out << '"' << c.path << '"'; }

class TitleFromPath : public ::testing::TestWithParam<TitleCase> {};

TEST_P(TitleFromPath, FileNameCutAtFirstDotRestLowerCase) {
    EXPECT_EQ(titleFromExecutablePath(QString::fromUtf8(GetParam().path)), QString::fromUtf8(GetParam().title));
}

// A leading dot, a trailing slash and an empty path all give an empty title.
INSTANTIATE_TEST_SUITE_P(Cases, TitleFromPath,
                         ::testing::Values(TitleCase{"wOrvanta", "worvanta"}, TitleCase{"wOrvanta.exe", "worvanta"},
                                           TitleCase{"/x/y/wOrvanta.exe", "worvanta"}, TitleCase{"Test.Build", "Test"},
                                           TitleCase{"C:/Program Files/Test.Build.exe", "Test"},
                                           TitleCase{"/opt/a.b/WORVANTA", "Worvanta"}, TitleCase{"/usr/bin/x", "x"},
                                           TitleCase{".hidden", ""}, TitleCase{"/dir/", ""}, TitleCase{"", ""},
                                           TitleCase{"ÎNCERCARE.exe", "Încercare"},
                                           TitleCase{"aBC1-XY_z", "abc1-xy_z"}),
                         worvanta::testing::NumberedName());

TEST(ApplicationTitle, OverrideWinsOverExecutableName) {
    worvanta::ui::setApplicationTitle(QStringLiteral("Test"));
    EXPECT_EQ(worvanta::ui::applicationTitle(), QStringLiteral("Test"));
    // An empty QString clears the override, so the title falls back to the executable name.
    worvanta::ui::setApplicationTitle(QString());
    // This test program is named ui_tests.
    EXPECT_EQ(worvanta::ui::applicationTitle(), QStringLiteral("ui_tests"));
}

}  // namespace
