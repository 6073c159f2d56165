/*
 * Reads thermo records from pasted text, reports what it could not take, and hands the good
 * species to the loader. paste reads the text and stops with a message when no records are found.
 * Otherwise ADDTEXTSPECIES_Cont reads the target database's element slots and parses the records.
 * It sorts each record into stored, omitted or faulty, asks about faults through one
 * PasteQuestion, writes an error file and offers to open it when anything was left out or noted,
 * then inserts the stored species. When the caller carries copied rows, restoreCarried runs during
 * parsing, so that an unchanged record gets back the fields of its copy.
 */
#include "textio/ThermoPaste.h"

#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "common/widgets/MousePointer.h"
#include "common/widgets/Prompt.h"
#include "textio/PasteReport.h"
#include "textio/ThermoTextWriter.h"
#include "thermo/ThermoDatabase.h"

#include <algorithm>

const QString ThermoPaste::QuestionText = QStringLiteral("The species isn't entered. Continue data input?");
const QString ThermoPaste::ReadTitle = QStringLiteral("QUORVEL Paste THERMO");
const QString ThermoPaste::PasteTitle = QStringLiteral("QUORVEL, Paste THERMO");

namespace {

// Error file lines end with CR LF; the summary box uses plain LF.
const QString CrLf = QStringLiteral("\r\n");

// The notes the summary box shows; the file holds them all.
constexpr qsizetype NotesInSummary = 3;

// Used by both the summary and the file, so both word the count alike; a count of 1 takes the
// singular.
QString descriptionsWithErrors(int count) {
    return count == 1
               ? QStringLiteral("The description of 1 species has errors; the species is not entered.")
               : QStringLiteral("The descriptions of %1 species have errors; the species are not entered.")
                     .arg(count);
}

// Only spaces are dropped, so any other trailing character still makes two lines differ in
// restoreCarried's comparison.
QString withoutTrailingBlanks(QString line) {
    while (line.endsWith(QLatin1Char(' ')))
        line.chop(1);
    return line;
}

// Paste Special's codes: 1 upper, -1 lower, any other value leaves the text as it is.
QString inLetterCase(const QString &text, long letterCase) {
    return letterCase == 1 ? text.toUpper() : letterCase == -1 ? text.toLower() : text;
}

// The record read from the text, made the species the program's copy carried for it: only when
// the text's record is the one the writer makes of that species, so that no carried field
// stands in for a text the user changed. The paste's own marks stay; the counts go to the
// slots of their symbols here (a symbol this database lacks leaves the text's reading, unless
// its count is 0); Paste Special's letter case applies to the name and the symbols.
void restoreCarried(ThermoTextReader::Record &record, const QVariantList &carried,
                    const ElementSlots &elementSlots, long letterCase) {
    // Only a four-line record that the reader stored can match the writer's output; faulty and
    // omitted records keep what the reader made.
    if (record.kind != ThermoTextReader::Record::Stored || record.lines.size() != 4)
        return;
    TrmRecord whole;
    std::array<QString, ElementSlots::SlotCount> symbols;
    // A carried row that cannot be read back leaves the record as parsed.
    if (!ThermoTextWriter::readCarried(carried, whole, symbols))
        return;
    // The writer gets the copy's own symbols, so the rebuilt lines name the elements as the copy
    // did, not as this database's slots would.
    ElementSlots written;
    written.ElemSymbols = symbols;
    const QStringList lines =
        ThermoTextWriter::thermoRecord(whole, written, ThermoTextWriter::Mode::Clipboard, false);
    if (lines.size() < 4)
        return;
    // Lines are compared without trailing blanks, so lost padding does not break the match, but
    // any other changed character does, and then nothing is carried.
    for (int k = 0; k < 4; ++k)
        if (withoutTrailingBlanks(lines.at(k)) != withoutTrailingBlanks(record.lines.at(k)))
            return;

    QList<std::pair<QString, double>> counts;
    for (int s = 0; s < ElementSlots::SlotCount; ++s) {
        // Slot 0's count is the field Ch and the others come from elementCount; a slot without a
        // count adds no pair.
        const std::optional<double> count = s == 0 ? whole.Ch : whole.elementCount(s);
        if (count)
            counts.append({inLetterCase(symbols[std::size_t(s)], letterCase), *count});
    }
    TrmRecord species = record.species;
    // placeCounts puts the counts into this database's slots; if it refuses, the record stays as
    // read.
    if (!elementSlots.placeCounts(species, counts))
        return;
    if (whole.Species)
        species.Species = inLetterCase(*whole.Species, letterCase);
    else
        species.Species.reset();
    // The formula and weight are not taken along: they are this database's, from its own
    // element table, which the storing of the paste gives every species.
    for (int k = 1; k <= 15; ++k)
        species.coefficient(k) = whole.coefficient(k);
    species.St = whole.St;
    species.Tmin = whole.Tmin;
    species.Tmax = whole.Tmax;
    species.Tbound = whole.Tbound;
    species.Reference = whole.Reference;
    species.Comment = whole.Comment;
    // The record is written back only after every check has passed, so any early return leaves it
    // untouched.
    record.species = species;
}

} // namespace

