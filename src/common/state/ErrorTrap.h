#pragma once
// Run-time errors are exceptions; a procedure that traps catches them at its boundary,
// composes ErrMsgText from its code and the description and shows the common warning box.

#include <QString>
#include <stdexcept>

// The exception of every database, file and format failure of the program. what() is the
// description that follows a procedure's code in the warning box.
class QuorvelError : public std::runtime_error {
public:
    explicit QuorvelError(const QString &description);
    QString description() const;
};

namespace ErrorTrap {

// Composes Globals::ErrMsgText = code + description and shows it with Module1::ShowWarning.
void report(const char *code, const std::exception &error);

// Runs body; any exception is reported under code. Returns false when it was trapped.
template <class Body> bool run(const char *code, Body &&body) {
    try {
        body();
        return true;
    } catch (const std::exception &e) {
        report(code, e);
        return false;
    } catch (...) {
        report(code, std::runtime_error("Unknown error"));
        return false;
    }
}

// Runs body and ignores any exception (procedures that skip errors statement by statement
// wrap each statement in this).
template <class Body> void skip(Body &&body) {
    try {
        body();
    } catch (...) {
    }
}

} // namespace ErrorTrap
