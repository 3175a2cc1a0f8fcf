/*
 * Tests the login cache, which keeps one row of company and username in a JSON file holding a
 * columns list and a rows array. The LoginCacheFile fixture gives each test a temporary folder and
 * a VarnokTobrel.json path inside it. Its raw read and write helpers let tests plant files or
 * inspect what save wrote. The tests cover round trips, replacement without leftovers, the
 * 200-character cut that keeps surrogate pairs whole, refusal of malformed, oversized or
 * non-regular files while the row in memory is kept, saving over FIFOs and links, Romanian
 * messages for places that can't be written, and how the default path follows XDG_CONFIG_HOME and
 * HOME.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <functional>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "common/app_error.h"
#include "login/login_cache.h"
#include "support/case_name.h"

namespace {

using worvanta::AppError;
using worvanta::login::leftCharacters;
using worvanta::login::LoginCache;

class LoginCacheFile : public ::testing::Test {
protected:
    // If the temporary folder could not be made, the test stops before path() is used.
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    QString path() const { return folder.filePath(QStringLiteral("VarnokTobrel.json")); }
    void writeFile(const QByteArray& bytes) const {
        QFile file(path());
        // A failed assertion here ends only this helper, not the calling test.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray readFile() const {
        QFile file(path());
        // A file that can't be opened reads as empty bytes.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QTemporaryDir folder;
};

TEST_F(LoginCacheFile, SavedRowsReadBackWithColumnDefinitions) {
    LoginCache cache;
    // Quotes, Romanian letters and surrounding spaces must come back unchanged, so save neither
    // drops characters nor trims.
    cache.setCompany(QStringLiteral("Demo \"SRL\" țară"));
    cache.setUsername(QStringLiteral(" ion "));
    cache.save(path());

    const QJsonObject root = QJsonDocument::fromJson(readFile()).object();
    const QJsonArray columns = root.value(QStringLiteral("columns")).toArray();
    ASSERT_EQ(columns.size(), 2);
    EXPECT_EQ(columns[0].toObject().value(QStringLiteral("name")).toString(), QStringLiteral("company"));
    EXPECT_EQ(columns[1].toObject().value(QStringLiteral("name")).toString(), QStringLiteral("username"));
    // The declared column size matches the 200-character cut applied to texts.
    EXPECT_EQ(columns[0].toObject().value(QStringLiteral("size")).toInt(), 200);

    LoginCache reread;
    reread.load(path());
    ASSERT_TRUE(reread.hasRow());
    EXPECT_EQ(reread.current().company, QStringLiteral("Demo \"SRL\" țară"));
    EXPECT_EQ(reread.current().username, QStringLiteral(" ion "));
}

TEST_F(LoginCacheFile, SavingReplacesTheFileAndLeavesNoTemporaryBehind) {
    // A 5000-byte junk file stands in the cache's place first. If save wrote in place without
    // replacing the file, the junk's tail would remain and the reread would fail.
    writeFile(QByteArray(5000, 'x'));
    LoginCache cache;
    cache.setCompany(QStringLiteral("ACME"));
    cache.save(path());
    cache.setCompany(QStringLiteral("Beta SA"));
    cache.save(path());

    LoginCache reread;
    reread.load(path());
    EXPECT_EQ(reread.current().company, QStringLiteral("Beta SA"));
    // The username was never set, so it reads back empty.
    EXPECT_EQ(reread.current().username, QString());
    // Hidden entries are listed too, so a dot-named temporary left beside the cache would be seen.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("VarnokTobrel.json")});
}

TEST_F(LoginCacheFile, AnEmptyTableIsSavedAndLoadedAsNoRow) {
    LoginCache().save(path());
    LoginCache reread;
    // A row set before loading must be cleared by an empty table, not kept.
    reread.setCompany(QStringLiteral("inainte"));
    reread.load(path());
    EXPECT_FALSE(reread.hasRow());
    EXPECT_EQ(reread.current(), LoginCache::Row{});
}

TEST_F(LoginCacheFile, TextsLongerThanTheColumnAreCutTo200Characters) {
    // 150 'a' plus 60 'ț' make 210 characters, each one UTF-16 unit, so the cut keeps 150 'a' and
    // 50 'ț'.
    const QString longCompany = QString(150, QLatin1Char('a')) + QString(60, QChar(0x021B));  // ț
    // 199 letters then an emoji (a surrogate pair) that must stay whole.
    const QString emojiUser = QString(199, QLatin1Char('u')) + QString::fromUtf8("😀") + QStringLiteral("zz");
    LoginCache cache;
    cache.setCompany(longCompany);
    cache.setUsername(emojiUser);
    EXPECT_EQ(cache.current().company, longCompany.left(200));
    // 199 'u' and the emoji make 200 characters, but the emoji takes units 200 and 201, so 201
    // units are kept. A cut at 200 units would split the pair.
    EXPECT_EQ(cache.current().username, emojiUser.left(201));
    cache.save(path());

    // A file written with longer texts is cut the same way when read.
    QJsonObject row{{QStringLiteral("company"), QString(250, QLatin1Char('c'))},
                    {QStringLiteral("username"), QStringLiteral("ion")}};
    // The planted file has only a rows array with no columns list, and it still loads; the 250 'c'
    // are cut to 200.
    writeFile(QJsonDocument(QJsonObject{{QStringLiteral("rows"), QJsonArray{row}}}).toJson());
    LoginCache reread;
    reread.load(path());
    EXPECT_EQ(reread.current().company, QString(200, QLatin1Char('c')));
}

// leftCharacters counts a surrogate pair as one character. Two characters of pair+pair+x are the
// two pairs, four units. A count past the end returns the whole text, and an empty text stays
// empty.
TEST(LeftCharacters, CountsSurrogatePairsAsOneCharacter) {
    const QString pair = QString::fromUtf8("😀");
    EXPECT_EQ(leftCharacters(QStringLiteral("abc"), 5), QStringLiteral("abc"));
    EXPECT_EQ(leftCharacters(QStringLiteral("abc"), 2), QStringLiteral("ab"));
    EXPECT_EQ(leftCharacters(pair + pair + QStringLiteral("x"), 2), pair + pair);
    EXPECT_EQ(leftCharacters(QStringLiteral("x") + pair, 1), QStringLiteral("x"));
    EXPECT_EQ(leftCharacters(QString(), 3), QString());
}

struct BadFileCase {
    const char* name;
    QByteArray bytes;
};

void PrintTo(const BadFileCase& c, std::ostream* out) { *out << c.name; }

// Reuses the file fixture's folder and helpers with a parameter per bad file.
class UnreadableCache : public LoginCacheFile, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(UnreadableCache, FailsWithAMessageNamingTheFileAndKeepsTheTable) {
    writeFile(GetParam().bytes);
    LoginCache cache;
    cache.setCompany(QStringLiteral("ramane"));
    try {
        cache.load(path());
        FAIL() << "no error";
    } catch (const AppError& error) {
        // The message must name the file in its native form, and the row set before the failed
        // load must survive.
        EXPECT_NE(std::string(error.what()).find(QDir::toNativeSeparators(path()).toStdString()), std::string::npos)
            << error.what();
    }
    EXPECT_EQ(cache.current().company, QStringLiteral("ramane"));
}

// Cases: empty, cut-off JSON, not JSON, a top-level array, no rows key, a row that is not an
// object, a number as company, and raw bytes. The explicit length 4 keeps the embedded zero byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableCache,
    ::testing::Values(BadFileCase{"Empty", ""}, BadFileCase{"Truncated", "{\"rows\":[{\"company\":\"A"},
                      BadFileCase{"NotJson", "company=ACME"}, BadFileCase{"Array", "[1,2]"},
                      BadFileCase{"NoRows", "{\"columns\":[]}"}, BadFileCase{"RowNotObject", "{\"rows\":[\"ACME\"]}"},
                      BadFileCase{"CompanyNotText", "{\"rows\":[{\"company\":12}]}"},
                      BadFileCase{"Binary", QByteArray("\xff\xfe\x00\x01", 4)}),
    [](const ::testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.name); });

// Only a regular file is read: a FIFO without a writer would hold the form
// at its opening, /dev/zero would fill the memory. Each is refused at once
// with a message naming the file and what it is, and the table is kept.
TEST_F(LoginCacheFile, SomethingOtherThanARegularFileIsRefusedWithoutReading) {
    // Each case makes something at the cache path and names the phrase the message must contain.
    struct Case {
        const char* label;
        std::function<void(const QString&)> make;
        const char* what;
    };
    const Case cases[] = {
        {"folder", [](const QString& at) { ASSERT_TRUE(QDir().mkdir(at)); }, "este un folder"},
#ifndef _WIN32
        {"FIFO", [](const QString& at) { ASSERT_EQ(mkfifo(QFile::encodeName(at).constData(), 0600), 0); },
         "este un canal de date (FIFO)"},
        {"link to /dev/zero", [](const QString& at) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), at)); },
         "este un dispozitiv"},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Clears what the previous case left: remove handles a file, FIFO or link, and rmdir
        // handles a folder.
        QFile::remove(path());
        QDir().rmdir(path());
        c.make(path());
        LoginCache cache;
        cache.setCompany(QStringLiteral("ramane"));
        try {
            cache.load(path());
            ADD_FAILURE() << "no error";
        } catch (const AppError& error) {
            const std::string message = error.what();
            // The message begins with the file named in native form, followed by why it can't be
            // read.
            EXPECT_NE(message.find("Fisierul " + QDir::toNativeSeparators(path()).toStdString() + " nu poate fi citit"),
                      std::string::npos)
                << message;
            EXPECT_NE(message.find(c.what), std::string::npos) << message;
        }
        EXPECT_EQ(cache.current().company, QStringLiteral("ramane"));
    }
}

TEST_F(LoginCacheFile, AFileLargerThanACacheCanBeIsNotReadToTheEnd) {
    // 11 bytes of valid JSON plus 2 MiB of spaces, 2,097,163 bytes in all. The text parses, so the
    // refusal must come from the size, and the message mentions "octeti".
    writeFile("{\"rows\":[]}" + QByteArray(2 * 1024 * 1024, ' '));
    LoginCache cache;
    try {
        cache.load(path());
        FAIL() << "no error";
    } catch (const AppError& error) {
        EXPECT_NE(std::string(error.what()).find("octeti"), std::string::npos) << error.what();
    }
}

#ifndef _WIN32
// Saving writes a new file and moves it into place: a FIFO standing there is
// replaced, never opened (which would wait for a reader).
TEST_F(LoginCacheFile, SavingOverAFifoReplacesItWithoutWaiting) {
    // With a FIFO at the cache path, opening it for writing would block until a reader came, so
    // this test would hang instead of failing.
    ASSERT_EQ(mkfifo(QFile::encodeName(path()).constData(), 0600), 0);
    LoginCache cache;
    cache.setCompany(QStringLiteral("ACME"));
    cache.save(path());
    LoginCache reread;
    // Loading afterwards also shows the FIFO was replaced by a readable regular file.
    reread.load(path());
    EXPECT_EQ(reread.current().company, QStringLiteral("ACME"));
}
#endif

#ifndef _WIN32
// Saving never writes through a link: the link itself is replaced by a
// regular file and whatever it pointed to stays as it was, byte for byte (a
// user's notes, a FIFO standing for a device, a name that does not exist).
TEST_F(LoginCacheFile, SavingOverALinkReplacesTheLinkAndLeavesItsTargetAlone) {
    struct Case {
        const char* label;
        std::function<void(const QString&)> makeTarget;  // nothing: the link leads nowhere
    };
    const Case cases[] = {
        {"a user's file",
         [](const QString& at) {
             QFile notes(at);
             ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
             notes.write("notite importante\n\x01\x02");
         }},
        {"a FIFO", [](const QString& at) { ASSERT_EQ(mkfifo(QFile::encodeName(at).constData(), 0600), 0); }},
        {"nothing", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QFile::remove(path());
        // The target sits beside the cache and is named after the case, for example "tinta-a
        // FIFO".
        const QString target = folder.filePath(QStringLiteral("tinta-") + QString::fromLatin1(c.label));
        if (c.makeTarget) c.makeTarget(target);
        // lstat records the target itself, not what it leads to. In the "nothing" case it fails,
        // before stays zeroed, and targetExisted is false.
        struct stat before {};
        const bool targetExisted = ::lstat(QFile::encodeName(target).constData(), &before) == 0;
        // Only a regular target's bytes are captured; reading a FIFO would block.
        const QByteArray targetBytes = S_ISREG(before.st_mode) ? [&] {
            QFile file(target);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }()
                                                                 : QByteArray();
        ASSERT_TRUE(QFile::link(target, path()));

        LoginCache cache;
        cache.setCompany(QStringLiteral("ACME"));
        cache.save(path());

        const QFileInfo saved(path());
        // The cache path is now a regular file, not the link.
        EXPECT_FALSE(saved.isSymLink());
        EXPECT_TRUE(saved.isFile());
        LoginCache reread;
        reread.load(path());
        EXPECT_EQ(reread.current().company, QStringLiteral("ACME"));

        struct stat after {};
        // The target must exist afterwards exactly when it did before, with the same inode, mode
        // and size. A dangling link's target must still not exist.
        EXPECT_EQ(::lstat(QFile::encodeName(target).constData(), &after) == 0, targetExisted);
        if (targetExisted) {
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_mode, before.st_mode);
            EXPECT_EQ(after.st_size, before.st_size);
        }
        // before is zeroed when the target didn't exist, so S_ISREG is false and no bytes are
        // compared.
        if (S_ISREG(before.st_mode)) {
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), targetBytes);
        }
    }
}
#endif

// A place the cache can't take is named in Romanian, with no word of the
// system's; the folder or file standing there is left as it was.
TEST_F(LoginCacheFile, APlaceThatCantBeWrittenIsNamedInRomanian) {
    const QString shown = QDir::toNativeSeparators(path());
    struct Case {
        const char* label;
        std::function<void()> make;
        QString savedAt;
        QString message;
    };
    // A path under the cache's own name, used when the cache name is a plain file so the parent
    // folder can't be created.
    const QString below = path() + QStringLiteral("/VarnokTobrel.json");
    const Case cases[] = {
        {"a folder in the cache's place", [this] { ASSERT_TRUE(QDir().mkpath(path() + QStringLiteral("/x"))); }, path(),
         QStringLiteral("Fisierul %1 nu poate fi scris: este un folder").arg(shown)},
        {"an empty folder in the cache's place", [this] { ASSERT_TRUE(QDir().mkdir(path())); }, path(),
         QStringLiteral("Fisierul %1 nu poate fi scris: este un folder").arg(shown)},
        {"a file in the folder's place", [this] { writeFile("nu un folder"); }, below,
         QStringLiteral("Fisierul %1 nu poate fi scris: folderul %2 nu poate fi creat")
             .arg(QDir::toNativeSeparators(below), shown)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Clears the previous case: removeRecursively takes a folder, and remove takes a file.
        QDir(path()).removeRecursively();
        QFile::remove(path());
        c.make();
        const QFileInfo before(path());
        LoginCache cache;
        cache.setCompany(QStringLiteral("ACME"));
        try {
            cache.save(c.savedAt);
            ADD_FAILURE() << "no error";
        } catch (const AppError& error) {
            // Exact equality, so no system wording may be appended.
            EXPECT_EQ(QString::fromStdString(error.message()), c.message);
        }
        // Whatever stood there keeps its type, and the test folder still holds only that entry, so
        // no temporary is left behind.
        EXPECT_EQ(QFileInfo(path()).isDir(), before.isDir());
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("VarnokTobrel.json")});
    }
}

#ifndef _WIN32
TEST_F(LoginCacheFile, AFolderThatCantBeWrittenIsNamedInRomanian) {
    // Under root the permission bits don't stop writing, so the save would succeed.
    if (geteuid() == 0) GTEST_SKIP() << "run as root: the folder's permission bits do not bind the administrator";
    const QString locked = folder.filePath(QStringLiteral("blocat"));
    ASSERT_TRUE(QDir().mkdir(locked));
    // Mode 0500 allows listing and entering but not creating, so the cache file can't be made
    // inside.
    ASSERT_EQ(chmod(QFile::encodeName(locked).constData(), 0500), 0);
    const QString cachePath = locked + QStringLiteral("/VarnokTobrel.json");
    LoginCache cache;
    try {
        cache.save(cachePath);
        ADD_FAILURE() << "no error";
    } catch (const AppError& error) {
        // On this platform the native path equals the given one, so the message names cachePath as
        // written.
        EXPECT_EQ(error.message(), "Fisierul " + cachePath.toStdString() + " nu poate fi scris: accesul este interzis");
    }
    // Write permission is restored so the temporary folder can be removed, and the locked folder
    // must hold nothing, not even a temporary.
    chmod(QFile::encodeName(locked).constData(), 0700);
    EXPECT_TRUE(QDir(locked).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}
#endif

TEST_F(LoginCacheFile, MissingFolderIsCreated) {
    // Both missing levels, a and b, must be created by save.
    const QString nested = folder.filePath(QStringLiteral("a/b/VarnokTobrel.json"));
    LoginCache cache;
    cache.setUsername(QStringLiteral("ion"));
    cache.save(nested);
    LoginCache reread;
    reread.load(nested);
    EXPECT_EQ(reread.current().username, QStringLiteral("ion"));
}

struct PathCase {
    // A null pointer unsets the variable; an empty string sets it to empty, a different case.
    const char* xdgConfigHome;  // nullptr: unset
    const char* home;
    const char* expected;
};

void PrintTo(const PathCase& c, std::ostream* out) {
    *out << (c.xdgConfigHome ? c.xdgConfigHome : "(unset)") << " / " << (c.home ? c.home : "(unset)");
}

class CachePath : public ::testing::TestWithParam<PathCase> {
protected:
    // Records each variable's value and whether it was set at all, because an unset variable and
    // an empty one differ.
    void SetUp() override {
        savedXdg = qgetenv("XDG_CONFIG_HOME");
        hadXdg = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        savedHome = qgetenv("HOME");
        hadHome = qEnvironmentVariableIsSet("HOME");
    }
    void TearDown() override {
        // Puts each variable back exactly as found, unsetting it if it was unset.
        restore("XDG_CONFIG_HOME", hadXdg, savedXdg);
        restore("HOME", hadHome, savedHome);
    }
    static void set(const char* name, const char* value) {
        if (value == nullptr)
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    static void restore(const char* name, bool had, const QByteArray& value) {
        if (had)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    QByteArray savedXdg, savedHome;
    bool hadXdg = false, hadHome = false;
};

TEST_P(CachePath, FollowsTheUsersConfigurationFolder) {
#ifdef _WIN32
    GTEST_SKIP() << "on Windows the folder is the roaming application data, not XDG_CONFIG_HOME or HOME";
#endif
    set("XDG_CONFIG_HOME", GetParam().xdgConfigHome);
    set("HOME", GetParam().home);
    EXPECT_EQ(worvanta::login::loginCachePath(), QString::fromUtf8(GetParam().expected));
}

// A trailing slash is dropped. An unset, empty or relative XDG_CONFIG_HOME falls back to
// HOME/.config. With no usable HOME the bare file name remains, relative to the working folder.
INSTANTIATE_TEST_SUITE_P(Cases, CachePath,
                         ::testing::Values(PathCase{"/cfg", "/home/ion", "/cfg/VarnokTobrel.json"},
                                           PathCase{"/cfg/", "/home/ion", "/cfg/VarnokTobrel.json"},
                                           PathCase{nullptr, "/home/ion", "/home/ion/.config/VarnokTobrel.json"},
                                           PathCase{"", "/home/ion/", "/home/ion/.config/VarnokTobrel.json"},
                                           PathCase{"relativ/cfg", "/home/ion", "/home/ion/.config/VarnokTobrel.json"},
                                           PathCase{nullptr, nullptr, "VarnokTobrel.json"},
                                           PathCase{nullptr, "", "VarnokTobrel.json"}),
                         worvanta::testing::NumberedName());

}  // namespace
