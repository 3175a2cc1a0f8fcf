// The CA file the client library reads: one name in a folder of the user's
// own, replaced at each start whatever stands there (never written through),
// removed at the end, and a killed run leaves no second file.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/app_error.h"
#include "os/private_file.h"
#include "support/temp_folder.h"

namespace worvanta::os {
namespace {

namespace fs = std::filesystem;

// The one file name every test uses; a PrivateFile made with it stands at folder_/kName.
constexpr const char* kName = "firm-ca.pem";

// Names each instantiated case after its name field.
const auto byName = [](const auto& info) { return std::string(info.param.name); };
// Certificate-shaped text; the tests compare only bytes.
const std::string kPem = "-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----\n";

void write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every entry name in the folder, used to show that no temporary or second file is left beside the
// real one.
std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// Sets environment variables for the test and puts them back after it.
class Environment {
public:
    // Saves the value before each change, even for a name already set once. The destructor applies
    // the saved values in reverse, so the first value saved is applied last. In the environment
    // test, XDG_RUNTIME_DIR is set three times, saving the original, the runtime folder and
    // "relative/run"; undoing them in reverse ends on the original.
    void set(const char* name, const std::optional<std::string>& value) {
        // getenv gives null for an unset variable; it is saved as none so the variable is unset
        // again afterwards.
        const char* old = std::getenv(name);
        saved_.push_back({name, old != nullptr ? std::optional<std::string>(old) : std::nullopt});
        apply(name, value);
    }
    ~Environment() {
        for (auto entry = saved_.rbegin(); entry != saved_.rend(); ++entry) apply(entry->name.c_str(), entry->value);
    }

private:
    struct Saved {
        std::string name;
        std::optional<std::string> value;
    };
    static void apply(const char* name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    std::vector<Saved> saved_;
};

// The user's runtime folder pointed at a fresh temporary one.
class PrivateFileTest : public ::testing::Test {
protected:
    // Sends PrivateFile to runtime_/wOrvanta.
    PrivateFileTest() { environment_.set("XDG_RUNTIME_DIR", runtime_.path().string()); }

    // The file as it must stand: a regular file of the user's own, for the
    // user alone, holding `bytes`, not a link.
    static void expectOwnFile(const fs::path& path, const std::string& bytes) {
        // lstat, not stat, so a link at the name is seen as a link and fails S_ISREG instead of
        // being followed.
        struct stat status {};
        ASSERT_EQ(::lstat(path.c_str(), &status), 0) << path;
        EXPECT_TRUE(S_ISREG(status.st_mode)) << path;
        EXPECT_EQ(status.st_uid, ::geteuid());
        EXPECT_EQ(status.st_mode & 0777, 0600u);
        // One link means the bytes are not shared with another name, as they would be through a
        // hard link.
        EXPECT_EQ(status.st_nlink, 1u);
        EXPECT_EQ(read(path), bytes);
    }

