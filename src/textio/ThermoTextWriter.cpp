/*
 * Writes the Trm rows marked TDB = 1 as NASA thermo text, four 80-column records per species, for
 * the clipboard, and writes given species to export files. thermoRecord lays out one record.
 * exactLine reads that record back through ThermoTextReader under both name readings, and writes
 * after the mark each field whose value the columns do not give back, closed by a Check.
 * readExactLine parses such a line. writeMarked runs thermoRecord and exactLine over the rows;
 * WriteThermoClipboard puts its text, with the carried records, in a file and on the clipboard.
 * exportLines and ExpotrToFile build and write a file with a THERMO heading; species refused for
 * too many elements become messages.
 */
#include "textio/ThermoTextWriter.h"

#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "common/storage/Connection.h"
#include "common/text/ClipboardRecords.h"
#include "common/text/Masks.h"
#include "common/text/ProgramFolder.h"
#include "common/widgets/OutputFiles.h"
#include "common/widgets/Prompt.h"
#include "thermo/ElementSlots.h"
#include "textio/ExactLine.h"
#include "textio/ThermoTextReader.h"
#include "thermo/ThermoDatabase.h"

#include <charconv>

namespace {

// Every line of the clipboard and export text ends with CR LF, the last one too.
const QString CrLf = QStringLiteral("\r\n");
// The mask is 14 characters; with a minus sign the value takes all 15 columns of a coefficient
// field.
const QString CoefficientMask = QStringLiteral("0.00000000E+00");
// More rows than this on the clipboard set Output::Large.
constexpr int ClipboardProgressLimit = 500;

// Slot 0 is the charge (Ch), written with the symbol E; an empty optional means the slot holds no
// number.
std::optional<double> slotCount(const TrmRecord &species, int slot) {
    return slot == 0 ? species.Ch : species.elementCount(slot);
}

// The charge counts as a slot, so an ion with 3 elements counts 4; refusal at 5 therefore allows 3
// elements to an ion and 4 to a neutral species.
int nonZeroSlots(const TrmRecord &species) {
    int count = 0;
    for (int s = 0; s < ElementSlots::SlotCount; ++s) {
        const auto value = slotCount(species, s);
        if (value && *value != 0)
            ++count;
    }
    return count;
}

QString coefficientField(const std::optional<double> &value) {
    return Masks::format(value.value_or(0.0), CoefficientMask).rightJustified(15, QLatin1Char(' '));
}

// None and blank both give ""; trimming before cutting keeps leading blanks from using up columns.
QString cut(const std::optional<QString> &text, int length) {
    return text.value_or(QString()).trimmed().left(length);
}

QString elementField(const QString &symbol, double count) {
    return symbol.left(2).leftJustified(2, QLatin1Char(' ')) +
           Masks::numberText(count).rightJustified(3, QLatin1Char(' '));
}

// Every digit of a double, in its shortest form that reads back as the same double.
QString exactNumber(double value) {
    // On an error of to_chars, 17 significant digits in 'g' form also read back as the same
    // double.
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? QString::fromLatin1(buffer, end - buffer) : QString::number(value, 'g', 17);
}

// A text in double quotes; a quote, a backslash and the control characters (a line break among
// them) are escaped, so that the value stays on its one "!" line.
QString quotedValue(const QString &text) {
    QString q = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            q += QLatin1Char('\\') + QString(c);
        else if (c == QLatin1Char('\n'))
            q += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r'))
            q += QStringLiteral("\\r");
        else if (c == QLatin1Char('\t'))
            q += QStringLiteral("\\t");
        else if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            q += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            q += c;
    }
    return q + QLatin1Char('"');
}

// "-" stands for a field with no value; readExactLine reads it back as an empty QVariant.
QString numberValue(const std::optional<double> &value) {
    return value ? exactNumber(*value) : QStringLiteral("-");
}

QString textValue(const std::optional<QString> &value) {
    return value ? quotedValue(*value) : QStringLiteral("-");
}

// Texts as the user sees them: blanks around them and an empty text against none are alike.
bool sameShownText(const std::optional<QString> &a, const std::optional<QString> &b) {
    return a.value_or(QString()).trimmed() == b.value_or(QString()).trimmed();
}

