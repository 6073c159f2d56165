#include "functions/SolverFileParts.h"

#include "common/text/FileColumns.h"
#include "functions/ResultsFormat.h"
#include "functions/SolverRunRecord.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace SolverFileParts {

namespace {

std::string upper(std::string_view text) {
    std::string result(text);
    for (char &c : result)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return result;
}

constexpr std::string_view Marker = "!$RESULTS";
constexpr std::string_view Finish = "!$END";
constexpr std::string_view ErrorLine = "ERROR";
// The shortest beginning of a line that the end of the file cut which is still taken for the
// program's ("!$R", "!$E", "The"): a shorter one may as well be the user's.
constexpr std::size_t ShortestCut = 3;

// The beginning of what is cut short by the end of the file.
bool isCutOf(std::string_view text, std::string_view whole) {
    return text.size() >= ShortestCut && text.size() < whole.size() && whole.starts_with(text);
}

// The value of a value line: the text before its first "!", trimmed.
std::string_view value(std::string_view line) { return trimmed(line.substr(0, line.find('!'))); }

// A whole number from low to high in text; false for anything else.
bool wholeNumber(std::string_view text, long low, long high, long &result) {
    double v = 0;
    if (!readNumber(text, v) || v != std::floor(v) || v < double(low) || v > double(high))
        return false;
    result = long(v);
    return true;
}

// The openings of the program's message lines, and a piece each must hold further on where the
// opening alone is a plain sentence a user may write.
struct MessageForm {
    std::string_view opening;
    std::string_view holds;
};
constexpr MessageForm MessageForms[] = {
    {"The solver file is malformed", ""},
    {"The temperature equation (mode ", ") needs the heat capacity of the mixture"},
    {"More steps are needed than the maximum number of steps, ", ""},
    {"The temperature left the allowable interval ", ""},
    {"A value that is not a finite number, or beyond 1E+100, appeared in ", ""},
    {"The mass fraction of species ", " fell to "},
    {"The integration is not accurate enough for this run: ", ""},
    {"More output records are needed than the maximum number of output lines, ", ""},
    {"To write more, raise \"Maximum number of lines in output\"", ""},
    {"The results could not be written into the solver file: ", ""},
    {"The solver ran out of memory.", ""},
    {"The solver stopped: ", ""},
    {"The integrator could not be set up: ", ""},
    {"The integrator failed at t = ", " s with "},
    {"The largest local error is in ", ""},
    {"No memory for an interpolated state.", ""},
    {"The interpolation at t = ", " s gave "},
    {"The density of the mixture is not a finite number above 0", ""},
    {"The rate constant of ", " overflows at T = "},
    {"The reverse rate constant of ", " overflows at T = "},
    {"The rate of ", " overflows at T = "},
    {"The production rates of the species overflow", ""},
    {"The chemistry is too fast to integrate", ""},
    {"The initial step size, ", " is far too long for the chemistry"},
    {"The time span from ", " is far too long for the chemistry"},
};
constexpr std::string_view IntegratorFailed = "The integrator failed at t = ";

// After the integrator's line the integrator's own words: a SUNDIALS function's message
// ("CVode: At t = ...") or the fault of the right-hand side or the Jacobian.
bool isIntegratorWords(std::string_view line) {
    if (line.starts_with("an unknown fault in the "))
        return true;
    std::size_t at = 0;
    while (at < line.size() && ((line[at] >= 'A' && line[at] <= 'Z') || (line[at] >= 'a' && line[at] <= 'z') ||
                                (line[at] >= '0' && line[at] <= '9') || line[at] == '_'))
        ++at;
    return at > 0 && at < line.size() && line[at] == ':';
}

// A last line cut inside a message line.
bool isMessageCut(std::string_view line) {
    return std::any_of(std::begin(MessageForms), std::end(MessageForms), [&](const MessageForm &form) {
        return line.starts_with(form.opening) || isCutOf(line, form.opening);
    });
}

class Prover {
public:
    Prover(std::string_view file, const std::vector<Line> &lines, const Mechanism &mechanism, Reading reading)
        : lenient(reading == Reading::Shown), lines(lines), count(long(lines.size())), speciesCount(long(mechanism.names.size())),
          K(ResultsFormat::lineCount(speciesCount)),
          lastEnded(!file.empty() && (file.back() == '\n' || file.back() == '\r')),
          shortCutsProven(file.size() % 1024 == 0),
          header(ResultsFormat::headerLines(mechanism.names)),
          headerInBytes(ResultsFormat::headerLinesInBytes(mechanism.names)) {}

