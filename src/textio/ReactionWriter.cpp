#include "textio/ReactionWriter.h"

#include "common/frame/ToolbarAndStatus.h"
#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "common/storage/Connection.h"
#include "common/storage/Recordset.h"
#include "common/text/Masks.h"
#include "common/text/ProgramFolder.h"
#include "common/widgets/OutputFiles.h"
#include "textio/CoefficientFormat.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <cmath>
#include <optional>

namespace {

// Field positions in the stored column order of Reactions.
constexpr int ReactionField = 2;
constexpr int FirstSlotField = 4; // R1..R3, P1..P6
constexpr int FirstProductField = 7;
constexpr int SlotFieldEnd = 13;
constexpr int AField = 13, nField = 15, EField = 16, TypeField = 18;
constexpr int ALField = 19, nLField = 21, ELField = 22;
constexpr int TaField = 24, TeField = 28;
constexpr int FirstThirdBodyField = 29; // S1, E1, S2, E2, ... S10, E10
constexpr int ThirdBodyCount = 10;
constexpr int ReferenceField = 56, CommentField = 57;

const QString CrLf = QStringLiteral("\r\n");
const QString ScientificMask = QStringLiteral("0.00E+00");
const QString WholeMask = QStringLiteral("0");
const QString EfficiencyMask = QStringLiteral("0.##");
constexpr long ClipboardProgressLimit = 500;

QString text(const QVariantList &row, int field) {
    const QVariant value = row.value(field);
    return value.isNull() ? QString() : value.toString();
}

// No value for Null and an empty text; a value that is no number is a run-time fault, as a mask
// cannot format it.
std::optional<double> number(const QVariant &value) {
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    bool ok = false;
    double result = 0;
    if (value.typeId() == QMetaType::QString) {
        if (value.toString().isEmpty())
            return std::nullopt;
        result = Masks::toDouble(value.toString(), &ok);
    } else {
        result = value.toDouble(&ok);
        ok = ok && std::isfinite(result);
    }
    if (!ok)
        throw QuorvelError(QStringLiteral("Type mismatch"));
    return result;
}

// The value in the mask's form when that form reads back as the same number; otherwise the
// shortest text that does (in the mask's notation), so that a copy pastes back the stored numbers
// and a mechanism document carries them whole: "1.927E+13", not "1.93E+13"; ".625", not ".63".
QString exactText(double value, const QString &mask) {
    const QString shown = Masks::format(value, mask).trimmed();
    bool ok = false;
    if (Masks::toDouble(shown, &ok) == value && ok)
        return shown;
    return QString::number(value, mask == ScientificMask ? 'E' : 'f', QLocale::FloatingPointShortest);
}

// Right-aligned in width columns; a longer text keeps one blank before it, so that it never runs
// into the field on its left.
QString aligned(const QString &text, int width) {
    return text.size() >= width ? QLatin1Char(' ') + text : text.rightJustified(width, QLatin1Char(' '));
}

// An empty value leaves its field blank.
QString masked(const QVariantList &row, int field, const QString &mask, int width) {
    const auto value = number(row.value(field));
    return value ? aligned(exactText(*value, mask), width) : QString(width, QLatin1Char(' '));
}

// Temperature exponents and fall-off parameters keep every digit they have, so that a copy pastes
// back the stored value; a value that is no number is reported by FormatCoefficient.
QString coefficient(const QVariantList &row, int field, int width) {
    QVariant value = row.value(field);
    const QString shown = CoefficientFormat::FormatCoefficient(value);
    if (shown.isEmpty())
        return shown.rightJustified(width, QLatin1Char(' '));
    return aligned(CoefficientFormat::exactText(*number(row.value(field))), width);
}

void removeFirst(QString &s, QChar c) {
    const qsizetype at = s.indexOf(c);
    if (at >= 0)
        s.remove(at, 1);
}

QString withoutLeadingBlanks(const QString &s) {
    qsizetype i = 0;
    while (i < s.size() && s[i] == QLatin1Char(' '))
        ++i;
    return s.mid(i);
}

// What the block needs to know of a row; nothing of it is stored.
struct Flags {
    bool thirdBodyM = false; // a slot "M"
    bool fallOffM = false;   // a slot "M$"
    bool fallOff = false;    // a slot ending in "$" (M$ or a specific collider)
    QString keyword;         // "TROE", "SRI" or empty
    bool duplicate = false;
    bool irreversible = false;
    bool explicitReverse = false;

