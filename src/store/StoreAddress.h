#pragma once

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace voltaryn::store {

// ReadOnly opens a SQLite file for reading alone: it must exist, it is neither created nor
// switched to a write-ahead log, and in a folder this user cannot write it is read as it stands.
// A PostgreSQL database is opened as ever.
enum class StoreAccess { ReadWrite, ReadOnly };

enum class Engine { Sqlite, Postgresql };

// Where the store lives: a SQLite file, or a PostgreSQL database. Parts of a PostgreSQL address
// left empty fall back to libpq's own sources: the PG* variables, ~/.pgpass and service files.
struct StoreAddress {
    Engine engine = Engine::Sqlite;
    QString path;  // the SQLite file
    QString host;
    int port = -1;
    QString user;
    QString password;
    QString database;
    std::vector<std::pair<QString, QString>> options;  // extra libpq settings from the address's query

    // The address as it can be shown and logged: the password and every secret option as ***.
    QString DisplayText() const;
    // `text` with each secret of the address that stands in it as a whole value replaced by ***.
    QString MaskSecrets(const QString& text) const;
    // The options as libpq conninfo settings, each value quoted: key='value'.
    QStringList ConninfoOptions() const;
    // The server and database a PostgreSQL address reaches, however it was spelled: what it
    // leaves out taken from the PG* variables and libpq's defaults, this computer's host names and
    // socket folders alike as "local" ("local:5432/cells", "db.line:5433/cells", "service lab/").
    QString ServerKey() const;
};

// Parses "postgresql://user:password@host:port/database?sslmode=require",
// "sqlite:///path/to/file.db" or a plain path; an empty text gives DefaultSqlitePath().
// Throws StoreError(Invalid) for an address it cannot use.
StoreAddress ParseStoreAddress(const QString& text);

// cells.db in the application's data folder (created, owner-only, if missing).
QString DefaultSqlitePath();

// What a program says once when a database address on its command line held a password.
inline constexpr const char* kPasswordInArgumentsWarning =
    "warning: every user of this computer can read a password given in --db; use PGPASSWORD or ~/.pgpass instead";

// Overwrites in place, with '*', the password of each database address given by --db in the
// program's arguments, so the process list no longer shows it; copy the arguments first.
// Returns whether there was any.
bool BlankArgumentPasswords(int argc, char** argv);

} // namespace voltaryn::store