    // The id of line i where it is a mark line; empty where it is not.
    std::string markOf(long i) const { return SolverRunRecord::markId(text(i)); }

    // The program's part that begins at line index i (from 0), if it can be proven.
    bool part(long i, Part &part) const { return resultsPart(i, part) || errorPart(i, part); }

private:
    std::string_view text(long i) const { return lines[std::size_t(i)].text; }
    // The last line of a file that ends without a line end: where a full disk or a kill cut it.
    bool cutAtEnd(long i) const { return i == count - 1 && !lastEnded; }
    // Line i, the last, is the beginning of whole the end of the file cut: three bytes or more, or
    // one or two where the file's size is one a cut gives.
    bool cutOf(long i, std::string_view whole) const {
        const std::string_view line = text(i);
        return cutAtEnd(i) &&
               (isCutOf(line, whole) ||
                (shortCutsProven && !line.empty() && line.size() < ShortestCut && whole.starts_with(line)));
    }

    // Line i, the last, is the beginning of a mark line the end of the file cut (its id unknown).
    bool markCut(long i) const {
        const std::string_view line = text(i);
        return cutAtEnd(i) && SolverRunRecord::isMarkCut(line) && (line.size() >= ShortestCut || shortCutsProven);
    }

    Part made(Part::Kind kind, long first, long last) const {
        Part p;
        p.kind = kind;
        p.first = first + 1;
        p.last = last + 1;
        p.begin = lines[std::size_t(first)].start;
        p.end = lines[std::size_t(last)].next;
        return p;
    }

    // "ERROR", message lines of the program's forms, "!$END ERROR" or, as older builds wrote it,
    // no closing line.
    bool errorPart(long i, Part &part) const {
        // "ERROR" and its beginnings are words a user writes: they are a cut only where the file's size is a cut's.
        if (cutAtEnd(i) && shortCutsProven && !text(i).empty() && ErrorLine.starts_with(text(i))) {
            part = made(Part::Kind::Error, i, i);
            part.error = i + 1;
            return true;
        }
        if (text(i) != ErrorLine)
            return false;
        long j = i + 1, closing = 0, messages = 0;
        for (; j < count; ++j) {
            const std::string_view line = text(j);
            if (messages > 0 && line == ErrorPartEnd) {
                closing = j;
                break;
            }
            if (messages > 0 && cutAtEnd(j) && isCutOf(line, ErrorPartEnd))
                continue;
            if (!isMessageLine(line, text(j - 1)) && !(cutAtEnd(j) && isMessageCut(line)))
                break;
            ++messages;
        }
        if (messages == 0)
            return false;
        const long last = closing > 0 ? closing : j - 1;
        part = made(Part::Kind::Error, i, last);
        part.error = i + 1;
        part.closing = closing > 0 ? closing + 1 : 0;
        return true;
    }

    // The end of a results part: "!$END" as the program writes it; for the readers, as the results
    // format has always been read, in any letter case with blanks around it.
    bool isFinish(std::string_view line) const { return lenient ? isKeyword(line, Finish) : line == Finish; }

