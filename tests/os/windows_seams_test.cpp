// What only Windows has: the system's ANSI code page, names that the ANSI
// calls cannot reach, and the roaming application-data folder. Run with the
// system code page set to Windows-1250 (Central European), as the firm's
// workstations are (under Wine: LC_ALL=ro_RO.UTF-8).
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/import_engine.h"
#include "os/ansi_code_page.h"
#include "os/app_data_folder.h"
#include "os/file_open.h"
#include "os/private_file.h"

namespace worvanta::os {
namespace {

namespace fs = std::filesystem;

TEST(WindowsAnsiCodePage, IsCentralEuropeanAndDecodesRomanianLetters) {
    ASSERT_EQ(GetACP(), 1250u) << "the system code page must be Windows-1250 for this test";
    // Ş ş Ţ ţ ă Ă Š š î Â in Windows-1250.
    EXPECT_EQ(ansiToUtf8("\xAA\xBA\xDE\xFE\xE3\xC3\x8A\x9A\xEE\xC2"),
              "\xC5\x9E\xC5\x9F\xC5\xA2\xC5\xA3\xC4\x83\xC4\x82\xC5\xA0\xC5\xA1\xC3\xAE\xC3\x82");
}

TEST(WindowsAnsiCodePage, AFileWithoutByteOrderMarkIsReadInIt) {
    ASSERT_EQ(GetACP(), 1250u);
    const engine::Sheet sheet = engine::loadCsv(
        "Nume,Ora\r\n\xAA"
        "tefan,Pl\xE3\xFEi\r\n",
        engine::RegionalSettings::romanian());
    EXPECT_EQ(sheet.cell(1, 0), "\xC5\x9Etefan");
    EXPECT_EQ(sheet.cell(1, 1), "Pl\xC4\x83\xC5\xA3i");
}

class WindowsNames : public ::testing::Test {
protected:
    fs::path folder_ = fs::temp_directory_path() /
                       ("worvanta-win-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    void SetUp() override { fs::create_directories(folder_); }
    void TearDown() override { fs::remove_all(folder_); }
};

// ș and ț (U+0219, U+021B) are outside Windows-1250: only the wide calls reach
// a file named with them, and the ANSI name of the path cannot even be formed.
TEST_F(WindowsNames, TheEngineOpensAFileNamedBeyondTheAnsiCodePage) {
    const fs::path folder = folder_ / L"\x0218tefan";
    fs::create_directories(folder);
    const fs::path path = folder / L"pl\x0103\x021Bi.csv";
    std::FILE* out = _wfopen(path.c_str(), L"wb");
    ASSERT_NE(out, nullptr);
    std::fputs("ID\r\n\xE3\r\n", out);  // ă in Windows-1250, no byte-order mark
    std::fclose(out);

    const std::u8string utf8 = path.u8string();
    const std::string bytes = engine::readFileBytes(std::string(utf8.begin(), utf8.end()));
    EXPECT_EQ(bytes, "ID\r\n\xE3\r\n");
    EXPECT_EQ(engine::loadCsv(std::string_view(bytes), engine::RegionalSettings::romanian()).cell(1, 0), "\xC4\x83");

    BOOL lost = FALSE;
    char ansi[MAX_PATH] = {};
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, path.c_str(), -1, ansi, MAX_PATH, nullptr, &lost);
    EXPECT_TRUE(lost) << "the name fits the ANSI code page, so it proves nothing";
}

// Only a regular file is read: the handle's type is checked once it is
// open, and a folder is named as one.
TEST_F(WindowsNames, AFolderAndADeviceAreRefusedByWhatTheyAre) {
    EXPECT_EQ(openRegularFile("NUL").type, FileType::Device);
    const std::u8string folder = folder_.u8string();
    const OpenedFile opened = openRegularFile(std::string(folder.begin(), folder.end()));
    EXPECT_EQ(opened.error, 0);
    EXPECT_EQ(opened.type, FileType::Directory);
    EXPECT_FALSE(opened.file.isOpen());
}

// The CA file the client library reads: one name in the user's local
// application data at every start, written whole, removed with its object.
TEST(WindowsPrivateFile, EveryStartUsesTheSameNameInTheLocalApplicationData) {
    wchar_t local[MAX_PATH] = {};
    ASSERT_GT(GetEnvironmentVariableW(L"LOCALAPPDATA", local, MAX_PATH), 0u);
    const std::u8string expected = (fs::path(local) / L"wOrvanta").u8string();
    EXPECT_EQ(privateFilesFolder(), std::string(expected.begin(), expected.end()));
    std::string name;
    std::string path;
    {
        const PrivateFile file("firm-ca.pem", "-----BEGIN CERTIFICATE-----\n");
        name = file.narrowPath();
        path = file.path();
        std::FILE* in = std::fopen(name.c_str(), "rb");
        ASSERT_NE(in, nullptr) << name;
        char text[64] = {};
        EXPECT_EQ(std::fread(text, 1, sizeof text, in), 28u);
        std::fclose(in);
    }
    EXPECT_EQ(std::fopen(name.c_str(), "rb"), nullptr);
    PrivateFile again("firm-ca.pem", "second run");
    EXPECT_EQ(again.path(), path);
    // Removed by another copy of the program that ended: put back.
    ASSERT_TRUE(DeleteFileW(fs::path(std::u8string(path.begin(), path.end())).c_str()));
    again.restore();
    std::FILE* in = std::fopen(again.narrowPath().c_str(), "rb");
    ASSERT_NE(in, nullptr);
    char text[64] = {};
    EXPECT_EQ(std::string(text, std::fread(text, 1, sizeof text, in)), "second run");
    std::fclose(in);
}

TEST(WindowsAppDataFolder, IsTheUsersRoamingFolder) {
    const std::string folder = appDataFolder();
    ASSERT_FALSE(folder.empty());
    wchar_t fromEnvironment[MAX_PATH] = {};
    ASSERT_GT(GetEnvironmentVariableW(L"APPDATA", fromEnvironment, MAX_PATH), 0u);
    const std::u8string expected = fs::path(fromEnvironment).u8string();
    EXPECT_EQ(folder, std::string(expected.begin(), expected.end()));
    EXPECT_TRUE(fs::is_directory(fs::path(std::u8string(folder.begin(), folder.end()))));
    EXPECT_NE(folder.find("Roaming"), std::string::npos) << folder;
}

}  // namespace
}  // namespace worvanta::os