    explicit Flags(const QVariantList &row) {
        for (int f = FirstSlotField; f < SlotFieldEnd; ++f) {
            const QString slot = text(row, f);
            thirdBodyM = thirdBodyM || slot.toUpper() == QLatin1String("M");
            fallOffM = fallOffM || slot.toUpper() == QLatin1String("M$");
            fallOff = fallOff || slot.endsWith(QLatin1Char('$'));
        }
        const QString type = text(row, TypeField);
        const QString upperType = type.toUpper();
        if (fallOff && !type.isEmpty()) {
            if (upperType.contains(QLatin1String("TROE")))
                keyword = QStringLiteral("TROE");
            if (upperType.contains(QLatin1String("SRI")))
                keyword = QStringLiteral("SRI");
        }
        duplicate = ReactionWriter::marksDuplicate(text(row, CommentField));
        irreversible = upperType.contains(QLatin1String("IRREV"));
        // "Irrev" itself holds "REV": an irreversible type carries a reverse rate only when REV
        // follows that word.
        explicitReverse = irreversible
                              ? (type + QLatin1Char(' ')).mid(5).toUpper().contains(QLatin1String("REV"))
                              : upperType.contains(QLatin1String("REV"));
    }
};

// The arrow of a row. The type says irreversible, or the stored text carries the arrow the check
// gave a valid row (" => " for one that runs one way by itself: a photon, unnamed products, a
// species without THERMO data). An invalid row's text holds a bare " = ", which says nothing of
// its direction: its type says reversible, and "<=>" keeps it so when the copy is pasted back.
QString arrowOf(const QVariantList &row, const Flags &flags) {
    if (flags.irreversible)
        return QStringLiteral("=>");
    const QString stored = text(row, ReactionField);
    const qsizetype at = stored.indexOf(QLatin1Char('='));
    if (at >= 0 && at + 1 < stored.size() && stored[at + 1] == QLatin1Char('>') &&
        (at == 0 || stored[at - 1] != QLatin1Char('<')))
        return QStringLiteral("=>");
    return QStringLiteral("<=>");
}

// The stored text with its arrow, whatever form it had, replaced by arrow.
QString withArrow(const QString &stored, const QString &arrow) {
    const qsizetype at = stored.indexOf(QLatin1Char('='));
    if (at < 0)
        return stored;
    const qsizetype start = at > 0 && stored[at - 1] == QLatin1Char('<') ? at - 1 : at;
    const qsizetype end = at + 1 < stored.size() && stored[at + 1] == QLatin1Char('>') ? at + 2 : at + 1;
    return stored.left(start) + arrow + stored.mid(end);
}

// Rows with the same species on their sides, in either direction: the partners a DUPLICATE line
// needs among the reactions written.
QString duplicateKey(const QVariantList &row) {
    QStringList sides[2];
    for (int f = FirstSlotField; f < SlotFieldEnd; ++f) {
        const QString name = text(row, f).trimmed();
        if (!name.isEmpty())
            sides[f < FirstProductField ? 0 : 1].append(name);
    }
    QStringList keys;
    for (QStringList &side : sides) {
        side.sort();
        keys.append(side.join(QLatin1Char('+')));
    }
    keys.sort();
    return keys.join(QLatin1Char('='));
}

QString rateLine(const QString &keyword, const QVariantList &row) {
    return keyword.rightJustified(9, QLatin1Char(' ')) + masked(row, ALField, ScientificMask, 9) +
           coefficient(row, nLField, 10) + masked(row, ELField, WholeMask, 10) + QStringLiteral(" /");
}

} // namespace

ReactionWriter::Layout ReactionWriter::Layout::fromSettings() {
    Layout layout;
    layout.ReacReference = Globals::ChemkinReacReference;
    layout.ReacComments = Globals::ChemkinReacComments;
    layout.NoAngleBrackets = Globals::ChemkinNoAngleBrackets;
    layout.NoBlanks = Globals::ChemkinNoBlanks;
    layout.CoefAtColumn = Globals::ChemkinCoefAtColumn;
    layout.CoefColumn = Globals::ChemkinCoefColumn;
    return layout;
}

bool ReactionWriter::marksDuplicate(const QString &comment) {
    qsizetype start = 0;
    while (start < comment.size() && comment[start].isSpace())
        ++start;
    // The word is its letters: a digit or a mark after it ("Dup1", "DUP.") still leaves the word
    // DUP, while a longer word ("Duplex", "Duplicated") is another word.
    qsizetype end = start;
    while (end < comment.size() && comment[end].isLetter())
        ++end;
    const QString word = comment.mid(start, end - start).toUpper();
    return word == QLatin1String("DUP") || word == QLatin1String("DUPLICATE");
}

