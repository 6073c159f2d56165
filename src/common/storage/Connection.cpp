#include "common/storage/Connection.h"

#include "common/storage/DatabaseSession.h"
#include "common/state/ErrorTrap.h"
#include "common/storage/JetSql.h"

Connection::Connection(const QString &path) : session(std::make_shared<DatabaseSession>(path)) {}

Connection::~Connection() { close(); }

QString Connection::path() const { return session->path(); }
bool Connection::isOpen() const { return session->isOpen(); }
void Connection::close() { session->close(); }

bool Connection::hasTable(const QString &name) const { return session->hasTable(name); }

QStringList Connection::columns(const QString &table) const { return session->tableColumns(table); }

int Connection::execute(const QString &jetSql, const QVariantList &params) {
    return session->execute(JetSql::toSqlite(jetSql), params);
}

Recordset Connection::query(const QString &jetSql, const QVariantList &params) {
    return Recordset(session, jetSql, params);
}

std::unique_ptr<SqliteStatement> Connection::prepare(const QString &jetSql) {
    return session->prepare(JetSql::toSqlite(jetSql));
}

void Connection::beginTransaction() { session->begin(); }
void Connection::commitTransaction() { session->commit(); }
void Connection::rollbackTransaction() { session->rollback(); }
