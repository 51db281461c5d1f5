#pragma once

#include <QString>
#include <QStringList>

namespace voltaryn::store {

enum class Engine { Sqlite, Postgresql };

// Where the store lives: a SQLite file, or a PostgreSQL database. Parts of a PostgreSQL address
// left empty fall back to libpq's PG* environment variables.
struct StoreAddress {
    Engine engine = Engine::Sqlite;
    QString path;  // the SQLite file
    QString host;
    int port = -1;
    QString user;
    QString password;
    QString database;
    QStringList options;  // extra libpq settings from the address's query, "key=value"

    // The address as it can be shown and logged: the password replaced by ***.
    QString DisplayText() const;
};

// Parses "postgresql://user:password@host:port/database?sslmode=require",
// "sqlite:///path/to/file.db" or a plain path; an empty text gives DefaultSqlitePath().
// Throws StoreError(Invalid) for an address it cannot use.
StoreAddress ParseStoreAddress(const QString& text);

// cells.db in the application's data folder (created if missing).
QString DefaultSqlitePath();

} // namespace voltaryn::store
