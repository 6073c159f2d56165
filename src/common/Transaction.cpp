#include "common/Transaction.h"

#include "common/Connection.h"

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
