#include "documents/TextFile.h"

#include "common/state/ErrorTrap.h"
#include "common/text/FileIdentity.h"
#include "common/state/Globals.h"
#include "common/text/LineEnds.h"
#include "common/widgets/OutputFiles.h"
#include "documents/LinePieces.h"
#include "documents/RtfReader.h"
#include "documents/RtfWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

TextFile::TextFile(const QString &path) : path(path) {}

namespace {

const QByteArray Utf8Mark = QByteArrayLiteral("\xEF\xBB\xBF");
const QByteArray Utf16LeMark = QByteArrayLiteral("\xFF\xFE");
const QByteArray Utf16BeMark = QByteArrayLiteral("\xFE\xFF");

// The file opened for reading, or the load error that says why it is not.
void openForReading(const QString &path, QFile &file) {
    const QFileInfo info(path);
    if (!info.exists())
        throw TextFile::LoadError{53, QStringLiteral("File not found")};
    file.setFileName(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly))
        throw TextFile::LoadError{75, QStringLiteral("Path/File access error")};
}

// Where a piece of UTF-8 bytes ends so that no character is cut: before the lead byte of a last
// character of several bytes (it comes whole with the next piece).
qsizetype wholeCharacters(const QByteArray &bytes) {
    const qsizetype size = bytes.size();
    for (qsizetype i = size - 1; i >= std::max<qsizetype>(0, size - 4); --i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if ((byte & 0xC0) != 0x80)
            return byte >= 0xC0 ? i : size;
    }
    return size;
}

// The characters held apart, and the noncharacters that stand in for them: sets of three from
// U+FDD2 on, the first set the file does not hold.
constexpr char16_t HeldApart[3] = {0x2029, 0xFDD0, 0xFDD1};
constexpr int StandInSets = 10;
QString standInSet(int set) {
    const auto first = char16_t(0xFDD2 + 3 * set);
    const char16_t set3[3] = {first, char16_t(first + 1), char16_t(first + 2)};
    return QString::fromUtf16(set3, 3);
}

enum class Pass { Read, NotUtf8, NotUtf16, StandInTaken };

enum class Encoding { Utf8, Windows1252, Utf16Le, Utf16Be };

// The bytes at a file's start that tell UTF-16 without a byte order mark.
constexpr qint64 UnmarkedSample = 1 << 16;

// The byte order of a UTF-16 text without a mark, told by its first bytes: a NUL in every other
// byte where the text is Latin (at least a quarter of its characters), never a NUL in the other
// half of a character, never a character of two NULs. Nothing for any other text.
std::optional<Encoding> unmarkedUtf16(const QByteArray &start) {
    const qsizetype units = start.size() / 2;
    qsizetype lowNul = 0, highNul = 0; // characters whose first, or second, byte is NUL
    for (qsizetype i = 0; i < units; ++i) {
        const bool first = start[2 * i] == 0, second = start[2 * i + 1] == 0;
        if (first && second)
            return std::nullopt;
        lowNul += first ? 1 : 0;
        highNul += second ? 1 : 0;
    }
    if (lowNul == 0 && highNul > 0 && 4 * highNul >= units)
        return Encoding::Utf16Le;
    if (highNul == 0 && lowNul > 0 && 4 * lowNul >= units)
        return Encoding::Utf16Be;
    return std::nullopt;
}

// The held-apart characters of a piece replaced by their stand-ins. Notes whether the piece held
// any of them (heldApart) and any of the stand-ins as a character of its own (standIn).
void standIn(QString &piece, const QString &standIns, bool &heldApart, bool &standIn) {
    if (standIns.isEmpty())
        return;
    for (QChar &c : piece) {
        const char16_t u = c.unicode();
        if (u < 0x2029 || u > 0xFDEF)
            continue;
        for (int i = 0; i < 3; ++i) {
            if (u == HeldApart[i]) {
                c = standIns[i];
                heldApart = true;
                break;
            }
            if (c == standIns[i]) {
                standIn = true;
                break;
            }
        }
    }
}

