#include "reactions/window/ReactionInput.h"

#include "common/text/Masks.h"
#include "common/storage/TrmRecord.h"
#include "reactions/ReactionValidation.h"
#include "reactions/window/RDB_Module2.h"
#include "textio/CoefficientFormat.h"
#include "thermo/SpeciesValidation.h"

#include <map>

namespace {

// Field ordinals of Reactions.
constexpr int NumField = 0;
constexpr int EnabledField = 1;
constexpr int ReactionField = 2;
constexpr int CompositionField = 3;
constexpr int SlotField = 4; // R1..R3, P1..P6: 4..12
constexpr int AField = 13;
constexpr int nField = 15;
constexpr int EField = 16;
constexpr int TypeField = 18;
constexpr int ALField = 19;
constexpr int nLField = 21;
constexpr int ELField = 22;
constexpr int TaField = 24;    // Ta..Te: 24..28
constexpr int ThirdField = 29; // S1, E1 .. S10, E10: 29..48
constexpr int InfoField = 52;
constexpr int ReferenceField = 56;
constexpr int CommentField = 57;

bool isEmpty(const QVariant &value) {
    return !value.isValid() || value.isNull() || value.toString().isEmpty();
}

QString cellText(const QVariant &value) { return isEmpty(value) ? QString() : value.toString(); }

std::optional<double> number(const QVariant &value) {
    if (isEmpty(value))
        return std::nullopt;
    return TrmRecord::numeric(value);
}

QString masked(const QVariant &value, const QString &mask) {
    if (isEmpty(value))
        return {};
    const std::optional<double> v = number(value);
    return v ? Masks::format(*v, mask) : value.toString();
}

bool endsInDollar(const QString &name) { return name.endsWith(QLatin1Char('$')); }

} // namespace

QString ReactionInput::formText(int form) {
    switch (form) {
    case TroeForm:
        return QStringLiteral("Troe");
    case SriForm:
        return QStringLiteral("SRI");
    default:
        return {};
    }
}

QString ReactionInput::longNameMessage() { return Module1::LongNameMessage; }

ReactionInput::SlotAnalysis ReactionInput::analyseSlots(const std::array<QString, 9> &speciesSlots) {
    SlotAnalysis a;
    for (int i = 0; i < 9; ++i) {
        const QString name = speciesSlots[std::size_t(i)].trimmed();
        if (name.isEmpty())
            continue;
        const QString upper = name.toUpper();
        // A photon is no molecule of the rate.
        if (upper != QLatin1String("HV"))
            (i < 3 ? a.reactants : a.products) += 1;
        if (upper == QLatin1String("M") || upper == QLatin1String("M$"))
            a.thirdBodies = true;
        if (name.contains(QLatin1Char('$')))
            a.fallOff = true;
    }
    if (a.fallOff) {
        // The fall-off collider is a molecule of k-zero only.
        a.lowAUnits = RDB_Module2::AUnitsByOrder(a.reactants);
        a.forwardAUnits = RDB_Module2::AUnitsByOrder(a.reactants - 1);
        a.lowEnergyUnits = true;
    } else {
        a.forwardAUnits = RDB_Module2::AUnitsByOrder(a.reactants);
        a.reverseAUnits = RDB_Module2::AUnitsByOrder(a.products);
    }
    return a;
}

QString ReactionInput::VarOut(const QVariant &value) {
    const std::optional<double> v = number(value);
    return v ? CoefficientFormat::format(*v) : QString();
}

QString ReactionInput::aText(const QVariant &value) { return masked(value, QStringLiteral("0.00E+00")); }

QString ReactionInput::eText(const QVariant &value) { return masked(value, QStringLiteral("0")); }

