#include "store/StoreTestDatabase.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <sys/stat.h>

namespace voltaryn::store {
namespace {

TEST(StoreAddress, AddressesGiveTheirPartsAndShowThemWithoutThePassword)
{
    const std::tuple<const char*, StoreAddress, const char*> cases[] = {  // address, its parts, as shown
        {"postgresql://kim:pa%40ss@db.line:5433/cells?sslmode=require",
         {Engine::Postgresql, {}, "db.line", 5433, "kim", "pa@ss", "cells", {{"sslmode", "require"}}},
         "postgresql://kim:***@db.line:5433/cells?sslmode=require"},
        {"postgresql:///cells?sslpassword=k3y&sslrootcert=/etc/my%20certs/root.crt&application_name=x%20sslmode=disable",
         {Engine::Postgresql, {}, {}, -1, {}, {}, "cells",
          {{"sslpassword", "k3y"}, {"sslrootcert", "/etc/my certs/root.crt"}, {"application_name", "x sslmode=disable"}}},
         "postgresql:///cells?sslpassword=***&sslrootcert=/etc/my certs/root.crt&application_name=x sslmode=disable"},
        {"postgres:///?service=lab", {Engine::Postgresql, {}, {}, -1, {}, {}, {}, {{"service", "lab"}}},
         "postgresql:///?service=lab"},
        {"postgres:///cells", {Engine::Postgresql, {}, {}, -1, {}, {}, "cells", {}}, "postgresql:///cells"},
        {" postgresql://", {Engine::Postgresql, {}, {}, -1, {}, {}, {}, {}}, "postgresql:///"},
        {"sqlite:///var/lib/cells.db", {Engine::Sqlite, "/var/lib/cells.db", {}, -1, {}, {}, {}, {}},
         "sqlite:///var/lib/cells.db"},
        {"lots/a b.db", {Engine::Sqlite, "lots/a b.db", {}, -1, {}, {}, {}, {}}, "sqlite://lots/a b.db"},
    };
    for (const auto& [text, expected, display] : cases) {
        const StoreAddress address = ParseStoreAddress(QString::fromUtf8(text));
        EXPECT_EQ(address.engine, expected.engine) << text;
        EXPECT_EQ(std::tie(address.path, address.host, address.port, address.user, address.password, address.database, address.options),
                  std::tie(expected.path, expected.host, expected.port, expected.user, expected.password,
                           expected.database, expected.options))
            << text;
        EXPECT_EQ(address.DisplayText(), QString::fromUtf8(display)) << text;
    }
}

TEST(StoreAddress, UnusableAddressesAreRefusedWithoutEchoingAPassword)
{
    const std::pair<const char*, const char*> cases[] = {  // address, a part of the message
        {"mysql://kim@db/cells", "Unknown kind of database \"mysql\""},
        {"postgresql://kim:s3cret@db:port/cells", "Cannot read the database address"},
        {"postgresql://db/cells?password=s3cret", "Give the password before the host"},
        {"postgresql://db/cells?ssl%20mode=disable", "The database option \"ssl mode\" is not a plain word"},
        {"postgresql://db/cells?sslpassword=s3cret;sslmode=disable", "\"sslpassword\" cannot hold ';'"},
        {"postgresql://db/cells?options=-c%3Bs3cret", "\"options\" cannot hold ';'"},
    };
    for (const auto& [text, message] : cases) {
        const StoreError error = ErrorOf([&] { ParseStoreAddress(QString::fromUtf8(text)); });
        EXPECT_EQ(error.Kind(), StoreErrorKind::Invalid) << text;
        EXPECT_THAT(error.what(), ::testing::HasSubstr(message)) << text;
        EXPECT_THAT(error.what(), ::testing::Not(::testing::HasSubstr("s3cret"))) << text;
    }
}

// libpq reads a quoted value whole: a space or a "key=" in it cannot set another option.
TEST(StoreAddress, OptionsReachLibpqQuotedAndSecretsAreMaskedOnlyAsWholeValues)
{
    const StoreAddress address = ParseStoreAddress(
        QStringLiteral("postgresql://kim:a@db/cells?application_name=x%20sslmode=disable&sslpassword=k3y&sslkey=C:%5Cmy%20'keys'"));
    EXPECT_EQ(address.ConninfoOptions(),
              QStringList({"application_name='x sslmode=disable'", "sslpassword='k3y'", R"(sslkey='C:\\my \'keys\'')"}));
    const std::pair<const char*, const char*> texts[] = {  // an error text, as shown
        {"FATAL: password authentication failed for user \"kim\"", "FATAL: password authentication failed for user \"kim\""},
        {"Cannot open a file", "Cannot open *** file"},
        {"bad password=a or sslpassword='k3y'", "bad password=*** or sslpassword='***'"},
        {"k3y2 and ak3y stay", "k3y2 and ak3y stay"},
    };
    for (const auto& [text, shown] : texts)
        EXPECT_EQ(address.MaskSecrets(QString::fromUtf8(text)), QString::fromUtf8(shown)) << text;
}

// What the process list shows once the arguments are blanked; the arguments read before keep
// the password, as the program's copy does.
TEST(StoreAddress, PasswordsOfDatabaseAddressesAreBlankedInTheArgumentsInPlace)
{
    const std::tuple<std::vector<std::string>, std::vector<std::string>, bool> cases[] = {  // arguments, after, blanked
        {{"cli", "sort", "--db", "postgresql://kim:s3cret@db/cells"},
         {"cli", "sort", "--db", "postgresql://kim:******@db/cells"}, true},
        {{"cli", "--db=postgres://kim:p%40ss@db:5433/c?sslmode=require", "--db", " postgresql://:x@/"},
         {"cli", "--db=postgres://kim:******@db:5433/c?sslmode=require", "--db", " postgresql://:*@/"}, true},
        {{"cli", "--db", "postgresql://kim@db/cells?x=a:b@c", "--db", "sqlite:///a:b@c", "--dbx=postgresql://k:s@h/"},
         {"cli", "--db", "postgresql://kim@db/cells?x=a:b@c", "--db", "sqlite:///a:b@c", "--dbx=postgresql://k:s@h/"}, false},
        {{"cli", "--", "--db", "postgresql://k:s@h/"}, {"cli", "--", "--db", "postgresql://k:s@h/"}, false},
        {{"cli", "--db"}, {"cli", "--db"}, false},
    };
    for (const auto& [arguments, after, blanked] : cases) {
        std::vector<std::string> bytes = arguments;
        std::vector<char*> argv;
        for (std::string& argument : bytes)
            argv.push_back(argument.data());
        EXPECT_EQ(BlankArgumentPasswords(static_cast<int>(argv.size()), argv.data()), blanked) << arguments[1];
        EXPECT_EQ(bytes, after);
    }
}

TEST(StoreAddress, NoAddressMeansCellsDbInTheApplicationsDataFolder)
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setApplicationName(QStringLiteral("voltaryn-store-test"));
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir(folder).removeRecursively();
    const StoreAddress address = ParseStoreAddress({});
    EXPECT_EQ(address.engine, Engine::Sqlite);
    EXPECT_EQ(address.path, QDir(folder).filePath(QStringLiteral("cells.db")));
    EXPECT_TRUE(QDir(folder).exists());
    QDir(folder).removeRecursively();
}

// A station keeps one offline queue per server and database: spellings of the same one share it,
// and a queue named after the spelling (as earlier versions did) is taken over, captures and all.
// A server out of reach leaves the store offline, queueing, its errors without the password.
TEST(StoreAddress, OneQueueFileForEachServerAndDatabaseHoweverTheAddressIsSpelled)
{
    for (const char* variable : {"PGHOST", "PGPORT", "PGDATABASE", "PGSERVICE"})
        qunsetenv(variable);
    qputenv("PGUSER", "kim");
    const std::pair<const char*, const char*> cases[] = {  // address, the server and database it reaches
        {"postgresql:///cells", "local:5432/cells"},
        {"postgresql://LocalHost:5432/cells", "local:5432/cells"},
        {"postgresql://127.0.0.1/cells?sslmode=require", "local:5432/cells"},
        {"postgresql://", "local:5432/kim"},
        {"postgresql://Db.Line:5433/cells", "db.line:5433/cells"},
        {"postgresql:///?service=lab", "service lab/kim"},
    };
    for (const auto& [text, server] : cases)
        EXPECT_EQ(ParseStoreAddress(QString::fromUtf8(text)).ServerKey(), QString::fromUtf8(server)) << text;
    qputenv("PGPORT", "5499");
    qputenv("PGHOST", "/var/run/postgresql");
    EXPECT_EQ(ParseStoreAddress(QStringLiteral("postgresql:///cells")).ServerKey(), QStringLiteral("local:5499/cells"));
    qunsetenv("PGPORT");
    qunsetenv("PGHOST");

    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setApplicationName(QStringLiteral("voltaryn-queue-name-test"));
    const QDir folder(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    QDir(folder).removeRecursively();
    const StoreAddress spelled = ParseStoreAddress(QStringLiteral("postgresql://kim:s3cret@127.0.0.1:1/cells"));
    const QTemporaryDir scratch;
    {
        CellStore station({scratch.filePath(QStringLiteral("queue.db"))});
        station.Open(spelled);
        CaptureInput capture;
        capture.batch = QStringLiteral("lot-1");
        capture.grade = QStringLiteral("A");
        ASSERT_TRUE(station.RecordCapture(capture).queued);
        const StoreStatus status = station.Status();
        EXPECT_EQ(status.Text(), QStringLiteral("offline — 1 queued"));
        EXPECT_THAT(status.lastError.toStdString(), ::testing::HasSubstr("postgresql://kim:***@127.0.0.1:1/cells"));
        EXPECT_THAT(status.lastError.toStdString(), ::testing::Not(::testing::HasSubstr("s3cret")));
    }
    const QByteArray oldName = QStringList{"127.0.0.1", "1", "", "cells"}.join('\n').toUtf8();
    folder.mkpath(QStringLiteral("."));
    ASSERT_TRUE(QFile::copy(scratch.filePath(QStringLiteral("queue.db")),
                            folder.filePath(QStringLiteral("offline-queue-%1.db").arg(QString::fromLatin1(
                                QCryptographicHash::hash(oldName, QCryptographicHash::Sha1).toHex().left(8))))));
    for (const char* text : {"postgresql://127.0.0.1:1/cells", "postgresql://localhost:1/cells"}) {
        CellStore restarted;
        restarted.Open(ParseStoreAddress(QString::fromUtf8(text)));
        EXPECT_EQ(restarted.Status().queued, 1) << text;
    }
    QDir(folder).removeRecursively();
}

// Whatever the umask, only their owner can read the cells file, the queue file and the folders
// made for them; a folder that was there keeps its mode.
TEST(StoreAddress, TheStoreMakesItsFilesAndFoldersForItsOwnerOnly)
{
    QTemporaryDir folder;
    const QString root = folder.path();
    ::chmod(QFile::encodeName(root).constData(), 0755);
    const mode_t umask = ::umask(022);
    CellStore local(StoreOptions{});
    local.Open(ParseStoreAddress(root + QStringLiteral("/a/b/cells.db")));
    CellStore station({root + QStringLiteral("/q/queue.db")});
    station.Open(ParseStoreAddress(QStringLiteral("postgresql://kim@127.0.0.1:1/cells")));
    ::umask(umask);
    const std::pair<const char*, mode_t> modes[] = {
        {"", 0755}, {"/a", 0700}, {"/a/b", 0700}, {"/a/b/cells.db", 0600}, {"/a/b/cells.db-wal", 0600},
        {"/q", 0700}, {"/q/queue.db", 0600},
    };
    for (const auto& [path, mode] : modes) {
        struct stat status {};
        ASSERT_EQ(::stat(QFile::encodeName(root + QString::fromUtf8(path)).constData(), &status), 0) << path;
        EXPECT_EQ(status.st_mode & 0777, mode) << path;
    }
}

} // namespace
} // namespace voltaryn::store