// The short form for the message box: error count, omitted count, stop point, then at most three
// notes and a count of the rest; with 5 notes it shows 3 of them and "2 more lines of the text are
// named in the file."
QString ThermoPaste::Report::summaryHead() const {
    QString head;
    if (errorCount > 0)
        head += descriptionsWithErrors(errorCount) + QLatin1Char('\n');
    if (omitted.size() == 1)
        head +=
            QStringLiteral("The 1 species contains elements that are not available in the ELEMENTS table, "
                           "the species was omitted.\n");
    else if (!omitted.isEmpty())
        head +=
            QStringLiteral("The %1 species contain elements that are not available in the ELEMENTS table, "
                           "the species were omitted.\n")
                .arg(omitted.size());
    // stoppedAt stays 0 unless the walk stopped at a faulty record without asking.
    if (stoppedAt > 0)
        head +=
            QStringLiteral("The input was stopped at species %1 of %2.\n").arg(stoppedAt).arg(recordCount);
    for (qsizetype i = 0; i < std::min(notes.size(), NotesInSummary); ++i)
        head += notes.at(i) + QLatin1Char('\n');
    if (notes.size() > NotesInSummary)
        head += QStringLiteral("%1 more lines of the text are named in the file.\n").arg(notes.size() - NotesInSummary);
    return head;
}

QString ThermoPaste::Report::text() const {
    QString text;
    if (errorCount > 0)
        text += descriptionsWithErrors(errorCount) + CrLf + CrLf + faults;
    if (!omitted.isEmpty()) {
        text += (omitted.size() == 1
                     ? QStringLiteral("The 1 species listed below was omitted. The species contains elements ")
                     : QStringLiteral("The %1 species listed below were omitted. The species contain elements ")
                           .arg(omitted.size())) +
                QStringLiteral("that are not available in the ELEMENTS table.") + CrLf;
        for (qsizetype i = 0; i < omitted.size(); ++i) {
            // Each name is cut or padded to 16 characters with two blanks after it, five to a
            // line: a CR LF follows i = 4, 9, 14, that is after the 5th, 10th and 15th names.
            text += omitted.at(i).left(16).leftJustified(16, QLatin1Char(' ')) + QStringLiteral("  ");
            if (i % 5 == 4)
                text += CrLf;
        }
    }
    if (!notes.isEmpty()) {
        // The notes start on a fresh line when the name list ended partway through a row.
        if (!text.isEmpty() && !text.endsWith(CrLf))
            text += CrLf;
        text += QStringLiteral("Lines of the text that were passed over or not read:") + CrLf;
        for (const QString &note : notes)
            text += note + CrLf;
    }
    return text;
}

// The heading, a line holding one space, the report text and a closing CR LF, encoded as UTF-8.
QByteArray ThermoPaste::errorFileBytes(const Report &report, const QDateTime &when) {
    const QString text = PasteReport::heading(QStringLiteral("QUORVEL THERMO   "), when) + CrLf +
                         QStringLiteral(" ") + CrLf + report.text() + CrLf;
    return text.toUtf8();
}

ThermoPaste::Result ThermoPaste::paste(const QString &text, const ThermoPasteLoader::Target &target,
                                       const Options &options) {
    Result result;
    // In quiet mode the reader gets no progress callback.
    const ThermoTextReader::ClipText clip = ThermoTextReader::readText(
        text, options.Quiet, options.Quiet ? nullptr : options.feedback.showProgress);
    result.LargeText = clip.LargeText;
    // With nothing found, the result says so, the message uses the read title, and nothing else
    // runs.
    if (clip.NotFound) {
        result.NotFound = true;
        Prompt::msgBox(ThermoTextReader::NotFoundMessage, Prompt::OKOnly, Prompt::Exclamation, ReadTitle);
        return result;
    }
    ADDTEXTSPECIES_Cont(clip, target, options, result);
    return result;
}

