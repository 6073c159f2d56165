#pragma once
// Rolls back what was done through the connection since the guard was made, unless commit()
// was called. Guards nest; only the outermost commit stores the work in the file.

class Connection;

class Transaction {
public:
    explicit Transaction(Connection &connection);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();

private:
    Connection &connection;
    bool done = false;
};