    bool isHeaderLine(std::string_view line, long k) const {
        return line == header[std::size_t(k)] || line == headerInBytes[std::size_t(k)];
    }
    bool isHeaderCut(std::string_view line, long k) const {
        return !line.empty() && (header[std::size_t(k)].starts_with(line) || headerInBytes[std::size_t(k)].starts_with(line));
    }
    // Line k of a header of the program's layout whatever its blanks: its labels, appended to labels.
    bool isHeaderOfLayout(std::string_view line, long k, std::vector<std::string> &labels) const {
        std::vector<std::string_view> words;
        for (std::size_t at = 0; at < line.size();) {
            if (line[at] == ' ' || line[at] == '\t') {
                ++at;
                continue;
            }
            std::size_t end = at;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t')
                ++end;
            words.push_back(line.substr(at, end - at));
            at = end;
        }
        const long species = std::min<long>(ResultsFormat::SpeciesPerLine, speciesCount - ResultsFormat::SpeciesPerLine * k);
        const std::size_t first = k == 0 ? 2 : 0;
        if (long(words.size()) != long(first) + species || (k == 0 && (words[0] != "Time(s)" || words[1] != "T(K)")))
            return false;
        // A label holds what the program's 15 columns hold.
        for (std::size_t w = first; w < words.size(); ++w) {
            if (words[w].size() > 60)
                return false;
            labels.emplace_back(words[w]);
        }
        return true;
    }

    // The time of a record whose first line is line i; false where it does not read.
    bool timeOf(long i, double &time) const {
        const std::string_view line = text(i);
        return line.size() >= 23 && readNumber(line.substr(6, 17), time);
    }

