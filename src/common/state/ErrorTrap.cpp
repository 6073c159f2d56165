#include "common/state/ErrorTrap.h"

#include "common/state/Globals.h"
#include "common/widgets/StandardDialogs.h"

QuorvelError::QuorvelError(const QString &description) : std::runtime_error(description.toStdString()) {}

QString QuorvelError::description() const { return QString::fromStdString(what()); }

void ErrorTrap::report(const char *code, const std::exception &error) {
    Globals::ErrMsgText = QString::fromUtf8(code) + QString::fromStdString(error.what());
    Module1::ShowWarning(Globals::ErrMsgText);
}