QString ReactionWriter::equation(const QVariantList &row, const Layout &layout) {
    const QString stored = text(row, ReactionField);
    if (stored.isEmpty())
        return QString();
    const Flags flags(row);
    QString result;
    if (flags.fallOff) {
        // The stored text shows the collider as a species; CHEMKIN wants it in parentheses.
        auto add = [&](int field) {
            const QString name = text(row, field);
            if (name.isEmpty())
                return;
            if (name.endsWith(QLatin1Char('$')))
                result += QStringLiteral(" (+") + name.chopped(1) + QLatin1Char(')');
            else
                result += QStringLiteral(" + ") + name;
        };
        result = text(row, FirstSlotField);
        for (int f = FirstSlotField + 1; f < FirstProductField; ++f)
            add(f);
        result += QLatin1Char(' ') + arrowOf(row, flags) + QLatin1Char(' ');
        result += text(row, FirstProductField);
        for (int f = FirstProductField + 1; f < SlotFieldEnd; ++f)
            add(f);
    } else {
        result = withArrow(stored, arrowOf(row, flags));
    }
    // Without its ">" an irreversible reaction would read back reversible: it keeps "=>".
    if (layout.NoAngleBrackets == 1 && !flags.irreversible) {
        removeFirst(result, QLatin1Char('>'));
        removeFirst(result, QLatin1Char('<'));
    }
    if (layout.NoBlanks == 1)
        result.remove(QLatin1Char(' '));
    return result;
}

QStringList ReactionWriter::reactionLines(const QVariantList &row, const Layout &layout, Mode mode,
                                          bool duplicateWritten) {
    const Flags flags(row);
    const bool clipboard = mode == Mode::Clipboard;
    QStringList lines;

    const QString eq = equation(row, layout);
    qsizetype width = layout.CoefAtColumn ? qsizetype(layout.CoefColumn) : 0;
    if (eq.size() + 2 > width)
        width = eq.size() + 2;
    QString line = eq.leftJustified(width, QLatin1Char(' ')) + masked(row, AField, ScientificMask, 10) +
                   coefficient(row, nField, 10) + masked(row, EField, WholeMask, 10);
    const QString reference = text(row, ReferenceField).trimmed();
    if ((layout.ReacReference == 1 || clipboard) && !reference.isEmpty())
        line += QStringLiteral(" ! ") + reference;
    lines.append(line);

    if (flags.explicitReverse)
        lines.append(rateLine(QStringLiteral("REV /"), row));
    if (flags.fallOff)
        lines.append(rateLine(QStringLiteral("LOW /"), row));
    if (flags.fallOff && !flags.keyword.isEmpty()) {
        const bool sri = flags.keyword == QLatin1String("SRI");
        QString parameters;
        for (int f = TaField; f < TeField; ++f)
            parameters += coefficient(row, f, 10);
        if (sri && !text(row, TeField).isEmpty())
            parameters += coefficient(row, TeField, 10);
        lines.append(flags.keyword.rightJustified(sri ? 7 : 8, QLatin1Char(' ')) + QStringLiteral(" / ") +
                     withoutLeadingBlanks(parameters) + QStringLiteral(" /"));
    }
    if (flags.thirdBodyM || flags.fallOffM) {
        bool named = false;
        QString bodies = QStringLiteral("    ");
        for (int k = 0; k < ThirdBodyCount; ++k) {
            const QString name = text(row, FirstThirdBodyField + 2 * k).trimmed();
            if (name.isEmpty())
                continue;
            named = true;
            if (const auto efficiency = number(row.value(FirstThirdBodyField + 2 * k + 1)))
                bodies += name + QLatin1Char('/') + exactText(*efficiency, EfficiencyMask) +
                          QStringLiteral("/ ");
        }
        if (named)
            lines.append(bodies);
    }
    // A DUPLICATE line without its partner makes CHEMKIN readers refuse the whole mechanism.
    if (flags.duplicate)
        lines.append(duplicateWritten ? QStringLiteral("    DUPLICATE") : DuplicateLeftOut);
    if (clipboard) {
        // The paste drops the one blank after "!", nothing else.
        const QString comment = text(row, CommentField);
        if (!comment.trimmed().isEmpty())
            lines.append(QStringLiteral("! ") + comment);
    } else if (layout.ReacComments == 1) {
        // As typed, its duplicate word too: the DUPLICATE line stands beside it, not in its place.
        const QString comment = text(row, CommentField).trimmed();
        if (!comment.isEmpty())
            lines.append(QStringLiteral("! ") + comment);
    }
    return lines;
}