    bool resultsPart(long i, Part &part) const {
        const std::string_view first = text(i);
        if (first != Marker) {
            // The end of the file inside the marker, or inside the mark line before it or right after it.
            const bool markCutShort = markCut(i);
            if (markCutShort || cutOf(i, Marker)) {
                part = made(Part::Kind::Results, i, i);
                if (markCutShort)
                    part.mark = i + 1;
                return true;
            }
            if (i == count - 1 && !markOf(i).empty()) {
                part = made(Part::Kind::Results, i, i);
                part.mark = i + 1;
                part.id = markOf(i);
                return true;
            }
            return false;
        }
        std::vector<Part::Note> notes;
        // The header record, or the end of the file inside it; a note between its lines is the user's.
        long j = i + 1;
        bool exact = true;
        std::vector<long> headerAt;
        std::vector<std::string> labels;
        for (long k = 0; k < K; ++k, ++j) {
            if (j == count || (cutAtEnd(j) && isHeaderCut(text(j), k))) {
                part = made(Part::Kind::Results, i, std::min(j, count - 1));
                part.notes = notes;
                return true;
            }
            if (k > 0 && !isHeaderLine(text(j), k) && isInnerNote(text(j), k)) {
                long resume = j;
                std::vector<std::string> probe;
                while (resume < count && isInnerNote(text(resume), k) && !isHeaderLine(text(resume), k) &&
                       !isHeaderOfLayout(text(resume), k, probe))
                    ++resume;
                if (resume < count && (isHeaderLine(text(resume), k) || isHeaderOfLayout(text(resume), k, probe))) {
                    notes.push_back(note(j, resume));
                    j = resume;
                }
            }
            headerAt.push_back(j);
            if (isHeaderLine(text(j), k))
                continue;
            if (!isHeaderOfLayout(text(j), k, labels))
                return false;
            exact = false;
        }
        if (!exact) {
            // The labels of every line, the exact ones too, for the header the readers read.
            labels.clear();
            for (long k = 0; k < K; ++k)
                isHeaderOfLayout(text(headerAt[std::size_t(k)]), k, labels);
        }
        // Whole records, then "!$END", the ERROR part or the end of a stopped run. A note among the
        // records is the user's where whole records go on after it to the part's end; a note between
        // the lines of a record, where the record goes on after it.
        long lastWhole = j - 1;
        const long firstRecord = j < count && ResultsFormat::isRecordLine(text(j), speciesCount, 0) ? j + 1 : 0;
        // The first note between records, whose part ends before it where the part has no end.
        std::size_t loose = std::size_t(-1);
        long beforeNotes = -1; // the last whole record before that note
        const auto finish = [&](Part &p) {
            p.record = p.last >= firstRecord + K - 1 ? firstRecord : 0;
            p.notes = notes;
            if (!exact)
                p.labels = labels;
            return true;
        };
        // Where the records go on without an end after a note between them, the note was no note of
        // the part's: the part ends before it.
        const auto stopBeforeNotes = [&](Part &p) {
            if (loose == std::size_t(-1))
                return false;
            p = made(Part::Kind::Results, i, beforeNotes);
            p.record = p.last >= firstRecord + K - 1 ? firstRecord : 0;
            p.notes.assign(notes.begin(), notes.begin() + std::ptrdiff_t(loose));
            p.stop = notes[loose].first;
            if (!exact)
                p.labels = labels;
            return true;
        };
        while (j < count) {
            long k = 0, at = j;
            const std::size_t notesBefore = notes.size();
            for (; k < K && at < count; ++k, ++at) {
                const std::string_view line = text(at);
                if (ResultsFormat::isRecordLine(line, speciesCount, k))
                    continue;
                if (cutAtEnd(at) && !line.empty() && ResultsFormat::isRecordLineStart(line, speciesCount, k))
                    continue;
                // A note between the lines of a record: the record's next line follows it.
                if (k > 0 && isInnerNote(line, k)) {
                    long resume = at;
                    while (resume < count && isInnerNote(text(resume), k))
                        ++resume;
                    if (resume < count && ResultsFormat::isRecordLine(text(resume), speciesCount, k)) {
                        notes.push_back(note(at, resume));
                        at = resume;
                        continue;
                    }
                }
                break;
            }
            if (k == K && !cutAtEnd(at - 1)) {
                lastWhole = at - 1;
                j = at;
                continue;
            }
            if (at >= count) {
                // The lines of a record the end of the file cut.
                if (stopBeforeNotes(part))
                    return true;
                part = made(Part::Kind::Results, i, count - 1);
                return finish(part);
            }
            // The record is broken: its notes are no notes of the part's.
            notes.resize(notesBefore);
            // The layout broke at line at: the part ends with its last whole record, unless the
            // broken line opens its end.
            if (k == 0) {
                const std::string_view line = text(j);
                Part error;
                if (isFinish(line) || cutOf(j, Finish)) {
                    if (!isFinish(line) && stopBeforeNotes(part))
                        return true;
                    part = made(Part::Kind::Results, i, j);
                    part.finish = isFinish(line) ? j + 1 : 0;
                    return finish(part);
                }
                // Blank lines among the records, which the readers pass over.
                if (lenient && trimmed(line).empty()) {
                    long next = j;
                    while (next < count && trimmed(text(next)).empty())
                        ++next;
                    if (next < count &&
                        (ResultsFormat::isRecordLine(text(next), speciesCount, 0) || isFinish(text(next)))) {
                        j = next;
                        continue;
                    }
                }
                if (errorPart(j, error)) {
                    if (error.closing == 0 && cutAtEnd(error.last - 1) && stopBeforeNotes(part))
                        return true;
                    part = made(Part::Kind::Results, i, error.last - 1);
                    part.error = error.error;
                    part.closing = error.closing;
                    return finish(part);
                }
                // A note among the records: lines of none of the program's forms, then records whose
                // times go on after the last whole one.
                long resume = j;
                while (resume < count && !ResultsFormat::isRecordLine(text(resume), speciesCount, 0) &&
                       isNoteLine(text(resume)))
                    ++resume;
                double before = 0, after = 0;
                if (lastWhole > headerAt.back() && resume < count && resume + K <= count &&
                    ResultsFormat::isRecordLine(text(resume), speciesCount, 0) &&
                    timeOf(firstLineOf(lastWhole), before) && timeOf(resume, after) && after > before) {
                    if (loose == std::size_t(-1)) {
                        loose = notes.size();
                        beforeNotes = lastWhole;
                    }
                    notes.push_back(note(j, resume));
                    j = resume;
                    continue;
                }
            }
            if (stopBeforeNotes(part))
                return true;
            part = made(Part::Kind::Results, i, lastWhole);
            part.stop = at + 1;
            return finish(part);
        }
        if (stopBeforeNotes(part))
            return true;
        part = made(Part::Kind::Results, i, lastWhole);
        return finish(part);
    }

