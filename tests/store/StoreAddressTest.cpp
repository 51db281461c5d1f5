#include "store/StoreTestDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace voltaryn::store {
namespace {

TEST(StoreAddress, AddressesGiveTheirPartsAndShowThemWithoutThePassword)
{
    const std::tuple<const char*, StoreAddress, const char*> cases[] = {  // address, its parts, as shown
        {"postgresql://kim:pa%40ss@db.line:5433/cells?sslmode=require",
         {Engine::Postgresql, {}, "db.line", 5433, "kim", "pa@ss", "cells", {"sslmode=require"}},
         "postgresql://kim:***@db.line:5433/cells?sslmode=require"},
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
    for (const char* text : {"mysql://kim@db/cells", "postgresql://kim:s3cret@db:port/cells",
                             "postgresql://db/cells?password=s3cret"}) {
        const StoreError error = ErrorOf([&] { ParseStoreAddress(QString::fromUtf8(text)); });
        EXPECT_EQ(error.Kind(), StoreErrorKind::Invalid) << text;
        EXPECT_THAT(error.what(), ::testing::Not(::testing::HasSubstr("s3cret"))) << text;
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

TEST(StoreAddress, AnUnreachableServerLeavesTheStoreOfflineQueueingAndItsErrorsHideThePassword)
{
    QTemporaryDir folder;
    CellStore store({folder.filePath(QStringLiteral("queue.db"))});
    store.Open(ParseStoreAddress(QStringLiteral("postgresql://kim:s3cret@127.0.0.1:1/cells")));
    CaptureInput capture;
    capture.batch = QStringLiteral("lot-1");
    EXPECT_TRUE(store.RecordCapture(capture).queued);
    const StoreStatus status = store.Status();
    EXPECT_EQ(status.Text(), QStringLiteral("offline — 1 queued"));
    EXPECT_THAT(status.lastError.toStdString(), ::testing::HasSubstr("postgresql://kim:***@127.0.0.1:1/cells"));
    EXPECT_THAT(status.lastError.toStdString(), ::testing::Not(::testing::HasSubstr("s3cret")));
}

} // namespace
} // namespace voltaryn::store
