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
    const QByteArray bytes = SolverResults::readFileBytes(path);
    const QString text = QString::fromUtf8(bytes);
    SolverResults::LineReader lines(text);
    for (int n = 1; n <= 9; ++n)
        lines.take();
    const QStringView countLine = lines.take();
    const double N = SolverResults::number(SolverResults::beforeComment(countLine));
    const long K = std::max(1L, long(std::ceil(Masks::roundHalfEven(N) / 50.0)));

    // The results part is the solver program's part after the Reactions block's " End": a marker
    // line before that " End" is no results, and the user's lines around the part are not counted.
    const SolverResults::ResultsPart part = SolverResults::resultsPart(bytes, path);
    if (part.first == 0)
        return Verdict::NotFound;
    QStringView line;
    while (lines.lineNumber() < part.first)
        line = lines.take();
    // The solver's ERROR part alone (a file it refused) holds no results.
    if (!begins(line, QLatin1StringView("!$RESULTS")))
        return Verdict::NotFound;
    // The header record is its K lines, whatever they hold: its labels are species' names, and a
    // name may begin with ERROR. A note of the user's between its lines is no line of it.
    for (long k = 0; k < K; ++k) {
        lines.take();
        while (SolverResults::isNote(part, lines.lineNumber()))
            lines.take();
    }
    long count = 0;
    while (lines.lineNumber() < part.last && lines.next(line)) {
        if (SolverResults::isNote(part, lines.lineNumber()))
            continue;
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
