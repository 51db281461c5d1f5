#include "store/StoreAddress.h"

#include "store/StoreError.h"

#include <QDir>
#include <QStandardPaths>
#include <QUrl>
#include <QUrlQuery>

namespace voltaryn::store {
namespace {

StoreAddress ParsePostgresql(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        throw StoreError(StoreErrorKind::Invalid,
                         QStringLiteral("Cannot read the database address; its form is "
                                        "postgresql://user:password@host:port/database"));
    StoreAddress address;
    address.engine = Engine::Postgresql;
    address.host = url.host(QUrl::FullyDecoded);
    address.port = url.port(-1);
    address.user = url.userName(QUrl::FullyDecoded);
    address.password = url.password(QUrl::FullyDecoded);
    address.database = url.path(QUrl::FullyDecoded).mid(1);
    for (const auto& [key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
        if (key == QStringLiteral("password"))
            throw StoreError(StoreErrorKind::Invalid, QStringLiteral("Give the password before the host, not as an option"));
        address.options << key + '=' + value;
    }
    return address;
}

} // namespace

QString StoreAddress::DisplayText() const
{
    if (engine == Engine::Sqlite)
        return QStringLiteral("sqlite://") + path;
    QString text = QStringLiteral("postgresql://");
    if (!user.isEmpty() || !password.isEmpty())
        text += user + (password.isEmpty() ? QString() : QStringLiteral(":***")) + '@';
    text += host;
    if (port >= 0)
        text += ':' + QString::number(port);
    text += '/' + database;
    if (!options.isEmpty())
        text += '?' + options.join('&');
    return text;
}

StoreAddress ParseStoreAddress(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(QStringLiteral("postgresql://")) || trimmed.startsWith(QStringLiteral("postgres://")))
        return ParsePostgresql(trimmed);
    QString path = trimmed;
    if (trimmed.startsWith(QStringLiteral("sqlite://")))
        path = trimmed.mid(QStringLiteral("sqlite://").size());
    else if (trimmed.contains(QStringLiteral("://")))
        throw StoreError(StoreErrorKind::Invalid,
                         QStringLiteral("Unknown kind of database \"%1\": use postgresql://, sqlite:// or a file path")
                             .arg(trimmed.section(QStringLiteral("://"), 0, 0)));
    StoreAddress address;
    address.path = path.isEmpty() ? DefaultSqlitePath() : path;
    return address;
}

QString DefaultSqlitePath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        throw StoreError(StoreErrorKind::Failed, QStringLiteral("Cannot create the data folder \"%1\"").arg(folder));
    return QDir(folder).filePath(QStringLiteral("cells.db"));
}

} // namespace voltaryn::store
