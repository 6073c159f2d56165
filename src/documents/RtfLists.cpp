#include "documents/RtfLists.h"

#include <QByteArrayView>
#include <QList>

#include <algorithm>

namespace {

// A group of the text: where its brace opens and after the brace that closes it.
struct Span {
    qsizetype from = -1, to = -1;
    bool found() const { return from >= 0; }
};

// The end of the group that opens at from (after its closing brace), escapes passed over; the end
// of the text when it never closes.
qsizetype groupEnd(const QByteArray &text, qsizetype from) {
    int depth = 0;
    for (qsizetype i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\') {
            ++i;
        } else if (c == '{') {
            ++depth;
        } else if (c == '}' && --depth == 0) {
            return i + 1;
        }
    }
    return text.size();
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The group among text's outermost ones (from `from` on) that begins with the word name,
// optional or not.
Span groupNamed(const QByteArray &text, QByteArrayView name, qsizetype from = 0, qsizetype to = -1) {
    if (to < 0)
        to = text.size();
    for (qsizetype i = from; i < to; ++i) {
        if (text[i] == '\\') {
            ++i;
            continue;
        }
        if (text[i] != '{')
            continue;
        qsizetype word = i + 1;
        if (QByteArrayView(text).sliced(word).startsWith("\\*"))
            word += 2;
        while (word < to && (text[word] == ' ' || text[word] == '\r' || text[word] == '\n'))
            ++word;
        const qsizetype end = groupEnd(text, i);
        if (text.mid(word, 1) == "\\" && QByteArrayView(text).sliced(word + 1).startsWith(name) &&
            (word + 1 + name.size() >= text.size() || !isLetter(text[word + 1 + name.size()])))
            return {i, end};
        i = end - 1;
    }
    return {};
}

// The groups directly inside the group span that begin with the word name.
QList<QByteArray> entries(const QByteArray &text, Span span, QByteArrayView name) {
    QList<QByteArray> out;
    if (!span.found())
        return out;
    // Inside the group: past its own brace.
    for (qsizetype at = span.from + 1; at < span.to;) {
        const Span entry = groupNamed(text, name, at, span.to - 1);
        if (!entry.found())
            break;
        out.append(text.mid(entry.from, entry.to - entry.from));
        at = entry.to;
    }
    return out;
}

// Where the word name stands in an entry (\listid-12, \ls3): the start and end of its number;
// the start is -1 where it has none.
std::pair<qsizetype, qsizetype> numberAt(const QByteArray &entry, QByteArrayView name) {
    for (qsizetype at = entry.indexOf(name); at >= 0; at = entry.indexOf(name, at + 1)) {
        const qsizetype end = at + name.size();
        if (end < entry.size() && isLetter(entry[end]))
            continue;
        qsizetype digits = end;
        if (digits < entry.size() && entry[digits] == '-')
            ++digits;
        while (digits < entry.size() && entry[digits] >= '0' && entry[digits] <= '9')
            ++digits;
        return {end, digits};
    }
    return {-1, -1};
}

// The number of the word name in an entry; found is false where it has none.
int numberOf(const QByteArray &entry, QByteArrayView name, bool *found = nullptr) {
    const auto [from, to] = numberAt(entry, name);
    if (found)
        *found = from >= 0;
    return from >= 0 ? entry.mid(from, to - from).toInt() : 0;
}

// The entry with the number of its word name put to number.
QByteArray renumbered(QByteArray entry, QByteArrayView name, int number) {
    if (const auto [from, to] = numberAt(entry, name); from >= 0)
        entry.replace(from, to - from, QByteArray::number(number));
    return entry;
}

// Puts the entries into the document's table named name: into its group where it has one, else
// as a new group after the group named after (or at the start).
void addEntries(QByteArray &words, const char *name, const QList<QByteArray> &added, const char *after) {
    if (added.isEmpty())
        return;
    const QByteArray joined = added.join();
    if (const Span table = groupNamed(words, name); table.found()) {
        words.insert(table.to - 1, joined);
        return;
    }
    const Span before = groupNamed(words, after);
    words.insert(before.found() ? before.to : 0, "{\\*\\" + QByteArray(name) + joined + "}");
}

} // namespace

QByteArray RtfLists::tablesOf(const QByteArray &documentWords) {
    QByteArray out;
    for (const char *name : {"listtable", "listoverridetable"})
        if (const Span table = groupNamed(documentWords, name); table.found())
            out += documentWords.mid(table.from, table.to - table.from);
    return out;
}

std::map<int, int> RtfLists::join(QByteArray &documentWords, const QByteArray &pasted) {
    const QList<QByteArray> ownLists = entries(documentWords, groupNamed(documentWords, "listtable"), "list");
    const QList<QByteArray> ownOverrides =
        entries(documentWords, groupNamed(documentWords, "listoverridetable"), "listoverride");
    const QList<QByteArray> lists = entries(pasted, groupNamed(pasted, "listtable"), "list");
    const QList<QByteArray> overrides = entries(pasted, groupNamed(pasted, "listoverridetable"), "listoverride");

    // Each pasted entry, known by the number of its word key: one the document holds byte for byte
    // is the document's own; one whose number the document uses for another entry gets a number
    // no entry uses; any other is added as it is. Gives each pasted number its number now.
    const auto joined = [](const QList<QByteArray> &own, const QList<QByteArray> &theirs, QByteArrayView key,
                           const auto &prepared, QList<QByteArray> &added) {
        int next = 1;
        for (const QByteArray &entry : own + theirs)
            next = std::max(next, numberOf(entry, key) + 1);
        std::map<int, int> numbers;
        for (const QByteArray &given : theirs) {
            const QByteArray entry = prepared(given);
            const int number = numberOf(entry, key);
            const auto same = std::find_if(own.begin(), own.end(),
                                           [&](const QByteArray &o) { return numberOf(o, key) == number; });
            numbers[number] = same == own.end() || *same == entry ? number : next++;
            if (same == own.end() || *same != entry)
                added.append(renumbered(entry, key, numbers[number]));
        }
        return numbers;
    };
    QList<QByteArray> addedLists, addedOverrides;
    const std::map<int, int> ids =
        joined(ownLists, lists, "\\listid", [](const QByteArray &e) { return e; }, addedLists);
    // An override names its list by the id the list has now.
    const std::map<int, int> numbers = joined(
        ownOverrides, overrides, "\\ls",
        [&ids](const QByteArray &e) {
            const auto id = ids.find(numberOf(e, "\\listid"));
            return id == ids.end() ? e : renumbered(e, "\\listid", id->second);
        },
        addedOverrides);
    addEntries(documentWords, "listtable", addedLists, "stylesheet");
    addEntries(documentWords, "listoverridetable", addedOverrides, "listtable");
    return numbers;
}