    // runtime_ is declared before environment_, so the environment is put back before the
    // temporary folder is removed.
    testsupport::TempFolder runtime_{"worvanta-runtime-"};
    Environment environment_;
    // The folder privateFilesFolder puts under XDG_RUNTIME_DIR, as the environment test shows.
    const fs::path folder_ = runtime_.path() / "wOrvanta";
    const fs::path file_ = folder_ / kName;
};

TEST_F(PrivateFileTest, EveryStartUsesTheSameNameForTheUserAloneAndTheEndRemovesIt) {
    std::string firstPath;
    {
        // Destroyed at the end of this block, which must remove the file.
        const PrivateFile first(kName, "first run");
        firstPath = first.path();
        EXPECT_EQ(firstPath, file_.string());
        EXPECT_EQ(first.narrowPath(), firstPath);
        // The folder is left to the owner alone, with read, write and search rights and nothing
        // for others.
        EXPECT_EQ(fs::status(folder_).permissions(), fs::perms::owner_all);
        expectOwnFile(file_, "first run");
    }
    EXPECT_FALSE(fs::exists(file_));
    // A second start with other contents gets the same path and its own bytes.
    const PrivateFile second(kName, kPem);
    EXPECT_EQ(second.path(), firstPath);
    expectOwnFile(file_, kPem);
    // Only the one name, so no temporary file remains beside it.
    EXPECT_EQ(namesIn(folder_), std::set<std::string>{kName});
}

// What may stand in the file's place when the program starts; `victim` is
// whatever writing through the name would have changed.
struct InPlaceCase {
    const char* name;
    bool needsRoot;
    std::function<void(const fs::path& file, const fs::path& victim)> plant;
};

class WhateverStandsInThePlace : public PrivateFileTest, public ::testing::WithParamInterface<InPlaceCase> {};

TEST_P(WhateverStandsInThePlace, IsReplacedAndNothingIsWrittenThroughIt) {
    // Cases that need root are skipped for other users.
    if (GetParam().needsRoot && ::geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
    // Made before PrivateFile runs so that each case can plant something at the file's name; its
    // attributes are copied from the runtime folder.
    fs::create_directory(folder_, runtime_.path());
    const fs::path victim = runtime_.path() / "notes.txt";
    GetParam().plant(file_, victim);
    // Recorded after planting, so the victim is compared with its state just before PrivateFile
    // ran.
    const bool victimExisted = fs::exists(victim);
    const std::string victimBefore = victimExisted ? read(victim) : "";
    {
        const PrivateFile file(kName, kPem);
        expectOwnFile(file_, kPem);
        // Writing through a dangling link would have created the victim, so its absence is checked
        // too.
        EXPECT_EQ(fs::exists(victim), victimExisted);
        if (victimExisted) {
            EXPECT_EQ(read(victim), victimBefore);
        }
    }
    // symlink_status makes a link left at the name count as present, even a dangling one.
    EXPECT_FALSE(fs::exists(fs::symlink_status(file_)));
    if (victimExisted) {
        EXPECT_EQ(read(victim), victimBefore);
    }
    // Nothing is left in the folder once the PrivateFile is gone.
    EXPECT_TRUE(namesIn(folder_).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WhateverStandsInThePlace,
    ::testing::Values(
        InPlaceCase{"FileOfAKilledRun", false, [](const fs::path& file, const fs::path&) { write(file, "old CA"); }},
        InPlaceCase{"LinkToTheUsersNotes", false,
                    [](const fs::path& file, const fs::path& victim) {
                        write(victim, "the user's notes");
                        fs::create_symlink(victim, file);
                    }},
        InPlaceCase{"LinkToNothingYet", false,
                    [](const fs::path& file, const fs::path& victim) { fs::create_symlink(victim, file); }},
        InPlaceCase{"HardLinkToTheUsersNotes", false,
                    [](const fs::path& file, const fs::path& victim) {
                        write(victim, "the user's notes");
                        // Shares the victim's bytes under the file's name, so writing into the
                        // file in place would change the victim.
                        fs::create_hard_link(victim, file);
                    }},
        InPlaceCase{"Fifo", false,
                    [](const fs::path& file, const fs::path&) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
        InPlaceCase{"AnotherUsersFile", true,
                    [](const fs::path& file, const fs::path& victim) {
                        write(victim, "another user's CA");
                        // chown needs root; the hard link then puts a file owned by another user
                        // at the name.
                        ASSERT_EQ(::chown(victim.c_str(), 65534, 65534), 0);
                        fs::create_hard_link(victim, file);
                    }}),
    byName);

// Removed or changed while the program runs (another copy of it ended, a
// cleaner ran): put back before the next connection.
struct ChangeCase {
    const char* name;
    // Applied after the PrivateFile is made and before restore.
    std::function<void(const fs::path& file, const fs::path& victim)> change;
};

class AChangedFile : public PrivateFileTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(AChangedFile, IsPutBackByRestore) {
    const fs::path victim = runtime_.path() / "notes.txt";
    PrivateFile file(kName, kPem);
    GetParam().change(file_, victim);
    const bool victimExisted = fs::exists(victim);
    const std::string victimBefore = victimExisted ? read(victim) : "";
    // Must leave the file as it stood right after construction, whatever the change was.
    file.restore();
    expectOwnFile(file_, kPem);
    if (victimExisted) {
        EXPECT_EQ(read(victim), victimBefore);
    }
    // Restoring leaves no extra file behind.
    EXPECT_EQ(namesIn(folder_), std::set<std::string>{kName});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AChangedFile,
    ::testing::Values(ChangeCase{"Removed", [](const fs::path& file, const fs::path&) { fs::remove(file); }},
                      ChangeCase{"Rewritten", [](const fs::path& file, const fs::path&) { write(file, "another CA"); }},
                      ChangeCase{"OneByteLonger",
                                 [](const fs::path& file, const fs::path&) {
                                     // Same start, one byte more.
                                     std::ofstream(file, std::ios::binary | std::ios::app) << "\n";
                                 }},
                      ChangeCase{"OpenedToOthers",
                                 [](const fs::path& file, const fs::path&) {
                                     // Adds write permission for others, so the mode is no longer
                                     // 0600.
                                     fs::permissions(file, fs::perms::others_write, fs::perm_options::add);
                                 }},
                      // The same bytes behind a link: the link could be pointed elsewhere later.
                      ChangeCase{"LinkToTheSameBytes",
                                 [](const fs::path& file, const fs::path& victim) {
                                     // Reading through the name still gives the right bytes;
                                     // expectOwnFile then demands a regular file, which the link
                                     // is not.
                                     write(victim, kPem);
                                     fs::remove(file);
                                     fs::create_symlink(victim, file);
                                 }}),
    byName);

TEST_F(PrivateFileTest, RestoreLeavesAnIntactFileAsItIs) {
    PrivateFile file(kName, kPem);
    // The inode of what stands at the name. The same number after restore shows the intact file
    // was not swapped for a new one.
    const auto inode = [&] {
        struct stat status {};
        ::lstat(file_.c_str(), &status);
        return status.st_ino;
    };
    const auto before = inode();
    file.restore();
    EXPECT_EQ(inode(), before);
}

// Two copies of the program: the one that ends first leaves the file to the other.
TEST_F(PrivateFileTest, TheFileGoesWithTheLastCopyThatUsesIt) {
    // Two objects with the same name stand for two copies of the program.
    auto first = std::make_unique<PrivateFile>(kName, kPem);
    auto second = std::make_unique<PrivateFile>(kName, kPem);
    // The first to end must leave the file, because the second still uses it.
    first.reset();
    expectOwnFile(file_, kPem);
    second.reset();
    // The last one to end removes it.
    EXPECT_FALSE(fs::exists(file_));
}

// A run ended by SIGTERM removes nothing; the next start takes the same name,
// so one file stands in the folder however many runs were killed, and none
// once a run ends normally.
TEST_F(PrivateFileTest, RunsKilledBySigtermLeaveOneFileForTheNextStart) {
    for (int run = 0; run < 2; ++run) {
        // The child writes one byte here once its PrivateFile exists, so the parent does not send
        // SIGTERM before then.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child builds the file, signals, and waits in pause until killed. _exit codes 2 and 3
        // mark a failed write or a failed construction, which the signal check below turns into a
        // failure.
        if (child == 0) {
            ::close(ready[0]);
            try {
                const PrivateFile file(kName, "run " + std::to_string(run));
                if (::write(ready[1], "+", 1) != 1) ::_exit(2);
                // SIGTERM's default action ends the process at once, so no destructor runs and the
                // file stays.
                for (;;) ::pause();
            } catch (...) {
                ::_exit(3);
            }
        }
        ::close(ready[1]);
        char signal = 0;
        // The parent closed its write end first, so if the child dies before writing, read returns
        // 0 and the assertion fails instead of waiting.
        ASSERT_EQ(::read(ready[0], &signal, 1), 1);
        ::close(ready[0]);
        ASSERT_EQ(::kill(child, SIGTERM), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Ended by SIGTERM itself, not by one of the child's _exit codes.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
        // One name however many runs were killed; the second run replaced the first run's bytes
        // with "run 1".
        EXPECT_EQ(namesIn(folder_), std::set<std::string>{kName});
        EXPECT_EQ(read(file_), "run " + std::to_string(run));
    }
    {
        // A normal run replaces the killed run's file and removes it when it ends.
        const PrivateFile file(kName, kPem);
        EXPECT_EQ(namesIn(folder_), std::set<std::string>{kName});
        expectOwnFile(file_, kPem);
    }
    EXPECT_TRUE(namesIn(folder_).empty());
}

// The folder must be the user's own: whoever owns it could change the CA.
struct FolderCase {
    const char* name;
    bool needsRoot;
    std::function<void(const fs::path& folder, const fs::path& elsewhere)> plant;
    const char* refusal;  // null: the folder is used, for the user alone
};

class TheFolder : public PrivateFileTest, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(TheFolder, IsTheUsersOwnOrRefusedByName) {
    if (GetParam().needsRoot && ::geteuid() != 0) GTEST_SKIP() << "giving a folder to another user needs root";
    const fs::path elsewhere = runtime_.path() / "elsewhere";
    fs::create_directory(elsewhere);
    // plant builds whatever stands at the folder's name; elsewhere is where a link may point.
    GetParam().plant(folder_, elsewhere);
    // With no refusal the folder must be used, with its permissions brought down to the owner's.
    if (GetParam().refusal == nullptr) {
        const PrivateFile file(kName, kPem);
        EXPECT_EQ(fs::status(folder_).permissions(), fs::perms::owner_all);
        expectOwnFile(file_, kPem);
        return;
    }
    try {
        const PrivateFile file(kName, kPem);
        ADD_FAILURE() << "the folder was used";
    } catch (const AppError& error) {
        // The message names the folder and then the reason the case gives.
        EXPECT_EQ(std::string(error.what()),
                  "Folderul " + folder_.string() + " nu poate fi folosit: " + GetParam().refusal);
    }
    // Nothing was written into the other folder, not even through the link.
    EXPECT_TRUE(namesIn(elsewhere).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TheFolder,
    ::testing::Values(FolderCase{"Missing", false, [](const fs::path&, const fs::path&) {}, nullptr},
                      FolderCase{"OpenToEveryone", false,
                                 [](const fs::path& folder, const fs::path&) {
                                     fs::create_directory(folder);
                                     // Everyone gets every permission, which must be cut back to
                                     // the owner's.
                                     fs::permissions(folder, fs::perms::all);
                                 },
                                 nullptr},
                      FolderCase{"LinkToAnotherFolder", false,
                                 [](const fs::path& folder, const fs::path& elsewhere) {
                                     // A link is refused even though it leads to a folder.
                                     fs::create_directory_symlink(elsewhere, folder);
                                 },
                                 "este o legatura simbolica"},
                      FolderCase{"File", false, [](const fs::path& folder, const fs::path&) { write(folder, "x"); },
                                 "nu este un folder"},
                      FolderCase{"AnotherUsers", true,
                                 [](const fs::path& folder, const fs::path&) {
                                     fs::create_directory(folder);
                                     // Needs root; the folder then belongs to another user.
                                     ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
                                 },
                                 "apartine altui utilizator"}),
    byName);

// Where the folder is: the runtime folder, else the application data, else
// a folder named for the user in the temporary one.
TEST_F(PrivateFileTest, TheFolderFollowsTheUsersEnvironment) {
    // Set while XDG_RUNTIME_DIR holds an absolute path, and the runtime folder still wins.
    environment_.set("XDG_CONFIG_HOME", "/home/ana/.config");
    EXPECT_EQ(privateFilesFolder(), runtime_.path().string() + "/wOrvanta");
    // A relative runtime folder is passed over in favour of XDG_CONFIG_HOME.
    environment_.set("XDG_RUNTIME_DIR", "relative/run");
    EXPECT_EQ(privateFilesFolder(), "/home/ana/.config/wOrvanta");
    environment_.set("XDG_RUNTIME_DIR", std::nullopt);
    environment_.set("XDG_CONFIG_HOME", std::nullopt);
    // With the runtime and config variables and HOME all unset, TMPDIR is used with the effective
    // user id appended: for user id 1000 that is /var/tmp/wOrvanta-1000.
    environment_.set("HOME", std::nullopt);
    environment_.set("TMPDIR", "/var/tmp");
    EXPECT_EQ(privateFilesFolder(), "/var/tmp/wOrvanta-" + std::to_string(::geteuid()));
}

}  // namespace
}  // namespace worvanta::os