ReactionInput::RowView ReactionInput::fromRow(const QVariantList &values) {
    RowView view;
    Texts &t = view.texts;
    const QVariant info = values.value(InfoField);
    if (!isEmpty(info)) {
        const std::optional<double> code = number(info);
        view.incomplete = code && *code < 0;
    }
    view.numberCaption = QStringLiteral("No ") + cellText(values.value(NumField));

    bool mDollar = false, m = false, fallOff = false;
    for (int i = 0; i < 9; ++i) {
        t.speciesSlots[std::size_t(i)] = cellText(values.value(SlotField + i));
        const QString &name = t.speciesSlots[std::size_t(i)];
        if (name.isEmpty())
            continue;
        const QString upper = name.toUpper();
        mDollar = mDollar || upper == QLatin1String("M$");
        m = m || upper == QLatin1String("M");
        fallOff = fallOff || endsInDollar(name);
    }
    // The placeholder row of a new reaction ("NEW = NEW 0 0 0") carries no type.
    const auto isNew = [&](int i) {
        return t.speciesSlots[std::size_t(i)].toUpper() == QLatin1String("NEW");
    };
    bool placeholder = false;
    if (isNew(0) || isNew(1) || isNew(2))
        for (int i = 2; i < 9 && !placeholder; ++i)
            placeholder = isNew(i);

    t.A = aText(values.value(AField));
    t.n = VarOut(values.value(nField));
    t.E = eText(values.value(EField));

    const QVariant type = values.value(TypeField);
    if (fallOff) {
        const QString trimmed = cellText(type).trimmed().toUpper();
        if (!trimmed.isEmpty()) {
            if (trimmed.contains(QLatin1String("TROE")))
                t.form = TroeForm;
            if (trimmed.contains(QLatin1String("SRI")))
                t.form = SriForm;
        }
        t.pressure[0] = aText(values.value(ALField));
        t.pressure[1] = VarOut(values.value(nLField));
        t.pressure[2] = eText(values.value(ELField));
        for (int k = 0; k < 5; ++k)
            t.pressure[std::size_t(3 + k)] = VarOut(values.value(TaField + k));
    }
    if (m || mDollar)
        for (int i = 0; i < 10; ++i) {
            t.thirdBodies[std::size_t(i)] = cellText(values.value(ThirdField + 2 * i));
            t.efficiencies[std::size_t(i)] = VarOut(values.value(ThirdField + 2 * i + 1));
        }
    if (!placeholder && !isEmpty(type)) {
        QString rest = type.toString() + QLatin1Char(' ');
        if (rest.toUpper().contains(QLatin1String("IRREV"))) {
            t.irreversible = true;
            rest = rest.mid(5);
        }
        if (rest.toUpper().contains(QLatin1String("REV"))) {
            t.reverse = true;
            t.reverseA = aText(values.value(ALField));
            t.reverseN = VarOut(values.value(nLField));
            t.reverseE = eText(values.value(ELField));
        }
    }
    view.reverseUnits = t.reverse;
    t.reference = cellText(values.value(ReferenceField));
    t.comment = cellText(values.value(CommentField));
    return view;
}

ReactionInput::ReactantFlags ReactionInput::reactantFlags(const std::array<QString, 9> &speciesSlots) {
    ReactantFlags flags;
    for (int i = 0; i < 3; ++i) {
        const QString upper = speciesSlots[std::size_t(i)].toUpper();
        flags.hasM = flags.hasM || upper == QLatin1String("M");
        flags.hasMDollar = flags.hasMDollar || upper == QLatin1String("M$");
        flags.hasDollar = flags.hasDollar || endsInDollar(upper);
    }
    return flags;
}

void ReactionInput::arrangeSlots(std::array<QString, 9> &speciesSlots) {
    for (QString &slot : speciesSlots)
        slot = slot.trimmed();
    // One side: the slots first..last, the collider slot last.
    const auto arrange = [&speciesSlots](std::size_t first, std::size_t last) {
        for (std::size_t j = first; j < last - 1; ++j)
            if (endsInDollar(speciesSlots[j]))
                std::swap(speciesSlots[j], speciesSlots[last - 1]);
        for (bool moved = true; moved;) {
            moved = false;
            for (std::size_t j = first; j < last - 1; ++j) {
                if (speciesSlots[j].isEmpty() && !speciesSlots[j + 1].isEmpty()) {
                    speciesSlots[j] = speciesSlots[j + 1];
                    speciesSlots[j + 1].clear();
                    moved = true;
                }
            }
        }
    };
    arrange(0, 3);
    arrange(3, 9);
}

void ReactionInput::keepCompletePairs(std::array<QString, 10> &names, std::array<QString, 10> &efficiencies) {
    for (std::size_t i = 0; i < 10; ++i)
        if (names[i].isEmpty())
            efficiencies[i].clear();
    for (std::size_t i = 0; i < 10; ++i)
        if (efficiencies[i].isEmpty())
            names[i].clear();
}

QString ReactionInput::checkedType(const Texts &texts) {
    return texts.reverse ? QStringLiteral("Rev") : QStringLiteral("Low ") + formText(texts.form);
}