// The element counts of a species in slot order, each symbol and count ("E -1 O 1 H 1").
QString elementsValue(const TrmRecord &species, const ElementSlots &elementSlots) {
    // Slots without a number are left out and zeros are kept, so the value tells which slots were
    // set.
    QStringList parts;
    for (int s = 0; s < ElementSlots::SlotCount; ++s)
        if (const auto count = slotCount(species, s))
            parts << (s == 0 ? QStringLiteral("E") : elementSlots.ElemSymbols[std::size_t(s)]) << exactNumber(*count);
    return quotedValue(parts.join(QLatin1Char(' ')));
}

// One message box per refused species, in row order.
void showRefusals(const QStringList &refusals) {
    for (const QString &message : refusals)
        Prompt::msgBox(message, Prompt::OKOnly, Prompt::Exclamation, Prompt::Title);
}

} // namespace

// ClipboardKind is the kind the clipboard records carry beside the text; every exact line begins
// with ExactMark.
const QString ThermoTextWriter::ClipboardKind = QStringLiteral("thermo");
const QString ThermoTextWriter::ExactMark = ExactLine::Mark;

// Empty when the record cannot be written, when either reading gives other than one stored record,
// or when the text alone gives back every field. Only the first four lines enter the Check, not
// the comment line.
QString ThermoTextWriter::exactLine(const TrmRecord &species, const ElementSlots &elementSlots, Mode mode,
                                    bool comments) {
    const QStringList lines = thermoRecord(species, elementSlots, mode, comments);
    if (lines.isEmpty())
        return QString();
    // The record as the paste reads it, under both readings of the name.
    const ThermoTextReader::ClipText clip = ThermoTextReader::readText(lines.join(QLatin1Char('\n')), true);
    std::vector<TrmRecord> read;
    // by16 reads the name from columns 1-16; false reads the first word of columns 1-18. A name
    // with a blank in it, such as "AB CD", reads back as "AB" under the second reading, so the
    // line must carry it.
    for (const bool by16 : {true, false}) {
        ThermoTextReader::Options options;
        options.PasteNameBy16 = by16;
        const ThermoTextReader::Result result = ThermoTextReader::parse(clip, options, elementSlots);
        // A record the reader does not store under both readings gets no exact line.
        if (result.records.size() != 1 || result.records.front().kind != ThermoTextReader::Record::Stored)
            return QString();
        read.push_back(result.records.front().species);
    }
    // The name always: the line belongs to the record it names and to no other.
    QStringList fields{QStringLiteral("Species=") + textValue(species.Species)};
    // Texts and element counts are compared under both readings, so the line carries them when
    // either reading loses them; blanks around a text do not count (sameShownText).
    bool name = false, reference = false, comment = false, phase = false, elements = false;
    for (const TrmRecord &r : read) {
        name = name || r.Species != species.Species;
        reference = reference || !sameShownText(r.Reference, species.Reference);
        comment = comment || !sameShownText(r.Comment, species.Comment);
        phase = phase || r.St != species.St;
        for (int s = 0; s < ElementSlots::SlotCount; ++s)
            elements = elements || slotCount(r, s) != slotCount(species, s);
    }
    if (reference)
        fields << QStringLiteral("Reference=") + textValue(species.Reference);
    if (comment)
        fields << QStringLiteral("Comment=") + textValue(species.Comment);
    if (phase)
        fields << QStringLiteral("St=") + textValue(species.St);
    if (elements)
        fields << QStringLiteral("Elements=") + elementsValue(species, elementSlots);
    // Temperatures and coefficients are compared against the first (16-column) reading only. A
    // coefficient with more digits than the mask's eight decimals reads back as another double, so
    // its field is carried with all its digits.
    const TrmRecord &r = read.front();
    if (r.Tmin != species.Tmin)
        fields << QStringLiteral("Tmin=") + numberValue(species.Tmin);
    if (r.Tmax != species.Tmax)
        fields << QStringLiteral("Tmax=") + numberValue(species.Tmax);
    if (r.Tbound != species.Tbound)
        fields << QStringLiteral("Tbound=") + numberValue(species.Tbound);
    for (int k = 1; k <= 15; ++k)
        if (r.coefficient(k) != species.coefficient(k))
            fields << QStringLiteral("A%1=").arg(k) + numberValue(species.coefficient(k));
    // The name field alone, read back alike both ways: the text gives the whole record and no line
    // is needed.
    if (fields.size() == 1 && !name)
        return QString();
    const QString line = ExactMark + QLatin1Char(' ') + fields.join(QLatin1Char(' '));
    // The Check joins a hash of the record's four lines with a hash of the line written so far, so
    // it must be added last; any field added after it would not be covered.
    return line + QStringLiteral(" Check=") +
           quotedValue(ExactLine::check(ExactLine::hashOfLines(lines.mid(0, 4)), ExactLine::hashOfText(line)));
}

