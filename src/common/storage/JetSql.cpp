/*
 * Rewrites statement text token by token. tokenize cuts it into runs of blanks, words, bracketed
 * names, quoted texts and single other characters, and join glues the tokens back unchanged, so
 * only the spots toSqlite rewrites differ from the input. toSqlite copies tokens into out and
 * rewrites around DELETE, TRUE/FALSE and LIKE, pulling the left operand of LIKE back out of out
 * with popOperand. singleTable and withRowid read the converted SQLite text: the first decides
 * whether a query is plain enough to tie each row to one table's rowid, and the second puts that
 * rowid in as a leading column.
 */
#include "common/storage/JetSql.h"

#include <QList>

namespace {

struct Tok {
    enum Kind { Space, Word, Bracket, Text, Other } kind;
    QString text;
};

// Every character lands in exactly one token and token texts are exact slices, which is what lets
// join() rebuild the input. An unclosed bracket or quote runs to the end of the string.
QList<Tok> tokenize(const QString &s) {
    QList<Tok> out;
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n) {
        const QChar c = s.at(i);
        qsizetype j = i + 1;
        Tok::Kind kind = Tok::Other;
        if (c.isSpace()) {
            while (j < n && s.at(j).isSpace())
                ++j;
            kind = Tok::Space;
        } else if (c.isLetterOrNumber() || c == u'_') {
            while (j < n && (s.at(j).isLetterOrNumber() || s.at(j) == u'_'))
                ++j;
            kind = Tok::Word;
        } else if (c == u'[') {
            while (j < n && s.at(j) != u']')
                ++j;
            j = qMin(j + 1, n);
            kind = Tok::Bracket;
        } else if (c == u'\'' || c == u'"') {
            // a quoted text; a doubled quote stands for the quote itself
            while (j < n) {
                if (s.at(j) == c) {
                    // Example: 'it''s' is a single Text token, because the doubled quote is
                    // stepped over as a pair.
                    if (j + 1 < n && s.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                ++j;
            }
            kind = Tok::Text;
        }
        // Any other character, such as ".", "*", "?", "(" or ";", becomes a token of its own,
        // which the rewrites compare by its text.
        out.append({kind, s.mid(i, j - i)});
        i = j;
    }
    return out;
}

bool isWord(const Tok &t, const char *word) {
    // Keywords match case-insensitively and only as whole Word tokens, so a quoted 'like' or a
    // bracketed [Delete] is never rewritten.
    return t.kind == Tok::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool isName(const Tok &t) { return t.kind == Tok::Word || t.kind == Tok::Bracket; }

QString join(const QList<Tok> &tokens) {
    QString s;
    for (const Tok &t : tokens)
        s += t.text;
    return s;
}

qsizetype nextSolid(const QList<Tok> &t, qsizetype i) {
    while (i < t.size() && t.at(i).kind == Tok::Space)
        ++i;
    return i;
}

// Takes an operand of LIKE from the end of out: a dotted name, a quoted text or a parameter.
QString popOperand(QList<Tok> &out) {
    while (!out.isEmpty() && out.last().kind == Tok::Space)
        out.removeLast();
    if (out.isEmpty())
        return {};
    // A quoted text or a "?" parameter is a whole operand by itself.
    if (out.last().kind == Tok::Text || out.last().text == u"?")
        return out.takeLast().text;
    QString name;
    // Otherwise names are taken backwards, gluing each "." to the name before it, so "[T].[Name]"
    // comes back whole. A blank between the parts ends the operand.
    while (!out.isEmpty() && isName(out.last())) {
        name.prepend(out.takeLast().text);
        if (!out.isEmpty() && out.last().text == u".") {
            name.prepend(out.takeLast().text);
            continue;
        }
        break;
    }
    return name;
}

} // namespace

QString JetSql::toSqlite(const QString &jetText) {
    const QList<Tok> in = tokenize(jetText);
    QList<Tok> out;
    for (qsizetype i = 0; i < in.size(); ++i) {
        const Tok &t = in.at(i);
        // The tokens from just after DELETE through the "*" are skipped, so in "DELETE * FROM [T]"
        // the blank after the "*" is what separates DELETE from FROM. A "*" that FROM does not
        // follow stays.
        if (isWord(t, "DELETE")) {
            out.append(t);
            const qsizetype star = nextSolid(in, i + 1);
            if (star < in.size() && in.at(star).text == u"*" &&
                isWord(in.value(nextSolid(in, star + 1)), "FROM"))
                i = star; // the blank before "*" stays, the "*" goes
            continue;
        }
        if (isWord(t, "TRUE") || isWord(t, "FALSE")) {
            // After a "." the word is a field name such as [T].True and stays as written;
            // elsewhere True becomes -1 and False becomes 0.
            const bool qualified = !out.isEmpty() && out.last().text == u".";
            out.append(qualified ? t : Tok{Tok::Word, isWord(t, "TRUE") ? "-1" : "0"});
            continue;
        }
        if (isWord(t, "LIKE")) {
            // "x NOT LIKE p": the NOT stands between the operand and LIKE
            bool negated = false;
            {
                // Only a NOT directly before LIKE, blanks apart, is taken. It is removed with the
                // blanks after it so that popOperand sees the operand at the end of out.
                qsizetype k = out.size() - 1;
                while (k >= 0 && out.at(k).kind == Tok::Space)
                    --k;
                if (k >= 0 && isWord(out.at(k), "NOT")) {
                    out.remove(k, out.size() - k);
                    negated = true;
                }
            }
            const QString left = popOperand(out);
            qsizetype r = nextSolid(in, i + 1);
            QString right;
            // The right operand is a quoted text, a "?" or a dotted name with no blanks around its
            // dots.
            if (r < in.size() && (in.at(r).kind == Tok::Text || in.at(r).text == u"?")) {
                right = in.at(r).text;
            } else {
                while (r < in.size() && isName(in.at(r))) {
                    right += in.at(r).text;
                    if (r + 2 < in.size() && in.at(r + 1).text == u"." && isName(in.at(r + 2))) {
                        right += u'.';
                        r += 2;
                        continue;
                    }
                    break;
                }
            }
            if (left.isEmpty() || right.isEmpty()) { // not a form we know: leave it to SQLite
                // The operand was already taken from out, so it is written back here with single
                // blanks around it, ahead of the untouched LIKE.
                out.append({Tok::Other, (negated ? " NOT " : " ") + left + " "});
                out.append(t);
                continue;
            }
            // Example: in "x=a LIKE 'b'" the "=" ends out after the pop, so a blank goes in and
            // the text becomes "x= JETLIKE(a, 'b')". After a blank or "(", nothing is added.
            if (!out.isEmpty() && out.last().kind != Tok::Space && out.last().text != u"(")
                out.append({Tok::Space, " "});
            out.append({Tok::Other, (negated ? "NOT JETLIKE(" : "JETLIKE(") + left + ", " + right + ")"});
            // i jumps to the last token of the right operand, and the loop's ++i resumes after it.
            i = r;
            continue;
        }
        out.append(t);
    }
    return join(out);
}

QString JetSql::singleTable(const QString &sqliteSelect) {
    const QList<Tok> t = tokenize(sqliteSelect);
    qsizetype i = nextSolid(t, 0);
    if (i >= t.size() || !isWord(t.at(i), "SELECT"))
        return {};
    qsizetype from = -1;
    for (qsizetype k = i + 1; k < t.size(); ++k) {
        if (isWord(t.at(k), "FROM")) {
            from = k;
            break;
        }
        // A "(", DISTINCT or TOP before FROM marks a computed or reduced field list. A "(" later,
        // for instance in WHERE, is allowed.
        if (t.at(k).text == u"(" || isWord(t.at(k), "DISTINCT") || isWord(t.at(k), "TOP"))
            return {}; // computed or reduced rows have no record behind them
    }
    if (from < 0)
        return {};
    const qsizetype name = nextSolid(t, from + 1);
    if (name >= t.size() || !isName(t.at(name)))
        return {};
    for (qsizetype k = name + 1; k < t.size(); ++k) {
        // These words count only as Word tokens, so the same word inside a quoted text does not
        // refuse the query.
        for (const char *w : {"JOIN", "UNION", "GROUP", "HAVING", "INTERSECT", "EXCEPT"})
            if (isWord(t.at(k), w))
                return {};
    }
    const qsizetype after = nextSolid(t, name + 1);
    // Anything else right after the table, such as an alias or a comma before a second table,
    // refuses the query. Nothing at all is accepted.
    if (after < t.size() &&
        !(isWord(t.at(after), "WHERE") || isWord(t.at(after), "ORDER") || t.at(after).text == u";"))
        return {};
    QString table = t.at(name).text;
    if (t.at(name).kind == Tok::Bracket)
        table = table.mid(1, table.size() - 2);
    return table;
}

QString JetSql::withRowid(const QString &sqliteSelect) {
    const QList<Tok> t = tokenize(sqliteSelect);
    const qsizetype select = nextSolid(t, 0);
    // For "SELECT * FROM [Trm]" the result is "SELECT rowid AS qv_bookmark_rowid, * FROM [Trm]".
    // The new column goes right after the SELECT token, and the blank that followed it stays in
    // front of the old field list.
    QList<Tok> out = t.mid(0, select + 1);
    out.append({Tok::Other, " rowid AS " + rowidColumn + ","});
    out.append(t.mid(select + 1));
    return join(out);
}
