/*
 * Pastes reaction text into the Reactions table and reports the outcome. paste reads the text with
 * ReactionTextReader and refuses it with a message unless its status is Read. Otherwise load
 * parses the text into blocks and turns each error-free block into a row passed through the
 * target's validate. It asks after each faulty block whether to go on, writes the error file and
 * prompts about it, and hands the rows to PasteRewrite inside one transaction. paste catches any
 * exception from load, reports it and returns a Result with no rows counted.
 */
#include "textio/ReactionPaste.h"

#include "common/storage/Connection.h"
#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "common/widgets/MousePointer.h"
#include "common/widgets/Prompt.h"
#include "common/storage/Recordset.h"
#include "common/storage/Transaction.h"
#include "textio/PasteReport.h"

const QString ReactionPaste::Title = QStringLiteral("QUORVEL, Paste Reactions");
const QString ReactionPaste::QuestionText =
    QStringLiteral("The reaction is not entered. Continue data input?");
// A tail with a leading blank, to follow a select clause; SelT > 0 picks the pasted rows, ordered
// by SelT.
const QString ReactionPaste::PastedSelectStr =
    QStringLiteral(" * FROM [Reactions] WHERE SelT > 0 ORDER BY SelT;");

namespace {

const QString CrLf = QStringLiteral("\r\n");

} // namespace

QString ReactionPaste::Report::summary(const QString &errorFilePath) const {
    // Example: errorCount 3, stoppedAt 5 and blockCount 12 give the note, an empty line, "Errors
    // have been found in 3 reactions. The input was stopped at reaction 5 of 12. ", then the file
    // path and the question.
    QString text = note.isEmpty() ? QString() : note + CrLf + CrLf;
    text += (errorCount == 1 ? QStringLiteral("Errors have been found in 1 reaction. ")
                             : QStringLiteral("Errors have been found in %1 reactions. ").arg(errorCount));
    if (stoppedAt > 0)
        text += QStringLiteral("The input was stopped at reaction %1 of %2. ").arg(stoppedAt).arg(blockCount);
    return text + QStringLiteral("The error messages have been written in file") + CrLf + QLatin1Char('\'') +
           errorFilePath + QStringLiteral("'.") + CrLf + CrLf + QStringLiteral("Open the file?");
}

QByteArray ReactionPaste::errorFileBytes(const Report &report, const QDateTime &when) {
    // The report is written as UTF-8 bytes, whatever the system code page.
    return (PasteReport::heading(QStringLiteral("QUORVEL Reactions   "), when) + CrLf + CrLf + report.errors +
            CrLf)
        .toUtf8();
}

