#include "textio/PasteReport.h"

#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "common/text/Masks.h"
#include "common/text/ProgramFolder.h"
#include "common/widgets/OutputFiles.h"
#include "common/widgets/StandardDialogs.h"

#include <QLocale>

namespace {

constexpr long AnswerNo = 7;
constexpr long AnswerCancel = 2;
constexpr long NoAnswer = -9999;

} // namespace

PasteQuestion::PasteQuestion(bool &noAsk, long &remembered, QString question, long option)
    : noAsk(noAsk), remembered(remembered), question(std::move(question)), option(option) {}

PasteQuestion::Answer PasteQuestion::ask(const QString &message, const QString &lines, bool &asked) {
    asked = !noAsk;
    if (asked) {
        Module1::ShowMessageForm(message, lines, question, option);
        noAsk = Globals::MsgFormNoShow;
        remembered = Globals::MsgFormAnswer;
    }
    if (remembered == AnswerNo)
        return Answer::Stop;
    if (remembered == AnswerCancel)
        return Answer::Cancel;
    return Answer::Continue;
}

void PasteQuestion::forget() {
    Globals::MsgFormAnswer = NoAnswer;
    remembered = NoAnswer;
}

QString PasteReport::heading(const QString &title, const QDateTime &when) {
    return title + Masks::formatDate(when.date(), QStringLiteral("mmm d yyyy")) + QStringLiteral("  ") +
           QLocale::system().toString(when.time(), QLocale::ShortFormat);
}

QString PasteReport::errorFilePath() { return ProgramFolder::path() + QStringLiteral("/ErrorMsg.txt"); }

QString PasteReport::writeErrorFile(const QByteArray &bytes) {
    const QString path = errorFilePath();
    if (const QString reason = OutputFiles::replaceWhole(path, bytes); !reason.isEmpty())
        throw QuorvelError(QStringLiteral("The file '%1' cannot be written: %2.").arg(path, reason));
    return path;
}
