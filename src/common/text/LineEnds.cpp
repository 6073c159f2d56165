#include "common/text/LineEnds.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <utility>

QString LineEnds::toLf(QString text) {
    // One pass in place: the text only gets shorter, so the write position never passes the read one.
    qsizetype out = 0;
    const qsizetype n = text.size();
    QChar *data = text.data();
    for (qsizetype in = 0; in < n; ++in) {
        if (data[in] == QLatin1Char('\r')) {
            data[out++] = QLatin1Char('\n');
            if (in + 1 < n && data[in + 1] == QLatin1Char('\n'))
                ++in;
        } else {
            data[out++] = data[in];
        }
    }
    text.truncate(out);
    return text;
}

bool LineEnds::Reader::next(QStringView &line) {
    if (at_ >= text_.size())
        return false;
    const char16_t *data = text_.utf16();
    const qsizetype size = text_.size();
    qsizetype end = at_;
    while (end < size && data[end] != u'\n' && data[end] != u'\r')
        ++end;
    line = text_.sliced(at_, end - at_);
    at_ = end;
    if (at_ < size) {
        if (data[at_] == u'\r' && at_ + 1 < size && data[at_ + 1] == u'\n')
            ++at_;
        ++at_;
    }
    return true;
}

QStringList LineEnds::lines(QStringView text) {
    QStringList result;
    Reader reader(text);
    QStringView line;
    while (reader.next(line))
        result.append(line.toString());
    return result;
}

QString LineEnds::toCrLf(QString text) {
    const QString lf = toLf(std::move(text));
    QString result;
    result.reserve(lf.size() + lf.count(QLatin1Char('\n')));
    for (const QChar c : lf) {
        if (c == QLatin1Char('\n'))
            result += QLatin1Char('\r');
        result += c;
    }
    return result;
}

QString LineEnds::crLfText(const QStringList &lines) {
    QString text;
    for (const QString &line : lines)
        text += line + QLatin1String("\r\n");
    return text;
}

QStringView LineEnds::endText(End end) {
    switch (end) {
    case End::Lf:
        return u"\n";
    case End::Cr:
        return u"\r";
    case End::CrLf:
        break;
    }
    return u"\r\n";
}

std::uint64_t LineEnds::Record::hash(std::uint64_t running, QStringView more) {
    // FNV-1a over the UTF-16 units.
    for (const QChar c : more) {
        running ^= c.unicode();
        running *= 1099511628211ULL;
    }
    return running;
}

std::uint64_t LineEnds::Record::hash(QStringView line) { return hash(EmptyHash, line); }

void LineEnds::Record::end(End kind) {
    hashes_.push_back(running_);
    ends_.push_back(kind);
    ++counts_[static_cast<int>(kind)];
    running_ = EmptyHash;
}

void LineEnds::Record::see(QStringView piece) {
    const char16_t *data = piece.utf16();
    const qsizetype size = piece.size();
    qsizetype from = 0; // the start of the line's characters not yet in the hash
    qsizetype at = 0;
    if (crPending_ && size > 0) {
        crPending_ = false;
        if (data[0] == u'\n') {
            end(End::CrLf);
            from = at = 1;
        } else {
            end(End::Cr);
        }
    }
    for (; at < size; ++at) {
        const char16_t c = data[at];
        if (c != u'\r' && c != u'\n')
            continue;
        running_ = hash(running_, piece.sliced(from, at - from));
        if (c == u'\n') {
            end(End::Lf);
        } else if (at + 1 == size) {
            crPending_ = true;
        } else if (data[at + 1] == u'\n') {
            end(End::CrLf);
            ++at;
        } else {
            end(End::Cr);
        }
        from = at + 1;
    }
    if (from < size)
        running_ = hash(running_, piece.sliced(from));
}

void LineEnds::Record::finish() {
    if (crPending_) {
        crPending_ = false;
        end(End::Cr);
    }
    hashes_.push_back(running_);
    running_ = EmptyHash;
    // A text whose lines all end alike gives every line that end whatever it holds: the hashes
    // are not needed.
    if (uniform()) {
        hashes_.clear();
        hashes_.shrink_to_fit();
    }
}

LineEnds::End LineEnds::Record::first() const { return ends_.empty() ? End::CrLf : ends_.front(); }

LineEnds::End LineEnds::Record::common() const {
    // The kinds in the order the text first has them.
    std::vector<End> order;
    for (auto at = ends_.begin(); at != ends_.end() && order.size() < 3; ++at)
        if (std::find(order.begin(), order.end(), *at) == order.end())
            order.push_back(*at);
    if (order.empty())
        return End::CrLf;
    End best = order.front();
    for (const End kind : order)
        if (counts_[static_cast<int>(kind)] > counts_[static_cast<int>(best)])
            best = kind;
    return best;
}

bool LineEnds::Record::uniform() const {
    int kinds = 0;
    for (const std::size_t count : counts_)
        kinds += count > 0 ? 1 : 0;
    return kinds <= 1;
}

LineEnds::Record LineEnds::Record::of(std::vector<std::uint64_t> lines, std::vector<End> ends) {
    Record record;
    for (const End kind : ends)
        ++record.counts_[static_cast<int>(kind)];
    record.ends_ = std::move(ends);
    if (!record.uniform())
        record.hashes_ = std::move(lines);
    return record;
}