QString ReactionWriter::clipText(const QList<QVariantList> &rows, const Layout &layout) {
    QString result;
    for (const QVariantList &row : rows)
        for (const QString &line : reactionLines(row, layout, Mode::Clipboard))
            result += line + CrLf;
    return result;
}

QStringList ReactionWriter::sectionLines(const QList<QVariantList> &rows, const Layout &layout) {
    QStringList lines;
    lines.append(QStringLiteral("! "));
    lines.append(QStringLiteral("!Reactions ") + QString::number(rows.size()) +
                 QStringLiteral(";  A-units ") + QStringLiteral("(mol-cm-sec)") +
                 QStringLiteral("  E-units ") + QStringLiteral("(cal/mol)"));
    lines.append(QStringLiteral("REACTIONS").leftJustified(14, QLatin1Char(' ')) +
                 QStringLiteral("MOLES").leftJustified(14, QLatin1Char(' ')) + QStringLiteral("CAL/MOLE"));
    QStringList keys;
    keys.reserve(rows.size());
    QHash<QString, int> written;
    for (const QVariantList &row : rows)
        ++written[keys.emplace_back(duplicateKey(row))];
    for (qsizetype i = 0; i < rows.size(); ++i)
        lines.append(reactionLines(rows[i], layout, Mode::Document, written.value(keys[i]) > 1));
    lines.append(QStringLiteral("END"));
    return lines;
}

QList<QVariantList> ReactionWriter::readRows(const QString &DBstring, const QString &queryTail) {
    Connection db(DBstring);
    const Recordset rs = db.query(QStringLiteral("SELECT") + queryTail);
    QList<QVariantList> rows;
    rows.reserve(rs.recordCount());
    for (int r = 0; r < rs.recordCount(); ++r) {
        QVariantList values;
        values.reserve(rs.fieldCount());
        for (int f = 0; f < rs.fieldCount(); ++f)
            values.append(rs.valueAt(r, f));
        rows.append(values);
    }
    return rows;
}

bool ReactionWriter::WriteReactionsSection(const QString &target, const QString &DBstring, bool &large) {
    large = false;
    return ErrorTrap::run("Mod4#006. ", [&] {
        const Layout layout = Layout::fromSettings();
        if (target == QLatin1String("ClipBoard")) {
            const long count = Globals::ReacOutCount;
            if (count < 0 || count > Globals::ReacOutRows.size())
                throw QuorvelError(QStringLiteral("Subscript out of range"));
            const QString clip = clipText(Globals::ReacOutRows.mid(0, count), layout);
            const QString path = ProgramFolder::path() + QStringLiteral("/AssistFiles/QVRM01.TMP");
            if (const QString reason = OutputFiles::replaceWhole(path, clip.toUtf8()); !reason.isEmpty())
                throw QuorvelError(QStringLiteral("The file '%1' cannot be written: %2.").arg(path, reason));
            // The text takes the clipboard's place in one step: a copy that failed above has left
            // the user's clipboard as it was.
            QGuiApplication::clipboard()->setText(clip);
            if (count > ClipboardProgressLimit) {
                large = true;
                Module1::ShowStatusArea(0, false, QStringLiteral("Re:"));
            }
            return;
        }
        const QList<QVariantList> rows = readRows(DBstring);
        if (rows.isEmpty())
            return;
        const QStringList lines = sectionLines(rows, layout);
        // The section follows what the document holds already; the file is replaced whole, so a
        // write that stops short leaves the head as it was rather than a cut reaction.
        QByteArray bytes;
        if (QFile head(target); head.exists()) {
            if (!head.open(QIODevice::ReadOnly))
                throw QuorvelError(
                    QStringLiteral("The file '%1' cannot be read: %2.").arg(target, head.errorString()));
            bytes = head.readAll();
        }
        bytes += (lines.join(CrLf) + CrLf).toUtf8();
        if (const QString reason = OutputFiles::replaceWhole(target, bytes); !reason.isEmpty())
            throw QuorvelError(QStringLiteral("The file '%1' cannot be written: %2.").arg(target, reason));
    });
}
