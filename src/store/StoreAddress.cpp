#include "store/StoreAddress.h"

#include "store/PrivateFiles.h"
#include "store/StoreError.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <string_view>

namespace voltaryn::store {
namespace {

const QString kMasked = QStringLiteral("***");

// password, sslpassword and whatever else libpq may come to call a password.
bool IsSecretOption(const QString& key)
{
    return key.endsWith(QStringLiteral("password"), Qt::CaseInsensitive);
}

// A libpq conninfo value: quoted, so that a space or a "key=" inside it stays part of it.
QString ConninfoQuoted(QString value)
{
    value.replace('\\', QStringLiteral("\\\\")).replace('\'', QStringLiteral("\\'"));
    return '\'' + value + '\'';
}

void CheckOption(const QString& key, const QString& value)
{
    static const QRegularExpression plainWord(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plainWord.match(key).hasMatch())
        throw StoreError(StoreErrorKind::Invalid, QStringLiteral("The database option \"%1\" is not a plain word").arg(key));
    if (key == QStringLiteral("password"))
        throw StoreError(StoreErrorKind::Invalid, QStringLiteral("Give the password before the host, not as an option"));
    // Qt's PostgreSQL driver takes ';' as the end of an option, whatever the quotes.
    if (value.contains(';'))
        throw StoreError(StoreErrorKind::Invalid, QStringLiteral("The database option \"%1\" cannot hold ';'").arg(key));
}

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
        CheckOption(key, value);
        address.options.emplace_back(key, value);
    }
    return address;
}

// Where the password of a postgresql:// address as typed lies: its offset and length (0: none).
std::pair<std::size_t, std::size_t> PasswordSpan(std::string_view text)
{
    const std::size_t scheme = text.find("://");
    if (scheme == std::string_view::npos)
        return {0, 0};
    const std::string_view name = text.substr(0, scheme).substr(std::min(text.find_first_not_of(" \t"), scheme));
    if (name != "postgresql" && name != "postgres")
        return {0, 0};
    const std::size_t start = scheme + 3;
    const std::string_view authority = text.substr(start, text.find_first_of("/?#", start) - start);
    const std::size_t at = authority.rfind('@');
    const std::size_t colon = authority.find(':');
    if (at == std::string_view::npos || colon > at)
        return {0, 0};
    return {start + colon + 1, at - colon - 1};
}

} // namespace

QString StoreAddress::DisplayText() const
{
    if (engine == Engine::Sqlite)
        return QStringLiteral("sqlite://") + path;
    QString text = QStringLiteral("postgresql://");
    if (!user.isEmpty() || !password.isEmpty())
        text += user + (password.isEmpty() ? QString() : ':' + kMasked) + '@';
    text += host;
    if (port >= 0)
        text += ':' + QString::number(port);
    text += '/' + database;
    QStringList shown;
    for (const auto& [key, value] : options)
        shown << key + '=' + (IsSecretOption(key) ? kMasked : value);
    if (!shown.isEmpty())
        text += '?' + shown.join('&');
    return text;
}

QString StoreAddress::MaskSecrets(const QString& text) const
{
    QStringList secrets{password};
    for (const auto& [key, value] : options)
        if (IsSecretOption(key))
            secrets << value;
    QString masked = text;
    for (const QString& secret : secrets) {
        if (secret.isEmpty())
            continue;
        // Only where it stands whole, so a short one does not mark its letters in other words.
        const QRegularExpression whole(QStringLiteral("(?<![^\\s'\"=])%1(?![^\\s'\"])")
                                           .arg(QRegularExpression::escape(secret)));
        masked.replace(whole, kMasked);
    }
    return masked;
}

// NOLINTNEXTLINE(readability-convert-member-functions-to-static): it reads `options`, which the check misses
QString StoreAddress::ServerKey() const
{
    const auto given = [](const QString& part, const char* variable) {
        return part.isEmpty() ? qEnvironmentVariable(variable) : part;
    };
    const auto option = std::find_if(options.begin(), options.end(), [](const auto& o) { return o.first == "service"; });
    const QString service = option != options.end() ? option->second : qEnvironmentVariable("PGSERVICE");
    const QString user = given(given(this->user, "PGUSER"), "USER");
    QString database = given(this->database, "PGDATABASE");
    if (database.isEmpty())
        database = user;
    const QString host = given(this->host, "PGHOST").toLower();
    if (host.isEmpty() && !service.isEmpty())
        return QStringLiteral("service %1/%2").arg(service, database);
    const bool local = host.isEmpty() || host.startsWith('/') || host == "localhost" || host == "127.0.0.1" || host == "::1";
    const int environmentPort = qEnvironmentVariableIntValue("PGPORT");
    const int effectivePort = port > 0 ? port : environmentPort > 0 ? environmentPort : 5432;
    return QStringLiteral("%1:%2/%3").arg(local ? QStringLiteral("local") : host).arg(effectivePort).arg(database);
}

QStringList StoreAddress::ConninfoOptions() const
{
    QStringList settings;
    for (const auto& [key, value] : options)
        settings << key + '=' + ConninfoQuoted(value);
    return settings;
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
    if (folder.isEmpty())
        throw StoreError(StoreErrorKind::Failed, QStringLiteral("This system names no data folder for the program"));
    CreatePrivateFolder(folder);
    return QDir(folder).filePath(QStringLiteral("cells.db"));
}

bool BlankArgumentPasswords(int argc, char** argv)
{
    const std::string_view option = "--db";
    bool blanked = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--")
            break;
        char* address = nullptr;
        if (argument == option && i + 1 < argc)
            address = argv[++i];
        else if (argument.starts_with(option) && argument.substr(option.size()).starts_with('='))
            address = argv[i] + option.size() + 1;
        if (address == nullptr)
            continue;
        const auto [offset, length] = PasswordSpan(address);
        std::fill_n(address + offset, length, '*');
        blanked = blanked || length > 0;
    }
    return blanked;
}

} // namespace voltaryn::store