void ThermoPaste::ADDTEXTSPECIES_Cont(const ThermoTextReader::ClipText &clip,
                                      const ThermoPasteLoader::Target &target, const Options &options,
                                      Result &result) {
    // Set first, so that a return before the insert reports no species pasted and no file to open.
    result.PastedCount = 0;
    result.OpenErrorFile = 0;
    ErrorTrap::run("TDB#067. Unexpected error at loading text data. ", [&] {
        // The target database's element table decides which records are omitted and which slots
        // the counts go to.
        const ElementSlots elementSlots = ThermoDatabase(target.thermoPath).readElements().elementSlots;
        ThermoTextReader::Options readOptions;
        readOptions.LetterCase = options.LetterCase;
        readOptions.PasteNameBy16 = Globals::PasteNameBy16;
        readOptions.UseCommonT = options.UseCommonT;
        readOptions.CommonT = options.CommonT;
        // complete is set only when copies came along; the index ties each parsed record to the
        // carried row at the same position, and records past the last carried row stay as read.
        if (!options.carried.isEmpty())
            readOptions.complete = [&](qsizetype index, ThermoTextReader::Record &record) {
                if (index < options.carried.size())
                    restoreCarried(record, options.carried.at(index), elementSlots, options.LetterCase);
            };
        // The pointer is set back to normal before each question; only Yes counts as going on.
        readOptions.ask = [](const QString &question) {
            MousePointer::normal();
            return Prompt::msgBox(question, Prompt::YesNo, Prompt::Question, PasteTitle) == Prompt::Yes;
        };
        const PasteFeedback feedback = options.Quiet ? PasteFeedback() : options.feedback;
        const ThermoTextReader::Result read =
            ThermoTextReader::parse(clip, readOptions, elementSlots, feedback.showProgress);
        // Each of these three statuses ends the paste with its own message, before any report or
        // insert.
        if (read.status == ThermoTextReader::Status::NoLines) {
            Prompt::msgBox(ThermoTextReader::NotFoundMessage, Prompt::OKOnly, Prompt::Exclamation,
                           PasteTitle);
            return;
        }
        if (read.status == ThermoTextReader::Status::Nasa9) {
            Prompt::msgBox(ThermoTextReader::Nasa9Message, Prompt::OKOnly, Prompt::Exclamation, PasteTitle);
            return;
        }
        if (read.status == ThermoTextReader::Status::WrongSize) {
            Prompt::msgBox(ThermoTextReader::WrongSizeMessage, Prompt::OKOnly, Prompt::Exclamation,
                           PasteTitle);
            return;
        }

        Report report;
        report.recordCount = int(read.records.size());
        report.notes = clip.Notes + read.notes;
        std::vector<TrmRecord> stored;
        stored.reserve(read.records.size());
        bool cancelled = false;
        // Kept apart from the reaction paste's remembered answer.
        PasteQuestion question(Globals::ThermoPasteNoAsk, RememberedAnswer, QuestionText, 1);
        for (int g = 0; g < int(read.records.size()); ++g) {
            const ThermoTextReader::Record &record = read.records[g];
            if (record.kind == ThermoTextReader::Record::Stored) {
                stored.push_back(record.species);
                continue;
            }
            if (record.kind == ThermoTextReader::Record::Omitted) {
                report.omitted.append(record.name);
                continue;
            }
            // A faulty record is added to the file's fault text and the error count before the
            // question, so the report covers it whatever the answer is.
            const QString lines = record.reportText();
            report.faults += record.message + lines + CrLf;
            ++report.errorCount;
            bool asked = false;
            const PasteQuestion::Answer answer = question.ask(record.message, lines, asked);
            if (answer != PasteQuestion::Answer::Continue) {
                // A stop with no question shown comes from a remembered answer; its position is
                // kept so the user can be told where the input ended.
                if (!asked)
                    report.stoppedAt = g + 1;
                // A stop other than Cancel still writes the report and stores the species read
                // before the faulty record.
                cancelled = answer == PasteQuestion::Answer::Cancel;
                break;
            }
        }

        // Only a cancelled paste ends without its report; one whose every record failed says so.
        if (cancelled) {
            question.forget();
            // A remembered Cancel must not end the paste without a word.
            if (report.stoppedAt > 0)
                Prompt::msgBox(
                    QStringLiteral("The input was stopped at species %1 of %2; no species were entered.")
                        .arg(report.stoppedAt)
                        .arg(report.recordCount),
                    Prompt::OKOnly, Prompt::Information, PasteTitle);
            return;
        }

        // Any fault, omitted species or note produces the file and the box; the box's default
        // button is the second one.
        if (report.errorCount > 0 || !report.omitted.isEmpty() || !report.notes.isEmpty()) {
            MousePointer::normal();
            // The box says the file holds the messages, so it does before the box shows.
            result.ErrorFilePath = PasteReport::writeErrorFile(errorFileBytes(report, QDateTime::currentDateTime()));
            result.OpenErrorFile = Prompt::msgBox(
                report.summaryHead() + QStringLiteral("The error messages have been written in file\n'") +
                    result.ErrorFilePath + QStringLiteral("'.\nOpen the file?"),
                Prompt::YesNo + Prompt::DefaultButton2, Prompt::Information, PasteTitle);
        }
        // With no stored species the loader is not called and PastedCount stays 0.
        if (stored.empty())
            return;
        // The loader gets the same feedback as the parse, which is empty in quiet mode, along with
        // the read's large-text flag.
        result.PastedCount = ThermoPasteLoader::insert(target, stored, feedback, clip.LargeText);
    });
}
