/*
 * Compiles a wildcard pattern into a token list once, then matches texts against it in a
 * left-to-right scan that remembers only the latest "*" to retry from. The free functions build a
 * fresh Pattern on each call, so a filter over many texts saves work by holding one Pattern.
 * matchesStored adds the rule that Null and empty stored values never match. trimBlanks strips
 * only U+0020 spaces and leaves tabs and other whitespace in place.
 */
#include "common/storage/JetLike.h"

namespace {

using Token = JetLike::Pattern::Token;

// Splits a pattern into tokens; false when it is malformed.
bool compile(const QString &pattern, std::vector<Token> &tokens) {
    // An empty pattern compiles as "*" and so matches every text.
    const QString p = pattern.isEmpty() ? QStringLiteral("*") : pattern;
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QChar c = p.at(i);
        Token t;
        if (c == u'*') {
            // Runs of stars collapse into one AnyRun token, so "a**b" compiles like "a*b" and the
            // matcher gets one resume point per run.
            if (!tokens.empty() && tokens.back().kind == Token::AnyRun)
                continue;
            t.kind = Token::AnyRun;
        } else if (c == u'?') {
            t.kind = Token::AnyOne;
        } else if (c == u'#') {
            t.kind = Token::Digit;
        } else if (c == u'[') {
            // The first "]" after "[" closes the list, so "[[]" is a list holding "[". An unclosed
            // "[" makes the whole pattern malformed. "[]" adds no token, so "A[]B" matches "AB".
            const qsizetype close = p.indexOf(u']', i + 1);
            if (close < 0)
                return false;
            QString list = p.mid(i + 1, close - i - 1);
            i = close;
            if (list.isEmpty())
                continue; // "[]" stands for the empty text
            t.kind = Token::List;
            // A leading "!" negates only when something follows it, so "[!]" is a list matching
            // "!" itself.
            if (list.size() > 1 && list.at(0) == u'!') {
                t.negated = true;
                list.remove(0, 1);
            }
            for (qsizetype k = 0; k < list.size(); ++k) {
                // A range needs a character, a hyphen and a character, so a hyphen first or last
                // falls to the else branch as a single character. A reversed range such as "H-C"
                // makes the pattern malformed.
                if (k + 2 < list.size() && list.at(k + 1) == u'-') {
                    if (list.at(k) > list.at(k + 2))
                        return false;
                    t.ranges.push_back({list.at(k), list.at(k + 2)});
                    k += 2;
                } else {
                    t.ranges.push_back({list.at(k), list.at(k)});
                }
            }
        } else {
            t.ch = c;
        }
        tokens.push_back(std::move(t));
    }
    return true;
}

bool inRange(QChar c, const std::pair<QChar, QChar> &r) { return c >= r.first && c <= r.second; }

bool matchesOne(const Token &t, QChar c, Qt::CaseSensitivity cs) {
    switch (t.kind) {
    case Token::AnyOne:
        return true;
    case Token::Digit:
        return c >= u'0' && c <= u'9';
    case Token::Literal:
        return cs == Qt::CaseSensitive ? c == t.ch : c.toCaseFolded() == t.ch.toCaseFolded();
    case Token::List: {
        bool found = false;
        for (const auto &r : t.ranges) {
            // Case-insensitively, the upper- and lower-case forms of c are also tried against each
            // range, so "[a-c]" accepts "B".
            if (inRange(c, r) ||
                (cs == Qt::CaseInsensitive && (inRange(c.toUpper(), r) || inRange(c.toLower(), r)))) {
                found = true;
                break;
            }
        }
        // The inequality applies the list's "!": a hit in a negated list is a failure, and a miss
        // is a success.
        return found != t.negated;
    }
    // AnyRun consumes no single character here; matches() handles it through its resume point.
    case Token::AnyRun:
        break;
    }
    return false;
}

} // namespace

JetLike::Pattern::Pattern(const QString &pattern) {
    valid = compile(pattern, tokens);
    // With the tokens of a malformed pattern cleared, matches() refuses every text through valid.
    if (!valid)
        tokens.clear();
}

bool JetLike::Pattern::matches(QStringView text, Qt::CaseSensitivity cs) const {
    if (!valid)
        return false;
    // Wildcard matching with one resume point: after a failure the last "*" takes one more
    // character. Every other token takes exactly one character, so this finds a match when
    // there is one.
    const qsizetype tokenCount = qsizetype(tokens.size());
    qsizetype ti = 0, si = 0;
    qsizetype starToken = -1, starText = 0;
    // Example, "A*C" against "ABC": "A" matches, the "*" records text index 1, and "C" fails on
    // "B". The scan then resumes with the "*" taking "B", and "C" matches "C".
    while (si < text.size()) {
        if (ti < tokenCount && tokens[ti].kind == Token::AnyRun) {
            starToken = ti++;
            starText = si;
        } else if (ti < tokenCount && matchesOne(tokens[ti], text[si], cs)) {
            ++ti;
            ++si;
        } else if (starToken >= 0) {
            ti = starToken + 1;
            si = ++starText;
        } else {
            return false;
        }
    }
    // Stars left at the end of the pattern match the empty rest of the text. Any other leftover
    // token means the text ran out too soon.
    while (ti < tokenCount && tokens[ti].kind == Token::AnyRun)
        ++ti;
    return ti == tokenCount;
}

bool JetLike::isValidPattern(const QString &pattern) { return Pattern(pattern).isValid(); }

bool JetLike::matches(const QString &text, const QString &pattern, Qt::CaseSensitivity cs) {
    return Pattern(pattern).matches(text, cs);
}

bool JetLike::matchesStored(const QVariant &value, const QString &pattern, Qt::CaseSensitivity cs) {
    if (value.isNull())
        return false;
    // QVariant::toString turns a stored number into text too, so a numeric value is matched by its
    // printed form.
    const QString text = value.toString();
    return !text.isEmpty() && matches(text, pattern, cs);
}

QString JetLike::trimBlanks(const QString &text) {
    qsizetype first = 0, last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first);
}