// On false, fields may still hold the pairs read before the fault; callers must test the result.
bool ThermoTextWriter::readExactLine(const QString &line, QList<std::pair<QString, QVariant>> &fields) {
    fields.clear();
    if (!line.startsWith(ExactMark))
        return false;
    qsizetype i = ExactMark.size();
    const qsizetype n = line.size();
    // The mark must be followed by a blank or end the line, so a longer word that begins with the
    // mark is no exact line.
    if (i < n && line.at(i) != QLatin1Char(' '))
        return false;
    while (true) {
        while (i < n && line.at(i) == QLatin1Char(' '))
            ++i;
        // At the end of the line the result is true only when at least one field was read; the
        // bare mark fails.
        if (i >= n)
            return !fields.isEmpty();
        const qsizetype keyStart = i;
        // Keys are ASCII letters and digits only, followed at once by '=': "A 1=" and "Tmin ="
        // fail.
        while (i < n && line.at(i).isLetterOrNumber() && line.at(i).unicode() < 0x80)
            ++i;
        if (i == keyStart || i >= n || line.at(i) != QLatin1Char('='))
            return false;
        const QString key = line.mid(keyStart, i - keyStart);
        ++i;
        if (i >= n)
            return false;
        QVariant value;
        // A quoted value runs to the first unescaped quote; an unknown escape or an unclosed quote
        // fails the line.
        if (line.at(i) == QLatin1Char('"')) {
            QString text;
            bool closed = false;
            for (++i; i < n; ++i) {
                const QChar c = line.at(i);
                if (c == QLatin1Char('"')) {
                    closed = true;
                    ++i;
                    break;
                }
                if (c != QLatin1Char('\\')) {
                    text += c;
                    continue;
                }
                // A backslash as the last character fails.
                if (++i >= n)
                    return false;
                const QChar e = line.at(i);
                if (e == QLatin1Char('n'))
                    text += QLatin1Char('\n');
                else if (e == QLatin1Char('r'))
                    text += QLatin1Char('\r');
                else if (e == QLatin1Char('t'))
                    text += QLatin1Char('\t');
                else if (e == QLatin1Char('u')) {
                    bool ok = false;
                    const uint code = line.mid(i + 1, 4).toUInt(&ok, 16);
                    if (!ok || i + 4 >= n)
                        return false;
                    text += QChar(char16_t(code));
                    i += 4;
                } else if (e == QLatin1Char('"') || e == QLatin1Char('\\'))
                    text += e;
                else
                    return false;
            }
            if (!closed)
                return false;
            value = text;
        } else {
            const qsizetype start = i;
            while (i < n && line.at(i) != QLatin1Char(' '))
                ++i;
            const QString word = line.mid(start, i - start);
            if (word != QLatin1String("-")) {
                double number = 0;
                const QByteArray latin = word.toLatin1();
                const auto [end, error] = std::from_chars(latin.constData(), latin.constData() + latin.size(), number);
                if (error != std::errc() || end != latin.constData() + latin.size())
                    return false;
                value = number;
            }
        }
        // A quoted value must be followed by a blank or the end: Species="A"B fails.
        if (i < n && line.at(i) != QLatin1Char(' '))
            return false;
        fields.append({key, value});
    }
}

// The keys in line order; an empty list when the line is not of the form.
QStringList ThermoTextWriter::exactFields(const QString &line) {
    QList<std::pair<QString, QVariant>> fields;
    QStringList names;
    if (readExactLine(line, fields))
        for (const auto &field : fields)
            names << field.first;
    return names;
}

// TrmRecord's values, then the symbol of every slot, so readCarried can rebuild the record with
// the symbols of the database it came from.
QVariantList ThermoTextWriter::carriedRecord(const TrmRecord &species, const ElementSlots &elementSlots) {
    QVariantList values = species.toValues();
    for (const QString &symbol : elementSlots.ElemSymbols)
        values.append(symbol);
    return values;
}

