#include "solver/SolverOutputCheck.h"

#include "common/ErrorTrap.h"
#include "common/LocaleNumbers.h"
#include "common/Masks.h"
#include "solver/SolverResults.h"

#include <algorithm>
#include <cmath>

namespace {

enum class Verdict { Shown, NotFound, Incomplete };

bool begins(QStringView line, QLatin1StringView word) {
    return line.trimmed().startsWith(word, Qt::CaseInsensitive);
}

bool endsRecords(QStringView line) {
    return begins(line, QLatin1StringView("ERROR")) || begins(line, QLatin1StringView("!$END"));
}

Verdict check(const QString &path) {
    const QString text = SolverResults::readFileText(path);
    SolverResults::LineReader lines(text);
    QStringView line;
    const auto take = [&] {
        if (!lines.next(line))
            throw QuorvelError(QStringLiteral("Input past end of file"));
        return line;
    };
    for (int n = 1; n <= 9; ++n)
        take();
    const QStringView countLine = take();
    const std::optional<double> N =
        LocaleNumbers::decimal(SolverResults::beforeComment(countLine).trimmed(), true);
    if (!N)
        throw QuorvelError(QStringLiteral("Type mismatch"));
    const long K = std::max(1L, long(std::ceil(Masks::roundHalfEven(*N) / 50.0)));

    for (;;) {
        if (!lines.next(line))
            return Verdict::NotFound;
        if (begins(line, QLatin1StringView("!$RESULTS")))
            break;
    }
    for (long k = 0; k < K; ++k)
        if (endsRecords(take()))
            return Verdict::NotFound;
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
