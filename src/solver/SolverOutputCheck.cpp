#include "solver/SolverOutputCheck.h"

#include "common/text/Masks.h"
#include "solver/SolverResults.h"

#include <algorithm>
#include <cmath>

namespace {

enum class Verdict { Shown, NotFound, Incomplete };

using SolverResults::begins;
using SolverResults::endsRecords;

Verdict check(const QString &path) {
    const QString text = SolverResults::readFileText(path);
    SolverResults::LineReader lines(text);
    for (int n = 1; n <= 9; ++n)
        lines.take();
    const QStringView countLine = lines.take();
    const double N = SolverResults::number(SolverResults::beforeComment(countLine));
    const long K = std::max(1L, long(std::ceil(Masks::roundHalfEven(N) / 50.0)));

    // The results part follows the Reactions block's " End": a marker line before it is no results.
    const long endLine = SolverResults::inputPart(text).endLine;
    if (endLine == 0)
        return Verdict::NotFound;
    while (lines.lineNumber() < endLine)
        lines.take();
    // The results part begins at the first line that is not blank: any other line there (the
    // solver's ERROR part, stray text) means there is none.
    QStringView line;
    do {
        if (!lines.next(line))
            return Verdict::NotFound;
    } while (line.trimmed().isEmpty());
    if (!begins(line, QLatin1StringView("!$RESULTS")))
        return Verdict::NotFound;
    // The header record is its K lines, whatever they hold: its labels are species' names, and a
    // name may begin with ERROR.
    for (long k = 0; k < K; ++k)
        lines.take();
    long count = 0;
    while (lines.next(line)) {
        if (endsRecords(line))
            break;
        if (!line.trimmed().isEmpty())
            ++count;
    }
    return Masks::roundHalfEven(double(count) / double(K)) < 4 ? Verdict::Incomplete : Verdict::Shown;
}

} // namespace

void SOL_Module::CheckSolverOutput(const QString &path, bool &failed, QString &message) {
    failed = false;
    message.clear();
    QString reason;
    try {
        switch (check(path)) {
        case Verdict::Shown:
            return;
        case Verdict::NotFound:
            reason = QStringLiteral("output information not found.");
            break;
        case Verdict::Incomplete:
            reason = QStringLiteral("the output information is incomplete.");
            break;
        }
    } catch (const std::exception &) {
        reason = QStringLiteral("unexpected error.");
    }
    failed = true;
    message = QStringLiteral("In the file '") + path + QStringLiteral("', ") + reason;
}