bool ThermoTextWriter::readCarried(const QVariantList &values, TrmRecord &species,
                                   std::array<QString, 11> &symbols) {
    // Any other count fails without touching species or symbols.
    if (values.size() != TrmRecord::FieldCount + ElementSlots::SlotCount)
        return false;
    species = TrmRecord::fromValues(values.mid(0, TrmRecord::FieldCount));
    for (int s = 0; s < ElementSlots::SlotCount; ++s)
        symbols[std::size_t(s)] = values.at(TrmRecord::FieldCount + s).toString();
    return true;
}

// An ion (charge set and not zero) gets the 3-element message, any other species the 4-element
// one; no name gives ''.
QString ThermoTextWriter::tooManyElementsMessage(const TrmRecord &species) {
    const QString name = species.Species.value_or(QString()).trimmed();
    if (species.Ch && *species.Ch != 0)
        return QStringLiteral("The NASA format allows an ion to be composed of ") +
               QStringLiteral("3 elements. The substance '") + name +
               QStringLiteral(
                   "' contains more than 3 elements. The text thermodynamic data for this species are "
                   "not created.");
    return QStringLiteral("The NASA format allows a neutral species to be composed of ") +
           QStringLiteral("4 elements. The substance '") + name +
           QStringLiteral(
               "' contains more than 4 elements. The text thermodynamic data for this species are not "
               "created.");
}

QStringList ThermoTextWriter::thermoRecord(const TrmRecord &species, const ElementSlots &elementSlots,
                                           Mode mode, bool comments, QString *refusal) {
    if (nonZeroSlots(species) >= 5) {
        if (refusal)
            *refusal = tooManyElementsMessage(species);
        return {};
    }
    // Every slot holding a number gets a field; zeros are dropped only when they would not fit.
    std::vector<std::pair<int, double>> fields;
    for (int s = 0; s < ElementSlots::SlotCount; ++s)
        if (const auto value = slotCount(species, s))
            fields.emplace_back(s, *value);
    // At most 4 slots are non-zero, so dropping every zero leaves at most 4. C 1, H 4, O 0 keeps
    // all three, the zero written "O   0".
    if (fields.size() > 4)
        std::erase_if(fields, [](const auto &field) { return field.second == 0; });
    QString elements;
    for (const auto &[slot, count] : fields)
        elements += elementField(elementSlots.ElemSymbols[slot], count);
    // Empty fields are "    0", so the elements always take 20 columns.
    for (std::size_t k = fields.size(); k < 4; ++k)
        elements += QStringLiteral("    0");

    // A temperature not set, or 0 or below, is written "0.0", right-justified in its width.
    auto temperature = [](const std::optional<double> &t, const QString &mask, int width) {
        const QString text = t && *t > 0 ? Masks::format(*t, mask) : QStringLiteral("0.0");
        return text.rightJustified(width, QLatin1Char(' '));
    };
    QStringList lines;
    lines.append(cut(species.Species, 16).leftJustified(18, QLatin1Char(' ')) +
                 cut(species.Reference, 6).leftJustified(6, QLatin1Char(' ')) + elements +
                 cut(species.St, 1).leftJustified(1, QLatin1Char(' ')) +
                 temperature(species.Tmin, QStringLiteral("0.00"), 10) +
                 temperature(species.Tmax, QStringLiteral("0.00"), 10) +
                 temperature(species.Tbound, QStringLiteral("0.0"), 8) + QStringLiteral("      1"));
    for (int line = 0; line < 3; ++line) {
        QString text;
        for (int m = 1; m <= 5; ++m) {
            const int k = 5 * line + m;
            if (k == 15 && mode == Mode::Document)
                text += QString(15, QLatin1Char(' '));
            else
                text += coefficientField(species.coefficient(k));
        }
        lines.append(text + QStringLiteral("    ") + QString::number(line + 2));
    }
    // A line break typed in the comment would end the "!" line and put the rest in the records.
    QString comment = species.Comment.value_or(QString());
    for (QChar &c : comment)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    comment = comment.trimmed();
    // The "!" line follows the four record lines, so a record may have five lines; the Check and
    // the cut of lines use the first four.
    if (comments && !comment.isEmpty())
        lines.append(QStringLiteral("! ") + comment);
    return lines;
}

