#pragma once
// Line ends of texts read from files and the clipboard, which may come from any system: CR LF,
// a lone LF or a lone CR, mixed within one text. Inside the program a text holds LF only; files
// the program writes for other programs end their lines with CR LF.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <vector>

namespace LineEnds {

// Every CR LF and every lone CR becomes LF.
QString toLf(QString text);

// The lines of the text, without their line ends. A line end at the very end starts no further
// line, so "a\r\n" is one line and an empty text has none; an empty line in between stays.
QStringList lines(QStringView text);

// The lines of a text one at a time, as lines() cuts them, without copying them: for long texts
// read once from start to end. The text must outlive the reader.
class Reader {
public:
    explicit Reader(QStringView text) : text_(text) {}
    // The next line; false at the end of the text.
    bool next(QStringView &line);

private:
    QStringView text_;
    qsizetype at_ = 0;
};

// Every line end (CR LF, LF or lone CR) becomes CR LF.
QString toCrLf(QString text);

// Each line followed by CR LF, as the program writes files for other programs; no lines give an
// empty text.
QString crLfText(const QStringList &lines);

// The three kinds of line end.
enum class End : unsigned char { Lf, CrLf, Cr };

// The characters of a line end.
QStringView endText(End end);

// How each line of a text ended, seen as the text is read, so that the text written back gives
// every line the end it had. A line is known again by its characters alone (a hash of them), so
// whatever changed the text in between (typing, a paste, a replace, an undo), the lines it left
// alone are found and keep their ends.
class Record {
public:
    // The next piece of the text as read, line ends and all; a CR at a piece's end waits for the next.
    void see(QStringView piece);
    // After the last piece.
    void finish();

    // The line end most lines have (of kinds equally common, the one met first); CR LF for a text
    // without line ends: a line a user adds ends as the file's lines do.
    End common() const;
    // The first line end of the text; CR LF for a text without line ends.
    End first() const;
    // Every line ends alike with a line end of the text (or none ends, and no break is shown).
    bool uniform() const;

    // The ends of the lines of a new text, given as the hashes of its lines (hash()), one fewer
    // than the lines: a line the recorded text held in the same order keeps its own end; a line
    // the recorded text held elsewhere (moved, or copied) keeps the end it had there; where lines
    // were changed, a changed line that stands in place of one recorded line, and the last of
    // several in place of some, keep that line's end; every other line takes common().
    std::vector<End> endsFor(const std::vector<std::uint64_t> &lines) const;

    // The record of a text whose lines have these hashes and ends (one end fewer than lines).
    static Record of(std::vector<std::uint64_t> lines, std::vector<End> ends);

    // The hash of a line's characters, as the record keeps it.
    static std::uint64_t hash(QStringView line);
    static std::uint64_t hash(std::uint64_t running, QStringView more);
    static constexpr std::uint64_t EmptyHash = 14695981039346656037ULL;

private:
    std::vector<std::uint64_t> hashes_; // one for each line, the last one's too (its end is none)
    std::vector<End> ends_;
    std::uint64_t running_ = EmptyHash;
    bool crPending_ = false;
    std::size_t counts_[3] = {0, 0, 0};
    void end(End kind);
};

} // namespace LineEnds