namespace {

using Hashes = std::vector<std::uint64_t>;

// The pairs of equal lines of a and b that a shortest edit keeps (Myers' difference), in order;
// false when the edit needs more than maxEdits lines inserted or removed.
bool commonLines(const Hashes &a, qsizetype a0, qsizetype a1, const Hashes &b, qsizetype b0, qsizetype b1,
                 int maxEdits, std::vector<std::pair<qsizetype, qsizetype>> &pairs) {
    const qsizetype n = a1 - a0, m = b1 - b0;
    const qsizetype limit = std::min<qsizetype>(n + m, maxEdits);
    std::vector<qsizetype> v(size_t(2 * limit + 3), 0);
    const qsizetype offset = limit + 1;
    std::vector<std::vector<qsizetype>> trace; // trace[d]: v over k = -d..d after step d
    qsizetype found = -1;
    for (qsizetype d = 0; d <= limit && found < 0; ++d) {
        for (qsizetype k = -d; k <= d; k += 2) {
            qsizetype x = (k == -d || (k != d && v[size_t(offset + k - 1)] < v[size_t(offset + k + 1)]))
                              ? v[size_t(offset + k + 1)]
                              : v[size_t(offset + k - 1)] + 1;
            qsizetype y = x - k;
            while (x < n && y < m && a[size_t(a0 + x)] == b[size_t(b0 + y)]) {
                ++x;
                ++y;
            }
            v[size_t(offset + k)] = x;
            if (x >= n && y >= m)
                found = d;
        }
        trace.emplace_back(v.begin() + (offset - d), v.begin() + (offset + d + 1));
    }
    if (found < 0)
        return false;
    qsizetype x = n, y = m;
    std::vector<std::pair<qsizetype, qsizetype>> reversed;
    for (qsizetype d = found; d > 0; --d) {
        const std::vector<qsizetype> &prev = trace[size_t(d - 1)]; // k = -(d-1)..d-1 at index k + d - 1
        const qsizetype k = x - y;
        const auto at = [&prev, d](qsizetype kk) { return prev[size_t(kk + d - 1)]; };
        const qsizetype prevK = (k == -d || (k != d && at(k - 1) < at(k + 1))) ? k + 1 : k - 1;
        const qsizetype prevX = at(prevK), prevY = prevX - prevK;
        while (x > prevX && y > prevY) {
            --x;
            --y;
            reversed.emplace_back(a0 + x, b0 + y);
        }
        x = prevX;
        y = prevY;
    }
    while (x > 0 && y > 0) {
        --x;
        --y;
        reversed.emplace_back(a0 + x, b0 + y);
    }
    pairs.assign(reversed.rbegin(), reversed.rend());
    return true;
}

} // namespace

std::vector<LineEnds::End> LineEnds::Record::endsFor(const std::vector<std::uint64_t> &lines) const {
    const End usual = common();
    std::vector<End> result(lines.empty() ? 0 : lines.size() - 1, usual);
    if (uniform() || hashes_.empty() || result.empty())
        return result;
    const Hashes &old = hashes_;
    const auto oldSize = qsizetype(old.size()), newSize = qsizetype(lines.size());
    // The end the old line i had; the last line has none, and what follows it takes the usual one.
    const auto oldEnd = [this, usual](qsizetype i) { return size_t(i) < ends_.size() ? ends_[size_t(i)] : usual; };
    const auto set = [&result](qsizetype j, End kind) {
        if (size_t(j) < result.size())
            result[size_t(j)] = kind;
    };
    // The lines alike at the start and at the end, then the lines between them.
    qsizetype head = 0;
    while (head < oldSize && head < newSize && old[size_t(head)] == lines[size_t(head)]) {
        set(head, oldEnd(head));
        ++head;
    }
    qsizetype tail = 0;
    while (tail < oldSize - head && tail < newSize - head &&
           old[size_t(oldSize - 1 - tail)] == lines[size_t(newSize - 1 - tail)]) {
        set(newSize - 1 - tail, oldEnd(oldSize - 1 - tail));
        ++tail;
    }
    const qsizetype a0 = head, a1 = oldSize - tail, b0 = head, b1 = newSize - tail;
    if (b0 >= b1)
        return result;
    std::vector<std::pair<qsizetype, qsizetype>> pairs;
    // Edits many and far apart: beyond this many lines inserted or removed, the lines between keep
    // their ends by their places only, and only where as many lines stand as stood.
    constexpr int MaxEdits = 1000;
    if (!commonLines(old, a0, a1, lines, b0, b1, MaxEdits, pairs))
        pairs.clear();
    pairs.emplace_back(a1, b1); // the end of the stretch, as if the next lines were alike
    // The end each line of the old text had, by its characters; a line held several times with
    // different ends has none of its own.
    std::unordered_map<std::uint64_t, std::optional<End>> own;
    own.reserve(size_t(oldSize));
    for (qsizetype i = 0; i + 1 < oldSize; ++i) {
        const auto [at, added] = own.try_emplace(old[size_t(i)], oldEnd(i));
        if (!added && at->second != oldEnd(i))
            at->second.reset();
    }
    // Between two kept lines: the changed lines of the new text in place of the old ones; a line
    // moved there from elsewhere keeps its own end.
    qsizetype i = a0, j = b0;
    for (const auto &[ai, bj] : pairs) {
        const qsizetype oldCount = ai - i, newCount = bj - j;
        if (newCount > 0 && oldCount > 0) {
            if (oldCount == newCount) {
                for (qsizetype t = 0; t < newCount; ++t)
                    set(j + t, oldEnd(i + t));
            } else {
                set(bj - 1, oldEnd(ai - 1));
            }
        }
        for (qsizetype t = j; t < bj; ++t)
            if (const auto at = own.find(lines[size_t(t)]); at != own.end() && at->second)
                set(t, *at->second);
        if (bj < b1)
            set(bj, oldEnd(ai));
        i = ai + 1;
        j = bj + 1;
    }
    return result;
}