    // The user's lines from index from to index to (not included) as a note.
    Part::Note note(long from, long to) const {
        return {from + 1, to, lines[std::size_t(from)].start, lines[std::size_t(to - 1)].next};
    }
    // The first line of the record whose last line is line last: K lines up, the notes between them aside.
    long firstLineOf(long last) const {
        long at = last;
        for (long k = K - 1; k > 0; --k) {
            --at;
            while (at > 0 && !ResultsFormat::isRecordLine(text(at), speciesCount, k))
                --at;
        }
        return at;
    }

    // A line a user types between the lines of a header or a record, which the program writes in one
    // piece: any line but a record's (of its first line or of line k) and the marker that opens a part
    // ("ERROR" or "!$END" there, with the record going on after them, is the user's).
    bool isInnerNote(std::string_view line, long k) const {
        return line != Marker && !ResultsFormat::isRecordLine(line, speciesCount, 0) &&
               !ResultsFormat::isRecordLine(line, speciesCount, k);
    }

    // A line a user types among the records: none of the program's own words that end its records
    // or open a part, and no line of numbers alone, which is a record damaged or cut short.
    bool isNoteLine(std::string_view line) const {
        if (line == Marker || line == ErrorLine || line == ErrorPartEnd || isKeyword(line, Finish) ||
            startsWithKeyword(line, Marker) || startsWithKeyword(line, ErrorLine))
            return false;
        return trimmed(line).empty() ||
               line.find_first_not_of(" \t0123456789.+-EeDd") != std::string_view::npos;
    }

    bool lenient;
    const std::vector<Line> &lines;
    long count;
    long speciesCount;
    long K;
    bool lastEnded;
    bool shortCutsProven;
    std::vector<std::string> header, headerInBytes;
};

} // namespace

std::vector<Line> splitLines(std::string_view file) {
    std::vector<Line> result;
    std::size_t start = 0;
    while (start < file.size()) {
        std::size_t end = file.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = file.size();
        std::size_t next = end;
        if (next < file.size())
            next += (file[next] == '\r' && next + 1 < file.size() && file[next + 1] == '\n') ? 2 : 1;
        result.push_back({file.substr(start, end - start), start, next});
        start = next;
    }
    return result;
}

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool isKeyword(std::string_view line, std::string_view keyword) { return upper(trimmed(line)) == keyword; }

bool startsWithKeyword(std::string_view line, std::string_view keyword) {
    return upper(trimmed(line)).starts_with(keyword);
}