// The bytes end inside a character of several bytes, and all before it is UTF-8 with such
// characters in it: the file is UTF-8 and cut there. (A Windows-1252 text of plain letters that
// ends in one accented letter reads the same way; it holds no UTF-8 character before.)
// nonAsciiBefore: the pieces before the bytes held such characters.
bool endsInsideCharacter(const QByteArray &bytes, bool nonAsciiBefore) {
    const qsizetype size = bytes.size();
    for (qsizetype i = size - 1; i >= std::max<qsizetype>(0, size - 3); --i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if ((byte & 0xC0) == 0x80)
            continue;
        const qsizetype length = byte >= 0xF0 && byte <= 0xF4 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC2 ? 2 : 0;
        if (length == 0 || byte > 0xF4 || size - i >= length)
            return false;
        const QByteArrayView before(bytes.constData(), i);
        if (!nonAsciiBefore &&
            std::none_of(before.begin(), before.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
            return false;
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        decoder.decode(before);
        return !decoder.hasError();
    }
    return false;
}

// One pass over the file in one encoding: NotUtf8 when the bytes are not UTF-8 (utf8 only),
// StandInTaken when the file holds both a character held apart and one of its stand-ins.
// cutLine: the line a UTF-8 file ends on when its only fault is a last character cut short.
Pass readPieces(QFile &file, Encoding encoding, qsizetype pieceBytes, const std::function<void(const QString &)> &take,
                bool marked, LineEnds::Record &lineEnds, const QString &standIns, bool &heldApart, int &cutLine) {
    const bool utf8 = encoding == Encoding::Utf8;
    const bool utf16 = encoding == Encoding::Utf16Le || encoding == Encoding::Utf16Be;
    // One decoder for the whole file: a character cut between two pieces is put together. The mark
    // is passed over before the first piece; a second one is the text's own character.
    QStringDecoder utf16Decoder(encoding == Encoding::Utf16Be ? QStringDecoder::Utf16BE : QStringDecoder::Utf16LE,
                                QStringDecoder::Flag::ConvertInitialBom);
    qint64 utf16Bytes = 0;
    if (utf16 && marked && file.read(2).size() != 2)
        return Pass::NotUtf16;
    bool standInHeld = false;
    int lineCount = 0;
    bool nonAscii = false; // a character of several bytes was read
    QByteArray bytes;
    bool afterCr = false;
    bool first = true;
    while (true) {
        const qsizetype kept = bytes.size();
        bytes.resize(kept + pieceBytes);
        const qint64 got = file.read(bytes.data() + kept, pieceBytes);
        if (got < 0)
            throw TextFile::LoadError{75, QStringLiteral("Path/File access error")};
        bytes.resize(kept + got);
        const bool atEnd = got == 0;
        if (utf16 && atEnd && utf16Bytes % 2 != 0) {
            // An odd byte at the end is half a character: the file is not the UTF-16 its mark says.
            cutLine = lineCount + 1;
            return Pass::NotUtf16;
        }
        if (bytes.isEmpty()) {
            lineEnds.finish();
            return Pass::Read;
        }
        QString piece;
        qsizetype used = bytes.size();
        if (utf16) {
            utf16Bytes += used;
            piece = utf16Decoder.decode(QByteArrayView(bytes.constData(), used));
            standIn(piece, standIns, heldApart, standInHeld);
            if (heldApart && standInHeld)
                return Pass::StandInTaken;
        } else if (utf8) {
            if (!atEnd)
                used = wholeCharacters(bytes);
            // Whatever the decoder does with a byte order mark, it does so only at the file's start.
            QStringDecoder decoder(QStringDecoder::Utf8,
                                   first ? QStringDecoder::Flag::Stateless
                                         : QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
            piece = decoder.decode(QByteArrayView(bytes.constData(), used));
            if (decoder.hasError()) {
                if (atEnd && endsInsideCharacter(bytes, nonAscii)) {
                    QString text = LineEnds::toLf(piece);
                    if (afterCr && text.startsWith(QLatin1Char('\n')))
                        text.remove(0, 1);
                    cutLine = lineCount + int(text.count(QLatin1Char('\n'))) + 1;
                }
                return Pass::NotUtf8;
            }
            nonAscii = nonAscii || std::any_of(bytes.cbegin(), bytes.cbegin() + used,
                                               [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
            standIn(piece, standIns, heldApart, standInHeld);
            if (heldApart && standInHeld)
                return Pass::StandInTaken;
        } else {
            piece.resize(used);
            QChar *out = piece.data();
            for (qsizetype i = 0; i < used; ++i)
                out[i] = RtfReader::fromWindows1252(static_cast<unsigned char>(bytes[i]));
        }
        bytes.remove(0, used);
        first = first && used == 0;
        if (piece.isEmpty())
            continue;
        // A CR LF may be cut between two pieces: the LF after a CR that ended a piece is dropped.
        const bool lfAfterCr = afterCr && piece.front() == QLatin1Char('\n');
        afterCr = piece.back() == QLatin1Char('\r');
        lineEnds.see(piece);
        piece = LineEnds::toLf(std::move(piece));
        if (lfAfterCr)
            piece.remove(0, 1);
        lineCount += int(piece.count(QLatin1Char('\n')));
        if (!piece.isEmpty())
            take(piece);
    }
}

} // namespace

QByteArray TextFile::read() const {
    QFile file;
    openForReading(path, file);
    QByteArray bytes = file.readAll();
    // A read that fails part way gives the bytes before the failure: they are not the file.
    if (file.error() != QFileDevice::NoError)
        throw LoadError{75, QStringLiteral("Path/File access error")};
    return bytes;
}

TextFile::PlainForm TextFile::readPlainText(const std::function<void(const QString &)> &take,
                                            const std::function<void()> &restart, qsizetype pieceBytes) const {
    QFile file;
    openForReading(path, file);
    PlainForm form;
    form.byteOrderMark = file.peek(3) == Utf8Mark;
    auto lineEnds = std::make_shared<LineEnds::Record>();
    Encoding encoding = Encoding::Utf8;
    bool marked = false;
    bool oddUtf16 = false;
    // A text that begins with the UTF-16 byte order mark is UTF-16 in the byte order the mark gives;
    // one without a mark where its bytes show it.
    if (const QByteArray mark = file.peek(2); mark == Utf16LeMark || mark == Utf16BeMark) {
        encoding = mark == Utf16LeMark ? Encoding::Utf16Le : Encoding::Utf16Be;
        marked = true;
    } else if (const std::optional<Encoding> unmarked = unmarkedUtf16(file.peek(UnmarkedSample))) {
        // A file of an odd length cannot be UTF-16: it is read byte for byte, and said so.
        oddUtf16 = file.size() % 2 != 0;
        if (!oddUtf16)
            encoding = *unmarked;
    }
    if (encoding == Encoding::Utf16Le || encoding == Encoding::Utf16Be) {
        form.utf16 = true;
        form.bigEndian = encoding == Encoding::Utf16Be;
        form.byteOrderMark = marked;
    }
    // Windows-1252 has none of the characters held apart: its pass always reads.
    for (int set = 0;;) {
        // A file that holds every set keeps the document's reading of them (ends of lines).
        const QString standIns = set < StandInSets ? standInSet(set) : QString();
        bool heldApart = false;
        int cutLine = 0;
        const Pass pass =
            readPieces(file, encoding, pieceBytes, take, marked, *lineEnds, standIns, heldApart, cutLine);
        if (pass == Pass::Read) {
            form.standIns = heldApart ? standIns : QString();
            break;
        }
        restart();
        if (!file.seek(0))
            throw LoadError{75, QStringLiteral("Path/File access error")};
        *lineEnds = LineEnds::Record();
        if (pass == Pass::NotUtf8) {
            // Read as Windows-1252, every byte stays as the file has it: a save writes them back.
            if (cutLine > 0)
                form.note = QStringLiteral("The file ends on line %1 inside a UTF-8 character: it may be cut "
                                           "short. It was read as Windows-1252, which keeps every byte.")
                                .arg(cutLine);
            encoding = Encoding::Windows1252;
            form.windows1252 = true;
            form.byteOrderMark = false;
        } else if (pass == Pass::NotUtf16) {
            form.note = QStringLiteral("The file begins with a UTF-16 byte order mark, but ends on line %1 inside a "
                                       "UTF-16 character. It was read as Windows-1252, which keeps every byte.")
                            .arg(cutLine);
            marked = false;
            encoding = Encoding::Windows1252;
            form.windows1252 = true;
            form.utf16 = form.bigEndian = form.byteOrderMark = false;
        } else {
            ++set;
        }
    }
    if (oddUtf16)
        form.note = QStringLiteral("The file looks like UTF-16 without a byte order mark (a NUL in every other "
                                   "byte), but its length is odd. It was read byte for byte as %1: a save writes "
                                   "back the bytes of every line not edited, and each letter typed as %2.")
                        .arg(form.windows1252 ? QStringLiteral("Windows-1252") : QStringLiteral("UTF-8"),
                             form.windows1252 ? QStringLiteral("one byte") : QStringLiteral("its UTF-8 bytes"));
    form.lines = std::move(lineEnds);
    return form;
}

QString TextFile::heldApart() { return QString::fromUtf16(HeldApart, 3); }

QString TextFile::plainLeavesOut(const QTextDocument *document) {
    int raised = 0, pictures = 0, tables = 0;
    QSet<const QTextList *> lists;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (!RtfWriter::listMark(block).isEmpty())
            lists.insert(block.textList());
        bool raisedBefore = false; // a run raised or lowered that goes on from the last fragment
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (format.isImageFormat()) {
                pictures += fragment.fragment().length();
                raisedBefore = false;
                continue;
            }
            const bool isRaised = format.verticalAlignment() == QTextCharFormat::AlignSuperScript ||
                                  format.verticalAlignment() == QTextCharFormat::AlignSubScript ||
                                  format.intProperty(RtfProperty::Raise) != 0;
            raised += isRaised && !raisedBefore ? 1 : 0;
            raisedBefore = isRaised;
        }
    }
    const std::function<void(QTextFrame *)> countTables = [&](QTextFrame *frame) {
        for (QTextFrame *child : frame->childFrames()) {
            tables += qobject_cast<QTextTable *>(child) ? 1 : 0;
            countTables(child);
        }
    };
    countTables(document->rootFrame());
    QStringList parts;
    const auto count = [](int n, const char *one, const char *many) {
        return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
    };
    if (raised > 0)
        parts << count(raised, "superscript or subscript", "superscripts or subscripts") +
                     QStringLiteral(" (written on the line: 1.2x10^13 becomes 1.2x1013)");
    if (pictures > 0)
        parts << count(pictures, "picture", "pictures") + QStringLiteral(" (left out)");
    if (tables > 0)
        parts << count(tables, "table", "tables") + QStringLiteral(" (each cell on a line of its own)");
    if (!lists.isEmpty())
        parts << count(int(lists.size()), "list", "lists") +
                     QStringLiteral(" (numbers and bullets written as text)");
    if (parts.size() > 1)
        parts.last().prepend(QStringLiteral("and "));
    return parts.join(parts.size() > 2 ? QStringLiteral(", ") : QStringLiteral(" "));
}

QString TextFile::plainCharacters(const QTextDocument *document) {
    QString raw = document->toRawText();
    // From the end, so that each place still counts from the start of the text as it was.
    std::vector<std::pair<int, QString>> edits; // at a place: a character out (empty), or a list mark in
    // The breaks between the pieces of a line shown in pieces go: the line is one.
    for (const int at : LinePieces::breaks(document, 0, int(raw.size())))
        edits.emplace_back(at, QString());
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (const QString mark = RtfWriter::listMark(block); !mark.isEmpty())
            edits.emplace_back(block.position(), mark + QLatin1Char('\t'));
        if (!raw.contains(QChar::ObjectReplacementCharacter))
            continue;
        // Plain text holds no picture; a U+FFFC the text holds as a character stays.
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            if (fragment.fragment().charFormat().isImageFormat())
                for (int i = 0; i < fragment.fragment().length(); ++i)
                    if (const int at = fragment.fragment().position() + i;
                        at < raw.size() && raw[at] == QChar::ObjectReplacementCharacter)
                        edits.emplace_back(at, QString());
    }
    // A picture at the start of a list item goes out before the item's mark comes in at its place.
    std::stable_sort(edits.begin(), edits.end(), [](const auto &a, const auto &b) {
        return a.first != b.first ? a.first > b.first : a.second.isEmpty() && !b.second.isEmpty();
    });
    for (const auto &[at, mark] : edits) {
        if (!mark.isEmpty())
            raw.insert(at, mark);
        else if (at < raw.size())
            raw.remove(at, 1);
    }
    return raw;
}

namespace {

// The plain text of the document as it stands: no-break spaces, line separators and control codes
// stay; only the ends of its paragraphs (a line shown in pieces is one), and the edges of pasted
// tables, become line ends, each line's own where the file had the line (as the form's record
// keeps them). The characters the
// file held apart go back in for their stand-ins. Gives the record of the text written in lines.
QString plainText(const QTextDocument *document, const TextFile::PlainForm &form,
                  std::shared_ptr<const LineEnds::Record> *lines = nullptr) {
    const QString raw = TextFile::plainCharacters(document);
    const auto separator = [](QChar c) {
        return c == QChar::ParagraphSeparator || c == QChar(0xFDD0) || c == QChar(0xFDD1);
    };
    std::vector<qsizetype> starts{0};
    for (qsizetype i = 0; i < raw.size(); ++i)
        if (separator(raw[i]))
            starts.push_back(i + 1);
    const auto lineOf = [&](size_t n) {
        const qsizetype from = starts[n];
        const qsizetype to = n + 1 < starts.size() ? starts[n + 1] - 1 : raw.size();
        return QStringView(raw).sliced(from, to - from);
    };
    std::vector<std::uint64_t> hashes;
    const LineEnds::Record none;
    const LineEnds::Record &record = form.lines ? *form.lines : none;
    std::vector<LineEnds::End> ends;
    if (record.uniform()) {
        ends.assign(starts.size() - 1, record.common());
        if (lines)
            hashes.assign(starts.size(), LineEnds::Record::EmptyHash);
    } else {
        hashes.reserve(starts.size());
        for (size_t n = 0; n < starts.size(); ++n)
            hashes.push_back(LineEnds::Record::hash(lineOf(n)));
        ends = record.endsFor(hashes);
    }
    QString text;
    text.reserve(raw.size() + qsizetype(ends.size()));
    for (size_t n = 0; n < starts.size(); ++n) {
        text += lineOf(n);
        if (n < ends.size())
            text += LineEnds::endText(ends[n]);
    }
    const QString originals = TextFile::heldApart();
    for (qsizetype i = 0; i < form.standIns.size() && i < originals.size(); ++i)
        text.replace(form.standIns[i], originals[i]);
    if (lines)
        *lines = std::make_shared<const LineEnds::Record>(LineEnds::Record::of(std::move(hashes), std::move(ends)));
    return text;
}

QString systemReason(int code) { return QString::fromStdString(std::generic_category().message(code)); }

// Names the file, and ends with a full stop whatever the reason ends with.
QString accessError(const QString &path, const QString &reason) {
    QString message = QStringLiteral("Path/File access error: the file '%1' cannot be written: %2").arg(path, reason);
    if (!message.endsWith(QLatin1Char('.')))
        message += QLatin1Char('.');
    return message;
}

// The text in UTF-16 in the byte order given, after a byte order mark where it has one.
QByteArray utf16Bytes(const QString &text, bool bigEndian, bool mark) {
    QByteArray bytes((mark ? 2 : 0) + 2 * text.size(), Qt::Uninitialized);
    char *out = bytes.data();
    const auto put = [&out, bigEndian](char16_t unit) {
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        *out++ = bigEndian ? high : low;
        *out++ = bigEndian ? low : high;
    };
    if (mark)
        put(0xFEFF);
    for (const QChar c : text)
        put(c.unicode());
    return bytes;
}

// The text in Windows-1252, or nothing when a character has no byte there.
std::optional<QByteArray> windows1252Bytes(const QString &text) {
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char *out = bytes.data();
    for (const QChar c : text) {
        const int byte = RtfReader::toWindows1252(c);
        if (byte < 0)
            return std::nullopt;
        *out++ = static_cast<char>(byte);
    }
    return bytes;
}

} // namespace

bool TextFile::write(const QTextDocument *document, bool rich, const PlainForm &form,
                     std::shared_ptr<const LineEnds::Record> *written) const {
    // The message names what the system would say of the write, so that a read-only file, a
    // folder and a full disk are told apart.
    const QFileInfo info(path);
    if (info.exists() && info.isDir())
        throw QuorvelError(accessError(path, systemReason(EISDIR)));
    if (info.exists() && !info.permission(QFileDevice::WriteOwner))
        throw QuorvelError(accessError(path, systemReason(EACCES)));
    QByteArray bytes;
    bool asForm = true;
    std::shared_ptr<const LineEnds::Record> lines;
    if (rich) {
        // A line shown in pieces is one paragraph of the rich text.
        std::unique_ptr<QTextDocument> joined;
        if (const std::vector<int> pieceBreaks = LinePieces::breaks(document, 0, document->characterCount());
            !pieceBreaks.empty()) {
            joined.reset(document->clone());
            QTextCursor cursor(joined.get());
            for (auto at = pieceBreaks.rbegin(); at != pieceBreaks.rend(); ++at) {
                cursor.setPosition(*at);
                cursor.deleteChar();
            }
        }
        bytes = RtfWriter::write(joined ? joined.get() : document, form.standIns, heldApart());
    } else if (form.utf16) {
        // UTF-16 holds every character: the file keeps its mark (or its want of one) and byte order.
        bytes = utf16Bytes(plainText(document, form, &lines), form.bigEndian, form.byteOrderMark);
    } else {
        const QString text = plainText(document, form, &lines);
        std::optional<QByteArray> narrow = form.windows1252 ? windows1252Bytes(text) : std::nullopt;
        asForm = !form.windows1252 || narrow.has_value();
        bytes = narrow ? *std::move(narrow) : text.toUtf8();
        if (form.byteOrderMark && !narrow && !bytes.startsWith(Utf8Mark))
            bytes.prepend(Utf8Mark);
    }
    // A new file renamed over the one a link reaches: a write that fails leaves the old text.
    if (const QString reason = OutputFiles::replaceWhole(path, bytes); !reason.isEmpty())
        throw QuorvelError(accessError(path, reason));
    if (written && !rich)
        *written = std::move(lines);
    return asForm;
}

bool TextFile::isSolverTmp(const QString &path) {
    return FileIdentity::same(path, Globals::AppFolder + QStringLiteral("/SOLTMP.txt"), Qt::CaseInsensitive);
}

bool TextFile::isScratch(const QString &path) {
    for (const char *name : ScratchNames)
        if (FileIdentity::same(path, Globals::AssistPath + QLatin1String(name), Qt::CaseInsensitive))
            return true;
    return false;
}

bool TextFile::isScratchName(const QString &name) {
    for (const char *scratch : ScratchNames)
        if (name.compare(QLatin1String(scratch), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