// An empty Output when the database has no element rows or no TDB = 1 rows.
ThermoTextWriter::Output ThermoTextWriter::writeMarked(const QString &thermoPath, Mode mode, bool comments,
                                                       bool exact) {
    Output out;
    const ThermoDatabase database(thermoPath);
    const ThermoDatabase::ElementTable elements = database.readElements();
    if (elements.rows.isEmpty())
        return out;
    // The clipboard keeps the Num order; document text goes by name.
    const auto rows = database.loadRows(
        mode == Mode::Clipboard ? QStringLiteral("SELECT * FROM [Trm] WHERE TDB = 1 ORDER BY Num;")
                                : QStringLiteral("SELECT * FROM [Trm] WHERE TDB = 1 ORDER BY Species;"));
    if (rows.empty())
        return out;
    out.Large = mode == Mode::Clipboard && int(rows.size()) > ClipboardProgressLimit;
    QString text;
    // About four lines of 80 columns plus CR LF per row, with some room for exact lines.
    text.reserve(qsizetype(rows.size()) * 340);
    for (const auto &row : rows) {
        const TrmRecord &species = row.record;
        // useCounts adds the non-zero counts of each slot, cut to whole numbers by long, for every
        // row, refused rows too.
        for (int s = 0; s < ElementSlots::SlotCount; ++s) {
            const auto value = slotCount(species, s);
            if (value && *value != 0)
                out.useCounts[s] += long(*value);
        }
        QString refusal;
        const QStringList lines = thermoRecord(species, elements.elementSlots, mode, comments, &refusal);
        // A refused row writes nothing; its message and rowid go to the two lists at matching
        // places.
        if (lines.isEmpty()) {
            out.refusals.append(refusal);
            out.refusedRows.append(row.rowid);
            continue;
        }
        out.speciesList += QStringLiteral("  ") + species.Species.value_or(QString()).trimmed();
        // carried gets one entry per written record in text order, so its index is the record's
        // place among the records of the text, the index Options::complete is given on a paste.
        if (mode == Mode::Clipboard)
            out.carried.append(carriedRecord(species, elements.elementSlots));
        // The exact line, cut by ExactLine::wrap, goes before its record's lines; a record its
        // text gives back whole gets none.
        if (exact)
            if (const QString line = exactLine(species, elements.elementSlots, mode, comments); !line.isEmpty())
                for (const QString &piece : ExactLine::wrap(line))
                    text += piece + CrLf;
        for (const QString &line : lines)
            text += line + CrLf;
        ++out.written;
    }
    out.text = text;
    return out;
}

// Large and refusedRows are set even when no text is made.
bool ThermoTextWriter::WriteThermoClipboard(const QString &thermoPath, bool &Large,
                                            QList<qint64> *refusedRows) {
    Large = false;
    if (refusedRows)
        refusedRows->clear();
    return ErrorTrap::run("Mod4#005. ", [&] {
        // The text travels through other programs too (an editor, a mail): it carries its exact
        // lines, as the carried records do not leave the program.
        const Output out = writeMarked(thermoPath, Mode::Clipboard, Globals::ThermoTextComments, true);
        Large = out.Large;
        if (refusedRows)
            *refusedRows = out.refusedRows;
        showRefusals(out.refusals);
        // With nothing written and nothing refused, file and clipboard stay as they were; when
        // every row was refused, an empty text still replaces both.
        if (out.written == 0 && out.refusals.isEmpty())
            return;
        // The file is written before the clipboard: a failed write throws and leaves the lambda
        // before ClipboardRecords::put.
        const QString path = ProgramFolder::path() + QStringLiteral("/AssistFiles/QVRM01.TMP");
        if (const QString reason = OutputFiles::replaceWhole(path, out.text.toUtf8()); !reason.isEmpty())
            throw QuorvelError(QStringLiteral("The file '%1' cannot be written: %2.").arg(path, reason));
        ClipboardRecords::put(out.text, ClipboardKind, out.carried);
    });
}