bool readNumber(std::string_view text, double &value) {
    text = trimmed(text);
    std::string plain;
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            plain += text[i++];
        return i - from;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            plain += '-';
        ++i;
    }
    std::size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        plain += text[i++];
        mantissa += digits();
    }
    if (mantissa == 0)
        return false;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        plain += 'E';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            plain += text[i++];
        if (digits() == 0)
            return false;
    }
    if (i != text.size())
        return false;
    double v = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), v);
    if (error != std::errc() || end != plain.data() + plain.size() || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

std::string speciesName(std::string_view firstLine) {
    return std::string(trimmed(FileColumns::columns(firstLine, 7, 16)));
}

bool isMessageLine(std::string_view line, std::string_view previous) {
    if (previous.starts_with(IntegratorFailed) && isIntegratorWords(line))
        return true;
    return std::any_of(std::begin(MessageForms), std::end(MessageForms), [&](const MessageForm &form) {
        return line.starts_with(form.opening) &&
               (form.holds.empty() || line.find(form.holds, form.opening.size()) != std::string_view::npos);
    });
}

std::size_t errorPartAtEnd(const std::vector<Line> &lines) {
    long n = long(lines.size()) - 1;
    const std::size_t none = lines.empty() ? 0 : lines.back().next;
    while (n >= 0 && trimmed(lines[std::size_t(n)].text).empty())
        --n;
    if (n < 2 || lines[std::size_t(n)].text != ErrorPartEnd)
        return none;
    long m = n - 1;
    while (m > 0 && lines[std::size_t(m)].text != ErrorLine)
        --m;
    if (m <= 0 || m == n - 1)
        return none;
    for (long k = m + 1; k < n; ++k)
        if (!isMessageLine(lines[std::size_t(k)].text, lines[std::size_t(k - 1)].text))
            return none;
    return lines[std::size_t(m)].start;
}

namespace {

// The mechanism by its counts, from the lines of the file; endLine 0 where they do not read.
Mechanism readMechanism(const std::vector<Line> &lines) {
    Mechanism mechanism;
    const long count = long(lines.size());
    const auto text = [&](long number) { return lines[std::size_t(number - 1)].text; };
    long N = 0, M = 0;
    if (count < 32 || !wholeNumber(value(text(10)), 1, 1000000, N) || !wholeNumber(value(text(11)), 0, 10000000, M) ||
        N > (count - 10) / 4)
        return mechanism;
    long at = 33;
    const auto filled = [&] {
        while (at <= count && trimmed(text(at)).empty())
            ++at;
        return at <= count;
    };
    if (!filled() || !startsWithKeyword(text(at), "THERMO"))
        return mechanism;
    ++at;
    std::vector<std::string> names;
    names.reserve(std::size_t(N));
    for (long k = 1; k <= N; ++k, at += 4) {
        if (at + 3 > count || isKeyword(text(at), "END"))
            return mechanism;
        names.push_back(speciesName(text(at)));
        mechanism.speciesLines.push_back(at);
    }
    if (at > count || !isKeyword(text(at), "END"))
        return mechanism;
    ++at;
    if (!filled() || !startsWithKeyword(text(at), "REACTIONS"))
        return mechanism;
    ++at;
    // Each reaction: its equation, code and rate lines, and the lines its code line calls for.
    for (long r = 1; r <= M; ++r) {
        if (!filled() || isKeyword(text(at), "END") || at + 2 > count)
            return mechanism;
        const std::string_view code = text(at + 1);
        long colliders = 0, extra = 0, fallOff = 0;
        if (!wholeNumber(FileColumns::columns(code, 55, 4), 0, 10, colliders) ||
            !wholeNumber(FileColumns::columns(code, 59, 4), 0, 2, extra) ||
            !wholeNumber(FileColumns::columns(code, 63, 4), 0, 3, fallOff))
            return mechanism;
        at += 3 + (extra != 0 ? 1 : 0) + (fallOff != 0 ? 1 : 0) + (colliders != 0 ? 3 : 0);
        if (at > count + 1)
            return mechanism;
    }
    if (!filled() || !isKeyword(text(at), "END"))
        return mechanism;
    mechanism.endLine = at;
    mechanism.end = lines[std::size_t(at - 1)].next;
    mechanism.names = std::move(names);
    return mechanism;
}

// The bytes of the part the record hashes: its own, from its mark line on, its notes aside.
std::string ownText(std::string_view file, const Part &part) {
    std::string own;
    for (const auto &[begin, end] : ownBytes(part))
        own.append(file.substr(begin, end - begin));
    return own;
}

// The line right before the part's first byte, as the record hashes it; empty at the file's start.
std::string beforeHash(const std::vector<Line> &lines, const Part &part) {
    const long first = part.mark > 0 ? part.mark : part.first;
    return first > 1 ? SolverRunRecord::linesHash(lines[std::size_t(first - 2)].text) : std::string();
}

// The program's part: the one the record names, found with the bytes it was written with, right after
// the line that stood before it then, and the last the program can have written (no part or mark line
// of another run after it). Every other part is the user's, and kept says why.
void choose(std::string_view file, const std::vector<Line> &lines, const SolverRunRecord::Entry *record,
            Layout &result) {
    const std::vector<Part> &parts = result.parts;
    std::vector<Kept::Why> why(parts.size(), Kept::Why::NoRecord);
    long taken = -1;
    if (record != nullptr && !record->id.empty() && !record->part.empty()) {
        std::vector<long> same; // the parts with the record's id and bytes
        for (long k = 0; k < long(parts.size()); ++k) {
            const Part &part = parts[std::size_t(k)];
            if (part.id != record->id)
                continue;
            if (SolverRunRecord::linesHash(ownText(file, part)) == record->part)
                same.push_back(k);
            else
                why[std::size_t(k)] = Kept::Why::Changed;
        }
        for (long k : same) {
            if (beforeHash(lines, parts[std::size_t(k)]) == record->before) {
                taken = k;
                break;
            }
        }
        for (long k : same)
            why[std::size_t(k)] = k == taken ? Kept::Why::NoRecord : taken >= 0 ? Kept::Why::Copy : Kept::Why::NoteAbove;
        if (taken >= 0) {
            // A part or a mark line of another run after it: the record no longer proves it the last.
            const Part &part = parts[std::size_t(taken)];
            bool later = false;
            for (long k = taken + 1; k < long(parts.size()) && !later; ++k)
                later = parts[std::size_t(k)].id != record->id;
            for (std::size_t n = std::size_t(part.last); n < lines.size() && !later; ++n) {
                const std::string id = SolverRunRecord::markId(lines[n].text);
                later = !id.empty() && id != record->id;
            }
            if (later) {
                why[std::size_t(taken)] = Kept::Why::LaterRun;
                for (long k : same)
                    if (why[std::size_t(k)] == Kept::Why::Copy)
                        why[std::size_t(k)] = Kept::Why::LaterRun;
                taken = -1;
            }
        }
    }
    result.taken = taken;
    for (long k = 0; k < long(parts.size()); ++k)
        if (k != taken)
            result.kept.push_back({k, why[std::size_t(k)]});
}

} // namespace

std::vector<std::pair<std::size_t, std::size_t>> ownBytes(const Part &part) {
    std::vector<std::pair<std::size_t, std::size_t>> result;
    std::size_t from = part.begin;
    for (const Part::Note &note : part.notes) {
        result.emplace_back(from, note.begin);
        from = note.end;
    }
    result.emplace_back(from, part.end);
    return result;
}

std::vector<std::pair<std::size_t, std::size_t>> Layout::takenBytes() const {
    if (const Part *taken = part())
        return ownBytes(*taken);
    return {};
}

Layout layout(std::string_view file, Reading reading, const SolverRunRecord::Entry *record) {
    Layout result;
    const std::vector<Line> lines = splitLines(file);
    result.mechanism = readMechanism(lines);
    const long end = result.mechanism.endLine;
    if (end == 0)
        return result;
    const Prover prover(file, lines, result.mechanism, reading);
    for (long i = end; i < long(lines.size()); ++i) {
        Part part;
        if (prover.part(i, part)) {
            // The mark line right before it, where the program put one; a cut that may begin either
            // the marker or a mark line ("!$R") is the marker after a whole mark.
            if ((part.mark == 0 || part.mark == part.first) && i > end)
                if (std::string id = prover.markOf(i - 1); !id.empty()) {
                    part.mark = i;
                    part.id = std::move(id);
                    part.begin = lines[std::size_t(i - 1)].start;
                }
            result.parts.push_back(part);
            i = part.last - 1;
            continue;
        }
        const std::string_view line = lines[std::size_t(i)].text;
        if (isKeyword(line, "END"))
            result.refusals.push_back({Refusal::Kind::End, i + 1, "the line \"" + std::string(trimmed(line)) + "\" stands after the Reactions block's \" End\" at line " +
                              std::to_string(end) +
                              ", which closes the reactions line 11 counts, and reads as a second end of the block; "
                              "remove the line or change its words"});
    }
    choose(file, lines, record, result);
    return result;
}

} // namespace SolverFileParts
