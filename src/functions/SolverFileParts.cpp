#include "functions/SolverFileParts.h"

#include "common/text/FileColumns.h"
#include "functions/ResultsFormat.h"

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
constexpr std::string_view MarkWord = "!$RUN";

// The n of a line that begins as a mark line does ("!$RUN", a blank, the digits of n); false for
// any other line.
bool markNumber(std::string_view line, long &n) {
    const std::string prefix = std::string(MarkWord) + " ";
    if (!line.starts_with(prefix))
        return false;
    std::size_t at = prefix.size(), end = at;
    while (end < line.size() && end - at < 9 && line[end] >= '0' && line[end] <= '9')
        ++end;
    if (end == at || line[at] == '0')
        return false;
    n = std::stol(std::string(line.substr(at, end - at)));
    return true;
}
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
          headerInBytes(ResultsFormat::headerLinesInBytes(mechanism.names)),
          firstLine(lines.empty() ? std::string_view() : lines.front().text), names(mechanism.names) {}

    // The n of line i where it is a mark line of this file; 0 where it is not.
    long markRun(long i) const {
        const std::string_view line = text(i);
        long n = 0;
        return markNumber(line, n) && line == runMark(firstLine, names, n) ? n : 0;
    }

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

    // Line i, the last, is the beginning of a mark line of this file the end of the file cut; run is
    // its n, or the largest there is where the cut leaves it unsure (the part of a run that was
    // writing is the file's last).
    bool markCut(long i, long &run) const {
        const std::string_view line = text(i);
        if (!cutAtEnd(i) || line.empty())
            return false;
        const std::string prefix = std::string(MarkWord) + " ";
        if (line.size() <= prefix.size()) {
            if (!prefix.starts_with(line) || (line.size() < ShortestCut && !shortCutsProven))
                return false;
            run = LONG_MAX;
            return true;
        }
        long n = 0;
        if (!markNumber(line, n))
            return false;
        const std::string whole = runMark(firstLine, names, n);
        if (line.size() >= whole.size() || !whole.starts_with(line))
            return false;
        run = line.find(' ', prefix.size()) == std::string_view::npos ? LONG_MAX : n;
        return true;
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
            long run = 0;
            if (markCut(i, run) || cutOf(i, Marker)) {
                part = made(Part::Kind::Results, i, i);
                if (run > 0) {
                    part.mark = i + 1;
                    part.run = run;
                }
                return true;
            }
            if (i == count - 1 && (run = markRun(i)) > 0) {
                part = made(Part::Kind::Results, i, i);
                part.mark = i + 1;
                part.run = run;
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
    std::string_view firstLine;
    const std::vector<std::string> &names;
};

std::string counted(long count, const char *one, const char *many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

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

// Whether a results part of an earlier build begins at this file's initial state: its first record
// holds the initial time, the initial temperature and the mass fractions of the THERMO block's mole
// fractions and weights, its header this file's species. A part of another run (another temperature,
// other fractions, other species) does not; nor does a part without a record.
bool startsAtInitialState(const std::vector<Line> &lines, const Mechanism &mechanism, const Part &part) {
    if (part.kind != Part::Kind::Results || part.record == 0 ||
        (!part.labels.empty() && part.labels != mechanism.names))
        return false;
    const long N = long(mechanism.names.size()), K = ResultsFormat::lineCount(N);
    const auto text = [&](long number) { return lines[std::size_t(number - 1)].text; };
    const auto isNote = [&](long number) {
        return std::any_of(part.notes.begin(), part.notes.end(),
                           [&](const Part::Note &note) { return number >= note.first && number <= note.last; });
    };
    std::vector<double> record;
    for (long at = part.record, k = 0; k < K && at <= part.last; ++at) {
        if (isNote(at))
            continue;
        std::string_view line = text(at);
        while (!line.empty()) {
            const std::size_t start = line.find_first_not_of(" \t");
            if (start == std::string_view::npos)
                break;
            const std::size_t end = std::min(line.find_first_of(" \t", start), line.size());
            double v = 0;
            if (!readNumber(line.substr(start, end - start), v))
                return false;
            record.push_back(v);
            line.remove_prefix(end);
        }
        ++k;
    }
    if (long(record.size()) != N + 2)
        return false;
    double t0 = 0, T0 = 0;
    if (!readNumber(value(text(19)), t0) || !readNumber(value(text(16)), T0))
        return false;
    std::vector<double> mass(std::size_t(N), 0.0);
    double total = 0;
    for (long k = 0; k < N; ++k) {
        const long first = mechanism.speciesLines[std::size_t(k)];
        const std::string_view head = text(first), last = text(first + 3);
        double x = 0, w = 0;
        if (!readNumber(FileColumns::columns(head, 74, head.size()), x) ||
            !readNumber(FileColumns::columns(last, 61, 15), w))
            return false;
        mass[std::size_t(k)] = x * w;
        total += x * w;
    }
    if (!(total > 0))
        return false;
    // The records carry ten digits; the weights in the columns five decimals.
    const auto near = [](double a, double b, double relative, double absolute) {
        return std::fabs(a - b) <= relative * std::max(std::fabs(a), std::fabs(b)) + absolute;
    };
    if (!near(record[0], t0, 1e-9, 0) || !near(record[1], T0, 1e-9, 0))
        return false;
    for (long k = 0; k < N; ++k)
        if (!near(record[std::size_t(k + 2)], mass[std::size_t(k)] / total, 1e-6, 1e-12))
            return false;
    return true;
}

// The program's part: the marked part of the highest n; in a file no part of which is marked, as
// earlier builds left it; a refusal where the file cannot tell.
void choose(std::string_view file, const std::vector<Line> &lines, Reading reading, Layout &result) {
    const std::vector<Part> &parts = result.parts;
    if (parts.empty())
        return;
    const long last = long(parts.size()) - 1;
    const auto bytesOf = [&](const Part &part) {
        std::string own;
        for (const auto &[begin, end] : ownBytes(part))
            own.append(file.substr(begin, end - begin));
        return own;
    };
    const auto named = [&](const Part &part) {
        return "\"" + std::string(trimmed(lines[std::size_t(part.first - 1)].text)) + "\" at line " +
               std::to_string(part.first);
    };
    const auto range = [&](const Part &part) {
        const long first = part.mark > 0 ? part.mark : part.first;
        return first == part.last ? "line " + std::to_string(first)
                                  : "lines " + std::to_string(first) + " to " + std::to_string(part.last);
    };
    const auto refuse = [&](const Part &one, const Part &other, const std::string &why) {
        Refusal refusal;
        refusal.kind = Refusal::Kind::Parts;
        refusal.line = other.first;
        refusal.other = one.first;
        refusal.why = why;
        result.refusals.push_back(std::move(refusal));
    };
    // Copies byte for byte: the first goes, so that every copy after it stays beside the lines the
    // user wrote around it ("kept for comparison:"); the bytes that stay are the same either way. The
    // readers show the one the place names, which holds the same records.
    const auto takeOf = [&](const std::vector<long> &among) {
        const std::string bytes = bytesOf(parts[std::size_t(among.front())]);
        for (long k : among)
            if (bytesOf(parts[std::size_t(k)]) != bytes)
                return false;
        result.taken = reading == Reading::Proof ? among.front() : among.back();
        return true;
    };

    // Marked parts: the one of the highest n.
    long top = 0;
    for (const Part &part : parts)
        top = std::max(top, part.run);
    if (top > 0) {
        std::vector<long> latest;
        for (long k = 0; k <= last; ++k)
            if (parts[std::size_t(k)].run == top)
                latest.push_back(k);
        if (latest.size() == 1) {
            result.taken = latest.front();
            return;
        }
        if (takeOf(latest))
            return;
        const Part &one = parts[std::size_t(latest[0])], &other = parts[std::size_t(latest[1])];
        refuse(one, other,
               "after its mechanism the file holds two parts of the solver program's forms, " + named(one) + " and " +
                   named(other) + ", that differ and carry the same mark of the run that wrote them (\"" +
                   std::string(trimmed(lines[std::size_t(one.mark - 1)].text)) +
                   "\" before each): the file cannot tell which one the solver program wrote last. Add a word to the "
                   "mark line of the one you keep (line " + std::to_string(one.mark) + ", or line " +
                   std::to_string(other.mark) + "), or remove that part, and run again");
        return;
    }

    // A file earlier builds wrote.
    if (last == 0) {
        result.taken = 0;
        return;
    }
    std::vector<long> all;
    for (long k = 0; k <= last; ++k)
        all.push_back(k);
    if (takeOf(all))
        return;
    const Part &candidate = parts.back();
    const Part &other = parts[std::size_t(last - 1)];
    bool atEnd = true;
    for (std::size_t n = std::size_t(candidate.last); n < lines.size() && atEnd; ++n)
        atEnd = trimmed(lines[n].text).empty();
    bool adjacent = true;
    for (long n = other.last; n < candidate.first - 1 && adjacent; ++n)
        adjacent = trimmed(lines[std::size_t(n)].text).empty();
    // The build before, on a file whose counts did not read, put its ERROR part for it right after the
    // results of the run before, at the end of the file: both are the program's.
    if (candidate.kind == Part::Kind::Error && other.kind == Part::Kind::Results && other.error == 0 && atEnd &&
        adjacent && candidate.error < long(lines.size()) &&
        lines[std::size_t(candidate.error)].text.starts_with("The solver file is malformed")) {
        result.taken = last;
        result.stale = last - 1;
        return;
    }
    // A results part after ERROR texts alone: those are the user's notes (a run replaces its own ERROR
    // part, so one before the results is no part of the program's last).
    const bool otherResults = std::any_of(parts.begin(), parts.end() - 1,
                                          [](const Part &part) { return part.kind == Part::Kind::Results; });
    if (candidate.kind == Part::Kind::Results && !otherResults) {
        result.taken = last;
        return;
    }
    // Results parts of other runs the user keeps beside the program's: the one part that begins at
    // this file's initial state is the program's, where no ERROR part follows it (that may be the
    // program's, for a file it could not read).
    std::vector<long> atStart;
    for (long k = 0; k <= last; ++k)
        if (startsAtInitialState(lines, result.mechanism, parts[std::size_t(k)]))
            atStart.push_back(k);
    if (atStart.size() == 1 &&
        std::all_of(parts.begin() + atStart.front(), parts.end(),
                    [](const Part &part) { return part.kind == Part::Kind::Results; })) {
        result.taken = atStart.front();
        return;
    }
    std::string why = "after its mechanism the file holds two parts of the solver program's forms, " + named(other) +
                      " and " + named(candidate) + ", and neither carries the mark the solver program now puts before "
                      "the part it writes (a line \"!$RUN ...\"): the file, written by an earlier build, cannot tell "
                      "which one the solver program wrote last";
    if (candidate.kind == Part::Kind::Error)
        why += " (the ERROR part may be the one it wrote for a file it could not read, or a console's text pasted "
               "there)";
    why += ". Add a word to the first line of the one you keep as your note (" + range(other) + ", or " +
           range(candidate) + "), or remove it, and run again";
    refuse(other, candidate, why);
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

std::string runMark(std::string_view firstLine, const std::vector<std::string> &names, long n) {
    // FNV-1a, 64 bits: the same digits on every machine and build.
    std::uint64_t hash = 14695981039346656037ull;
    const auto add = [&](std::string_view text) {
        for (const char c : text) {
            hash ^= std::uint64_t(static_cast<unsigned char>(c));
            hash *= 1099511628211ull;
        }
        hash ^= std::uint64_t('\n');
        hash *= 1099511628211ull;
    };
    add(firstLine);
    for (const std::string &name : names)
        add(name);
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llX", static_cast<unsigned long long>(hash));
    return std::string(MarkWord) + " " + std::to_string(n) + " " + digits;
}

std::vector<std::pair<std::size_t, std::size_t>> Layout::takenBytes() const {
    std::vector<std::pair<std::size_t, std::size_t>> result;
    if (stale >= 0)
        result = ownBytes(parts[std::size_t(stale)]);
    if (const Part *taken = part())
        for (const auto &range : ownBytes(*taken))
            result.push_back(range);
    return result;
}

long Layout::nextRun() const {
    long n = 0;
    for (long k = 0; k < long(parts.size()); ++k)
        if (k != taken && k != stale && parts[std::size_t(k)].run != LONG_MAX)
            n = std::max(n, parts[std::size_t(k)].run);
    return n + 1;
}

Layout layout(std::string_view file, Reading reading) {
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
                if (const long run = prover.markRun(i - 1); run > 0) {
                    part.mark = i;
                    part.run = run;
                    part.begin = lines[std::size_t(i - 1)].start;
                }
            result.parts.push_back(part);
            i = part.last - 1;
            continue;
        }
        const std::string_view line = lines[std::size_t(i)].text;
        const long N = long(result.mechanism.names.size());
        if (line == Marker) {
            // What the user can do: take out the earlier results, to their "!$END" where one follows.
            std::string what = "remove the earlier results from line " + std::to_string(i + 1);
            for (long n = i + 1; n < long(lines.size()); ++n)
                if (isKeyword(lines[std::size_t(n)].text, Finish)) {
                    what += " to line " + std::to_string(n + 1) + " (\"!$END\")";
                    break;
                }
            result.refusals.push_back(
                {Refusal::Kind::Marker, i + 1,
                 "the line \"!$RESULTS\" opens no results part the solver program wrote: the header record after it (" +
                     counted(ResultsFormat::lineCount(N), "line", "lines") +
                     ") does not hold \"Time(s)\", \"T(K)\" and a label for each of the " + counted(N, "species", "species") +
                     " of the THERMO block, so no reader can tell its lines from the user's there; " + what +
                     ", or add a word to that line, and run again"});
        } else if (isKeyword(line, "END"))
            result.refusals.push_back({Refusal::Kind::End, i + 1, "the line \"" + std::string(trimmed(line)) + "\" stands after the Reactions block's \" End\" at line " +
                              std::to_string(end) +
                              ", which closes the reactions line 11 counts, and reads as a second end of the block; "
                              "remove the line or change its words"});
    }
    choose(file, lines, reading, result);
    return result;
}

} // namespace SolverFileParts
