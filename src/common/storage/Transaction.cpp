#include "common/storage/Transaction.h"

#include "common/storage/Connection.h"

Transaction::Transaction(Connection &connection) : connection(connection) { connection.beginTransaction(); }

Transaction::~Transaction() {
    if (done)
        return;
    try {
        connection.rollbackTransaction();
    } catch (...) {
        // the connection may be closed already, which rolled the work back
    }
}

void Transaction::commit() {
    if (done)
        return;
    connection.commitTransaction();
    done = true;
}