namespace {

using Result = ReactionPaste::Result;

// The reading, the questions, the report and the insertion of a text whose lines were kept.
void load(const ReactionTextReader::ClipText &clip, const ReactionPaste::Target &target,
          const ReactionPaste::Options &options, Result &result) {
    // With Quiet set, the feedback is an empty PasteFeedback, used both for the parse progress and
    // for PasteRewrite below.
    const PasteFeedback feedback = options.Quiet ? PasteFeedback() : options.feedback;
    // Progress is passed to parse only for a large text; otherwise parse gets an empty function.
    const std::vector<ReactionTextReader::Block> blocks = ReactionTextReader::parse(
        clip.lines, options.read, clip.LargeText ? feedback.showProgress : std::function<void(long, long)>());

    ReactionPaste::Report report;
    report.blockCount = int(blocks.size());
    report.note = clip.note();
    std::vector<QVariantList> rows;
    rows.reserve(blocks.size());
    PasteQuestion question(Globals::ReactionPasteNoAsk, ReactionPaste::RememberedAnswer,
                           ReactionPaste::QuestionText, 0);
    // stored marks which blocks became rows, so the report names a partner only when that partner
    // is really in the table. A partner that comes after the block where reading stopped is never
    // stored.
    std::vector<bool> stored(blocks.size(), false);
    std::vector<int> refused;
    for (int b = 0; b < int(blocks.size()); ++b) {
        const ReactionTextReader::Block &block = blocks[std::size_t(b)];
        if (block.error.isEmpty()) {
            QVariantList values = block.reaction.values();
            if (target.validate)
                target.validate(values);
            rows.push_back(std::move(values));
            stored[std::size_t(b)] = true;
            continue;
        }
        const QString lines = block.reportText();
        refused.push_back(b);
        ++report.errorCount;
        bool asked = false;
        // asked is false when a remembered answer was used and no window was shown.
        const PasteQuestion::Answer answer = question.ask(block.error, lines, asked);
        if (answer == PasteQuestion::Answer::Continue)
            continue;
        if (!asked)
            report.stoppedAt = b + 1;
        if (answer == PasteQuestion::Answer::Cancel) {
            MousePointer::normal();
            question.forget();
            // A remembered Cancel must not end the paste without a word.
            if (!asked)
                Prompt::msgBox(QStringLiteral("The input was stopped at reaction %1 of %2; no reactions were "
                                              "entered.")
                                   .arg(report.stoppedAt)
                                   .arg(report.blockCount),
                               Prompt::OKOnly, Prompt::Information, ReactionPaste::Title);
            // Cancel returns before any report, file or insertion, leaving PastedCount 0 and
            // InputOk true.
            return;
        }
        // Any other answer stops the reading, but the rows gathered so far are still entered.
        break;
    }
    // A refused duplicate's partner now stands alone in the table; the report says which.
    for (int b : refused) {
        const ReactionTextReader::Block &block = blocks[std::size_t(b)];
        report.errors += block.error + CrLf;
        if (block.partner >= 0 && stored[std::size_t(block.partner)])
            report.errors +=
                ReactionTextReader::partnerNote(blocks[std::size_t(block.partner)].lines.value(0)) + CrLf;
        report.errors += block.reportText() + CrLf;
    }

    if (report.errorCount > 0) {
        MousePointer::normal();
        // The path is taken before the prompt because the summary names it. The file is written
        // after the answer, whether Yes or No.
        result.ErrorFilePath = PasteReport::errorFilePath();
        const int answer =
            Prompt::msgBox(report.summary(result.ErrorFilePath), Prompt::YesNo + Prompt::DefaultButton2,
                           Prompt::Information, ReactionPaste::Title);
        PasteReport::writeErrorFile(ReactionPaste::errorFileBytes(report, QDateTime::currentDateTime()));
        result.OpenErrorFile = answer;
    }
    if (rows.empty()) {
        MousePointer::normal();
        return;
    }
    // count is taken here because rows is moved into rewrite on the next call.
    const int count = int(rows.size());
    Connection db(target.dbPath);
    // If rewrite throws, commit is never reached and the exception passes to paste's catch, which
    // resets PastedCount.
    Transaction transaction(db);
    PasteRewrite::rewrite(db, QStringLiteral("Reactions"), target, std::move(rows), 1, feedback,
                          clip.LargeText, QStringLiteral("Preparing reactions..."));
    transaction.commit();
    result.PastedCount = count;
    // Without errors there is no summary to carry the word on what was skipped.
    if (report.errorCount == 0 && !report.note.isEmpty()) {
        MousePointer::normal();
        Prompt::msgBox(report.note, Prompt::OKOnly, Prompt::Information, ReactionPaste::Title);
    }
}

} // namespace

ReactionPaste::Result ReactionPaste::paste(const QString &text, const Target &target,
                                           const Options &options) {
    Result result;
    const ReactionTextReader::ClipText clip = ReactionTextReader::readText(text);
    result.LargeText = clip.LargeText;
    if (clip.status != ReactionTextReader::ClipText::Status::Read) {
        MousePointer::normal();
        Prompt::msgBox(clip.message, Prompt::OKOnly, Prompt::Exclamation, Title);
        // Of the refusals, only NotFound leaves InputOk true. LargeText was set above, so the
        // caller sees it in every case.
        result.InputOk = clip.status == ReactionTextReader::ClipText::Status::NotFound;
        return result;
    }
    try {
        load(clip, target, options, result);
    } catch (const std::exception &e) {
        // The paste's own failure is told plainly, not through the common warning box.
        MousePointer::normal();
        // A QuorvelError supplies its own description; any other exception gives its what() text,
        // read in the local 8-bit encoding.
        const auto *error = dynamic_cast<const QuorvelError *>(&e);
        Prompt::msgBox(QStringLiteral("Unexpected error at loading text data. ") +
                           (error ? error->description() : QString::fromLocal8Bit(e.what())),
                       Prompt::OKOnly, Prompt::Critical, Prompt::Title);
        result.InputOk = false;
        result.PastedCount = 0;
    }
    return result;
}