QString ReactionInput::typeText(bool irreversible, bool hasDollar, const QString &form, bool reverse) {
    QString type = irreversible ? QStringLiteral("Irrev ") : QString();
    if (hasDollar)
        type = (type + QStringLiteral("Low ") + form).trimmed();
    if (reverse)
        type = type + QStringLiteral("Rev");
    return type.trimmed();
}

QList<ReactionInput::FieldWrite> ReactionInput::rowWrites(const QVariantList &stored, const Texts &filled,
                                                          const Texts &now, const ReactantFlags &flags,
                                                          const QString &reaction,
                                                          const QString &composition, const Edited &edited) {
    std::map<int, QVariant> row;
    // A number box: empty stores Null; left alone with the text it was filled with it keeps the
    // stored value, which the box only shows rounded; an edited or changed text is stored as typed.
    const auto numberOf = [&](const QString &text, const QString &filledText, int field,
                              bool typed) -> QVariant {
        if (text.isEmpty())
            return {};
        if (text == filledText && !typed)
            return stored.value(field);
        bool ok = false;
        const double value = Masks::toDouble(text, &ok);
        // A text that is no number goes to the table as it is, which refuses it.
        return ok ? QVariant(value) : QVariant(text);
    };
    const auto textOf = [](const QString &text) { return text.isEmpty() ? QVariant() : QVariant(text); };

    for (int i = 0; i < 9; ++i)
        row[SlotField + i] = textOf(now.speciesSlots[std::size_t(i)].trimmed());
    for (int field = AField; field <= TaField + 4; ++field)
        row[field] = QVariant();
    row[AField] = numberOf(now.A, filled.A, AField, edited.A);
    row[nField] = numberOf(now.n, filled.n, nField, edited.n);
    row[EField] = numberOf(now.E, filled.E, EField, edited.E);
    for (int field = TypeField; field < ThirdField + 20; ++field)
        row[field] = QVariant();

    row[TypeField] = textOf(typeText(now.irreversible, flags.hasDollar, formText(now.form), now.reverse));
    if (flags.hasDollar) {
        row[ALField] = numberOf(now.pressure[0], filled.pressure[0], ALField, edited.pressure[0]);
        row[nLField] = numberOf(now.pressure[1], filled.pressure[1], nLField, edited.pressure[1]);
        row[ELField] = numberOf(now.pressure[2], filled.pressure[2], ELField, edited.pressure[2]);
        for (int k = 0; k < 5; ++k)
            row[TaField + k] = numberOf(now.pressure[std::size_t(3 + k)], filled.pressure[std::size_t(3 + k)],
                                       TaField + k, edited.pressure[std::size_t(3 + k)]);
    }
    if (now.reverse) {
        row[ALField] = numberOf(now.reverseA, filled.reverseA, ALField, edited.reverseA);
        row[nLField] = numberOf(now.reverseN, filled.reverseN, nLField, edited.reverseN);
        row[ELField] = numberOf(now.reverseE, filled.reverseE, ELField, edited.reverseE);
    }
    if (flags.hasM || flags.hasMDollar)
        for (int i = 0; i < 10; ++i) {
            const std::size_t k = std::size_t(i);
            // The collider as the validation read it: a blank from a paste or a double-click
            // would keep the name from every reader that looks it up.
            row[ThirdField + 2 * i] = textOf(now.thirdBodies[k].trimmed());
            row[ThirdField + 2 * i + 1] = numberOf(now.efficiencies[k], filled.efficiencies[k],
                                                   ThirdField + 2 * i + 1, edited.efficiencies[k]);
        }

    QString reference = now.reference;
    while (!reference.isEmpty() && reference.back().isSpace())
        reference.chop(1);
    row[ReferenceField] =
        reference.trimmed().isEmpty() ? QVariant() : textOf(Module1::RemoveLineBreaks(reference));
    const QString comment = now.comment.trimmed();
    row[CommentField] = comment.isEmpty() ? QVariant() : textOf(Module1::RemoveLineBreaks(comment));

    row[ReactionField] = reaction;
    row[CompositionField] = composition;
    row[InfoField] = 0;
    // Only a reaction that passed its check is written here.
    row[EnabledField] = ReactionValidation::enabledAfterCheck(true, stored.value(InfoField), stored.value(EnabledField));

    QList<FieldWrite> writes;
    for (const auto &[field, value] : row)
        writes.append({field, value});
    return writes;
}