// Species over the element limit go to refusals and are skipped; each long flag turns its part on
// only at 1.
QStringList ThermoTextWriter::exportLines(const std::vector<TrmRecord> &species,
                                          const ElementSlots &elementSlots, bool FormulaMode,
                                          long WithCoefficients, long WithRecordNumbers, long WithTbound,
                                          const QString &title1, const QString &title2,
                                          QStringList &refusals) {
    QStringList collected;
    for (const TrmRecord &s : species) {
        QString composition;
        // One blank and the formula, cut at 20 columns; here no element limit is checked.
        if (FormulaMode) {
            composition = (QStringLiteral(" ") + s.MolFormula.value_or(QString()))
                              .leftJustified(20, QLatin1Char(' '), true);
        } else {
            // Unlike thermoRecord, only non-zero slots are written and no "    0" fields pad them;
            // C 1, H 4 gives "C   1H   4" and ten blanks.
            if (nonZeroSlots(s) > 4) {
                refusals.append(tooManyElementsMessage(s));
                continue;
            }
            for (int slot = 0; slot < ElementSlots::SlotCount; ++slot) {
                const auto value = slotCount(s, slot);
                if (value && *value != 0)
                    composition += elementField(
                        slot == 0 ? QStringLiteral("E") : elementSlots.ElemSymbols[slot], *value);
            }
            composition = composition.leftJustified(20, QLatin1Char(' '));
        }
        // A species without a phase is written as G.
        QString phase = cut(s.St, 1);
        if (phase.isEmpty())
            phase = QStringLiteral("G");
        // Unlike thermoRecord, the reference is right-justified and the temperatures have three
        // decimals.
        QString line1 =
            cut(s.Species, 16).leftJustified(18, QLatin1Char(' ')) +
            cut(s.Reference, 6).rightJustified(6, QLatin1Char(' ')) + composition + phase +
            Masks::format(s.Tmin.value_or(0.0), QStringLiteral("0.000"))
                .rightJustified(10, QLatin1Char(' ')) +
            Masks::format(s.Tmax.value_or(0.0), QStringLiteral("0.000")).rightJustified(10, QLatin1Char(' '));
        if (WithTbound == 1)
            line1 += Masks::format(s.Tbound.value_or(0.0), QStringLiteral("0.0"))
                         .rightJustified(8, QLatin1Char(' '));
        // Record number 1 lands in column 80 only when Tbound is written (73 + 7 columns); without
        // it, in column 72.
        if (WithRecordNumbers == 1)
            line1 += QStringLiteral("1").rightJustified(7, QLatin1Char(' '));
        collected.append(line1);
        // Coefficient lines always hold all 15 coefficients; their number, right-justified in 5
        // after column 75, stands in column 80.
        if (WithCoefficients == 1) {
            for (int line = 0; line < 3; ++line) {
                QString text;
                for (int m = 1; m <= 5; ++m)
                    text += coefficientField(s.coefficient(5 * line + m));
                if (WithRecordNumbers == 1)
                    text += QString::number(line + 2).rightJustified(5, QLatin1Char(' '));
                collected.append(text);
            }
        }
    }
    QStringList lines;
    // Each non-blank title becomes a "!" line before the heading; blank ones are dropped.
    for (const QString &title : {title1, title2})
        if (!title.trimmed().isEmpty())
            lines.append(QStringLiteral("!") + title);
    lines.append(QStringLiteral("THERMO"));
    qsizetype written = 0;
    for (const QString &line : collected)
        if (!line.isEmpty()) {
            lines.append(line);
            ++written;
        }
    lines.append(QStringLiteral("END"));
    // With coefficients each species has four lines, so written / 4 counts species: 12 lines give
    // 3.
    lines.append(QStringLiteral("!Species Count= ") +
                 QString::number(WithCoefficients == 1 ? written / 4 : written));
    return lines;
}

void ThermoTextWriter::ExpotrToFile(const QString &thermoPath, const std::vector<TrmRecord> &species,
                                    const QString &FileName, bool FormulaMode, long WithCoefficients,
                                    long WithRecordNumbers, long WithTbound, const QString &title1,
                                    const QString &title2) {
    // An empty list writes no file.
    if (species.empty())
        return;
    ErrorTrap::run("TDB#088. ", [&] {
        const ElementSlots elementSlots = ThermoDatabase(thermoPath).readElements().elementSlots;
        QStringList refusals;
        const QStringList lines = exportLines(species, elementSlots, FormulaMode, WithCoefficients,
                                              WithRecordNumbers, WithTbound, title1, title2, refusals);
        if (const QString reason = OutputFiles::replaceWhole(FileName, (lines.join(CrLf) + CrLf).toUtf8());
            !reason.isEmpty())
            throw QuorvelError(QStringLiteral("The file '%1' cannot be written: %2.").arg(FileName, reason));
        // Refusals are shown only after the file was written whole; a failed write throws before
        // them.
        showRefusals(refusals);
    });
}
