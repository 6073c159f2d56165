#include "documents/RtfReader.h"

#include <QByteArrayView>
#include <QColor>
#include <QHash>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <vector>

namespace {

enum class Destination { Text, Skip, FontTable, ColorTable };

// Everything a group saves and restores when it ends.
struct GroupState {
    int font = -1; // -1: the default font (\deff)
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int color = 0; // index into the colour table; 0 is the automatic colour
    int unicodeSkip = 1;
    Qt::Alignment alignment = Qt::AlignLeft;
    Destination destination = Destination::Text;
    qsizetype openedAt = 0; // the byte of the brace that opened the group

    bool sameCharacterFormat(const GroupState &o) const {
        return font == o.font && halfPoints == o.halfPoints && bold == o.bold && italic == o.italic &&
               underline == o.underline && color == o.color;
    }
};

enum class Word {
    Par,
    Pard,
    Plain,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    FontSize,
    Font,
    ColorIndex,
    AlignLeft,
    AlignCenter,
    AlignRight,
    AlignJustify,
    Unicode,
    UnicodeSkip,
    Tab,
    Line,
    DefaultFont,
    FontTable,
    ColorTable,
    Red,
    Green,
    Blue,
    Binary,
    Cell,
    Row,
    SkipDestination,
    Character, // a word that stands for one character (\emdash, \bullet ...)
};

struct WordInfo {
    Word word;
    char16_t character = 0;
};

const QHash<QByteArray, WordInfo> &wordTable() {
    static const QHash<QByteArray, WordInfo> table = [] {
        QHash<QByteArray, WordInfo> t;
        t.insert("par", {Word::Par});
        t.insert("sect", {Word::Par});
        t.insert("page", {Word::Par});
        t.insert("pard", {Word::Pard});
        t.insert("plain", {Word::Plain});
        t.insert("b", {Word::Bold});
        t.insert("i", {Word::Italic});
        for (const char *ul :
             {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth", "ulthd",
              "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave"})
            t.insert(ul, {Word::Underline});
        t.insert("ulnone", {Word::UnderlineNone});
        t.insert("fs", {Word::FontSize});
        t.insert("f", {Word::Font});
        t.insert("cf", {Word::ColorIndex});
        t.insert("ql", {Word::AlignLeft});
        t.insert("qc", {Word::AlignCenter});
        t.insert("qr", {Word::AlignRight});
        t.insert("qj", {Word::AlignJustify});
        t.insert("qd", {Word::AlignJustify});
        t.insert("u", {Word::Unicode});
        t.insert("uc", {Word::UnicodeSkip});
        t.insert("tab", {Word::Tab});
        t.insert("line", {Word::Line});
        t.insert("deff", {Word::DefaultFont});
        t.insert("fonttbl", {Word::FontTable});
        t.insert("colortbl", {Word::ColorTable});
        t.insert("red", {Word::Red});
        t.insert("green", {Word::Green});
        t.insert("blue", {Word::Blue});
        t.insert("bin", {Word::Binary});
        t.insert("cell", {Word::Cell});
        t.insert("nestcell", {Word::Cell});
        t.insert("row", {Word::Row});
        t.insert("nestrow", {Word::Row});
        t.insert("emdash", {Word::Character, 0x2014});
        t.insert("endash", {Word::Character, 0x2013});
        t.insert("bullet", {Word::Character, 0x2022});
        t.insert("lquote", {Word::Character, 0x2018});
        t.insert("rquote", {Word::Character, 0x2019});
        t.insert("ldblquote", {Word::Character, 0x201C});
        t.insert("rdblquote", {Word::Character, 0x201D});
        t.insert("emspace", {Word::Character, 0x2003});
        t.insert("enspace", {Word::Character, 0x2002});
        t.insert("qmspace", {Word::Character, 0x2005});
        // Groups whose content is not document text.
        static const char *const skipped =
            "stylesheet info pict object objdata header headerl headerr headerf footer footerl footerr "
            "footerf footnote annotation atnid atnauthor fldinst xe tc txe rxe themedata "
            "colorschememapping latentstyles datastore xmlnstbl listtable listoverridetable revtbl "
            "rsidtbl generator filetbl pgdsctbl shp shpinst nonshppict mmathPr userprops docvar "
            "bkmkstart bkmkend template ftnsep ftnsepc ftncn aftnsep aftnsepc aftncn pn pntxta pntxtb "
            "listpicture private passwordhash";
        for (const QByteArray &d : QByteArray(skipped).split(' '))
            t.insert(d, {Word::SkipDestination});
        return t;
    }();
    return table;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

class Parser {
public:
    Parser(const QByteArray &data, qsizetype start, QTextDocument *doc)
        : data(data), pos(start), cursor(doc) {}

    void run();
    // Why the input cannot be read whole, naming its line; empty when it was read.
    const QString &damage() const { return damaged; }
    // What was read around and what the file may lack, each naming its line; empty when there is none.
    QString notes() const;

private:
    static constexpr int maxDepth = 512;
    static constexpr int maxWordLength = 32;
    static constexpr int parameterLimit = 1000000000;

    void openGroup(qsizetype at);
    void damagedAt(qsizetype at, const QString &why);
    // The line of the input byte at (from 1): CR LF, LF and a lone CR each end one.
    int lineOf(qsizetype at) const;
    // Only white space, NUL bytes and end-of-file marks (Ctrl-Z) from pos to the end of the input.
    bool nothingMore() const;
    bool closeGroup(); // false once the outermost group has ended
    void controlWord(QByteArrayView name, bool hasParameter, int parameter);
    void controlSymbol(char symbol);
    void applyWord(const WordInfo &info, bool hasParameter, int parameter);
    void enterDestination(Destination destination);
    void emitChar(char16_t c, bool escaped = false);
    void emitByte(unsigned char byte, bool escaped = false);
    void endParagraph();
    void flushRun();
    void newBlock();
    void applyBlockFormat();
    void commitFontName();
    void commitColor();
    const QTextCharFormat &formatOf(const GroupState &s);

    GroupState &state() { return states.back(); }

    const QByteArray &data;
    qsizetype pos;
    QTextCursor cursor;
    std::vector<GroupState> states{GroupState{}};
    int overflowDepth = 0;
    int skipCount = 0; // fallback characters still to skip after \u
    QString damaged;
    bool documentClosed = false;
    bool documentEnded = false; // the brace that closes the document was met, text may follow it
    int controlLine = 0;        // the first line whose control codes were passed over, 0: none
    int escapeLine = 0;         // the first line with an escape that names no character, 0: none
    QByteArray escapeText;      // that escape as the file has it
    int cutLine = 0;            // the line the input ends on inside the document, 0: it closes
    // The group that is not text (a font table, a skipped destination) closed last, when no text has
    // been read since: -1 when there is none.
    qsizetype destinationClosedAt = -1;

    QString pending;
    GroupState runState;
    bool formatDirty = true;
    bool paragraphPending = false;
    Qt::Alignment blockAlignment; // of the paragraph being read; unset at first
    std::vector<std::pair<GroupState, QTextCharFormat>> formats; // recently used, a few at most

    int defaultFont = 0;
    QHash<int, QString> fonts;
    int fontTableNumber = 0;
    QString fontName;
    std::vector<QColor> colors;
    int red = -1, green = -1, blue = -1;
};

void Parser::run() {
    const qsizetype n = data.size();
    const char *bytes = data.constData();
    // One edit block: the cursor then skips laying out the paragraph after every insertion.
    cursor.beginEditBlock();
    while (pos < n) {
        const char c = bytes[pos];
        if (c == '{') {
            ++pos;
            openGroup(pos - 1);
        } else if (c == '}') {
            ++pos;
            if (!closeGroup())
                break;
        } else if (c == '\\') {
            ++pos;
            if (pos >= n)
                break;
            const char next = bytes[pos];
            if (isLetter(next)) {
                const qsizetype start = pos;
                while (pos < n && isLetter(bytes[pos]))
                    ++pos;
                const qsizetype length = pos - start;
                bool hasParameter = false;
                bool negative = false;
                qint64 value = 0;
                if (pos + 1 < n && bytes[pos] == '-' && isDigit(bytes[pos + 1])) {
                    negative = true;
                    ++pos;
                }
                while (pos < n && isDigit(bytes[pos])) {
                    hasParameter = true;
                    value = std::min<qint64>(value * 10 + (bytes[pos] - '0'), parameterLimit);
                    ++pos;
                }
                if (pos < n && bytes[pos] == ' ')
                    ++pos;
                if (skipCount > 0) {
                    --skipCount;
                    continue;
                }
                if (length <= maxWordLength)
                    controlWord(QByteArrayView(bytes + start, length), hasParameter,
                                int(negative ? -value : value));
            } else {
                ++pos;
                if (next == '\'') {
                    const qsizetype escapeAt = pos - 2;
                    int high = pos < n ? hexValue(bytes[pos]) : -1;
                    int low = pos + 1 < n ? hexValue(bytes[pos + 1]) : -1;
                    if (high >= 0)
                        ++pos;
                    if (high >= 0 && low >= 0)
                        ++pos;
                    if (skipCount > 0) {
                        --skipCount;
                        continue;
                    }
                    if (high >= 0 && low >= 0)
                        emitByte(static_cast<unsigned char>(high * 16 + low), true);
                    else if (escapeLine == 0 && state().destination == Destination::Text) {
                        // Half an escape stands for no character: what follows it is read as text.
                        escapeLine = lineOf(escapeAt);
                        escapeText = data.mid(escapeAt, pos - escapeAt);
                    }
                } else if (next == '{' || next == '}' || next == '\\') {
                    if (skipCount > 0) {
                        --skipCount;
                        continue;
                    }
                    emitChar(char16_t(next));
                } else if (next == '\r' || next == '\n') {
                    // A backslash before a line end is a paragraph mark.
                    endParagraph();
                } else {
                    if (skipCount > 0) {
                        --skipCount;
                        continue;
                    }
                    controlSymbol(next);
                }
            }
        } else {
            ++pos;
            if (c == '\r' || c == '\n')
                continue;
            if (skipCount > 0) {
                --skipCount;
                continue;
            }
            if (c == '\t')
                emitChar(u'\t');
            else
                emitByte(static_cast<unsigned char>(c));
        }
    }
    flushRun();
    if (!paragraphPending)
        applyBlockFormat();
    cursor.endEditBlock();
    // The input ends inside the document: what stood after that point is not in the file.
    if (!documentEnded)
        cutLine = lineOf(n);
    // A group that is not text (a font table, a skipped destination) and never closes has taken
    // everything after its start: what follows cannot be told from what belongs to it.
    // So has one that takes the closing brace of the document for its own: the document then never
    // closes, and nothing is read after that group.
    if (damaged.isEmpty()) {
        for (size_t i = 2; i < states.size(); ++i) {
            if (states[i].destination != Destination::Text) {
                damagedAt(states[i].openedAt, QStringLiteral("the group that opens there is never closed"));
                break;
            }
        }
    }
    if (damaged.isEmpty() && !documentClosed && destinationClosedAt >= 0)
        damagedAt(destinationClosedAt, QStringLiteral("the group that opens there is never closed"));
}

QString Parser::notes() const {
    QStringList notes;
    if (controlLine > 0)
        notes << QStringLiteral("Line %1 of the rich text holds control codes (such as NUL bytes) where the "
                                "format puts none; they were not read.")
                     .arg(controlLine);
    if (escapeLine > 0)
        notes << QStringLiteral("Line %1 of the rich text holds the escape '%2', which names no character; it "
                                "was not read.")
                     .arg(escapeLine)
                     .arg(QString::fromLatin1(escapeText));
    if (cutLine > 0)
        notes << QStringLiteral("The rich text ends on line %1 before its closing brace: the file may be cut "
                                "short, and all of it that is there is shown.")
                     .arg(cutLine);
    return notes.join(QLatin1Char(' '));
}

void Parser::damagedAt(qsizetype at, const QString &why) {
    if (damaged.isEmpty())
        damaged = QStringLiteral("The rich text is damaged on line ") + QString::number(lineOf(at)) +
                  QStringLiteral(": ") + why + QLatin1Char('.');
}

int Parser::lineOf(qsizetype at) const {
    int line = 1;
    const char *bytes = data.constData();
    for (qsizetype i = 0; i < at && i < data.size(); ++i) {
        if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 >= data.size() || bytes[i + 1] != '\n')))
            ++line;
    }
    return line;
}

bool Parser::nothingMore() const {
    for (qsizetype i = pos; i < data.size(); ++i) {
        const char c = data[i];
        // Ctrl-Z is the end-of-file mark older editors put after the text: no part of it.
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\0' && c != '\x1A')
            return false;
    }
    return true;
}

void Parser::openGroup(qsizetype at) {
    skipCount = 0;
    if (states.size() >= maxDepth) {
        ++overflowDepth;
        return;
    }
    states.push_back(states.back());
    states.back().openedAt = at;
}

bool Parser::closeGroup() {
    skipCount = 0;
    if (overflowDepth > 0) {
        --overflowDepth;
        return true;
    }
    // The first group is the document. What follows its end (a brace too many inside it, or text
    // after it) is read on in the state it ends with; only white space may end the input after it.
    if (states.size() <= 2) {
        documentEnded = true;
        documentClosed = nothingMore();
        return !documentClosed;
    }
    const Destination ended = state().destination;
    const qsizetype openedAt = state().openedAt;
    states.pop_back();
    if (ended != Destination::Text && state().destination == Destination::Text)
        destinationClosedAt = openedAt;
    if (ended == Destination::FontTable)
        commitFontName();
    formatDirty = true;
    return true;
}

void Parser::enterDestination(Destination destination) {
    // Destinations live in groups inside the document; at the top level they would swallow everything.
    if (states.size() > 2 && state().destination != Destination::Skip)
        state().destination = destination;
}

void Parser::controlWord(QByteArrayView name, bool hasParameter, int parameter) {
    const auto &table = wordTable();
    const auto it = table.constFind(QByteArray::fromRawData(name.data(), name.size()));
    if (it != table.constEnd())
        applyWord(it.value(), hasParameter, parameter);
}

void Parser::applyWord(const WordInfo &info, bool hasParameter, int parameter) {
    GroupState &s = state();
    const bool on = !hasParameter || parameter != 0;
    switch (info.word) {
    case Word::Par:
    case Word::Row:
        endParagraph();
        break;
    case Word::Pard:
        s.alignment = Qt::AlignLeft;
        break;
    case Word::Plain:
        s.font = -1;
        s.halfPoints = 24;
        s.bold = s.italic = s.underline = false;
        s.color = 0;
        formatDirty = true;
        break;
    case Word::Bold:
        s.bold = on;
        formatDirty = true;
        break;
    case Word::Italic:
        s.italic = on;
        formatDirty = true;
        break;
    case Word::Underline:
        s.underline = on;
        formatDirty = true;
        break;
    case Word::UnderlineNone:
        s.underline = false;
        formatDirty = true;
        break;
    case Word::FontSize:
        s.halfPoints = hasParameter && parameter > 0 ? std::min(parameter, 3276) : 24;
        formatDirty = true;
        break;
    case Word::Font:
        if (s.destination == Destination::FontTable) {
            commitFontName();
            fontTableNumber = parameter;
        } else {
            s.font = hasParameter ? parameter : -1;
            formatDirty = true;
        }
        break;
    case Word::ColorIndex:
        s.color = std::max(parameter, 0);
        formatDirty = true;
        break;
    case Word::AlignLeft:
        s.alignment = Qt::AlignLeft;
        break;
    case Word::AlignCenter:
        s.alignment = Qt::AlignHCenter;
        break;
    case Word::AlignRight:
        s.alignment = Qt::AlignRight;
        break;
    case Word::AlignJustify:
        s.alignment = Qt::AlignJustify;
        break;
    case Word::Unicode:
        if (hasParameter) {
            const int code = parameter < 0 ? parameter + 65536 : parameter;
            emitChar(code >= 0 && code <= 0xFFFF ? char16_t(code) : char16_t(0xFFFD), true);
            skipCount = s.unicodeSkip;
        }
        break;
    case Word::UnicodeSkip:
        s.unicodeSkip = std::clamp(parameter, 0, 8);
        break;
    case Word::Tab:
    case Word::Cell:
        emitChar(u'\t');
        break;
    case Word::Line:
        emitChar(QChar::LineSeparator);
        break;
    case Word::DefaultFont:
        defaultFont = parameter;
        formats.clear();
        formatDirty = true;
        break;
    case Word::FontTable:
        enterDestination(Destination::FontTable);
        break;
    case Word::ColorTable:
        enterDestination(Destination::ColorTable);
        break;
    case Word::Red:
        red = std::clamp(parameter, 0, 255);
        break;
    case Word::Green:
        green = std::clamp(parameter, 0, 255);
        break;
    case Word::Blue:
        blue = std::clamp(parameter, 0, 255);
        break;
    case Word::Binary:
        // Raw bytes follow; they are never text. A count beyond the end of the input would take all
        // that follows for raw bytes.
        if (hasParameter && parameter > 0) {
            if (parameter > data.size() - pos) {
                damagedAt(pos, QStringLiteral("\\bin announces %1 bytes of data, but only %2 follow")
                                   .arg(parameter)
                                   .arg(data.size() - pos));
                pos = data.size();
            } else {
                pos += parameter;
            }
        }
        break;
    case Word::SkipDestination:
        enterDestination(Destination::Skip);
        break;
    case Word::Character:
        emitChar(info.character);
        break;
    }
}

void Parser::controlSymbol(char symbol) {
    switch (symbol) {
    case '*':
        enterDestination(Destination::Skip);
        break;
    case '~':
        emitChar(0x00A0);
        break;
    case '-':
        emitChar(0x00AD);
        break;
    case '_':
        emitChar(0x2011);
        break;
    case '\t':
        emitChar(u'\t');
        break;
    default:
        break;
    }
}

void Parser::emitByte(unsigned char byte, bool escaped) {
    if (byte < 0x80)
        emitChar(char16_t(byte), escaped);
    else
        emitChar(RtfReader::fromWindows1252(byte).unicode(), escaped);
}

void Parser::emitChar(char16_t c, bool escaped) {
    GroupState &s = state();
    switch (s.destination) {
    case Destination::Skip:
        return;
    case Destination::FontTable:
        if (c == u';')
            commitFontName();
        else if (c >= 0x20 && fontName.size() < 256)
            fontName.append(QChar(c));
        return;
    case Destination::ColorTable:
        if (c == u';')
            commitColor();
        return;
    case Destination::Text:
        break;
    }
    // Characters that would break the document's block and frame structure, and control codes that
    // stand in the file as they are (the file's own layout); written out as hex or \u they are text.
    const bool control = c < 0x20 || c == 0x7F;
    if ((control && (!escaped || c == u'\r' || c == u'\n') && c != u'\t') || c == 0xFDD0 || c == 0xFDD1 ||
        c == 0xFFFC) {
        // A raw control code is no text of the format (a NUL run is what a crash leaves in a file).
        if (control && !escaped && controlLine == 0)
            controlLine = lineOf(pos - 1);
        return;
    }
    if (c == QChar::ParagraphSeparator) {
        endParagraph();
        return;
    }
    destinationClosedAt = -1;
    if (paragraphPending) {
        flushRun();
        newBlock();
        paragraphPending = false;
    }
    if (formatDirty) {
        if (!s.sameCharacterFormat(runState)) {
            flushRun();
            runState = s;
        }
        formatDirty = false;
    }
    pending.append(QChar(c));
}

void Parser::endParagraph() {
    if (state().destination != Destination::Text)
        return;
    destinationClosedAt = -1;
    flushRun();
    if (paragraphPending)
        newBlock();
    applyBlockFormat();
    // The new paragraph is made when text follows, so the mark that ends the last paragraph adds none.
    paragraphPending = true;
}

void Parser::newBlock() {
    // The new paragraph starts with the format of the one before; it changes only when its own differs.
    cursor.insertBlock();
}

void Parser::applyBlockFormat() {
    const Qt::Alignment alignment = state().alignment;
    if (alignment == blockAlignment)
        return;
    QTextBlockFormat format;
    format.setAlignment(alignment);
    cursor.setBlockFormat(format);
    blockAlignment = alignment;
}

void Parser::flushRun() {
    if (pending.isEmpty())
        return;
    cursor.insertText(pending, formatOf(runState));
    pending.clear();
}

const QTextCharFormat &Parser::formatOf(const GroupState &s) {
    // Runs mostly alternate between few formats; building one costs more than comparing the state.
    for (const auto &[known, format] : formats)
        if (known.sameCharacterFormat(s))
            return format;
    if (formats.size() >= 32)
        formats.clear();
    QTextCharFormat format;
    const QString family = fonts.value(s.font < 0 ? defaultFont : s.font);
    if (!family.isEmpty())
        format.setFontFamilies({family});
    format.setFontPointSize(s.halfPoints / 2.0);
    format.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(s.italic);
    format.setFontUnderline(s.underline);
    if (s.color > 0 && size_t(s.color) < colors.size() && colors[size_t(s.color)].isValid())
        format.setForeground(colors[size_t(s.color)]);
    formats.emplace_back(s, format);
    return formats.back().second;
}

void Parser::commitFontName() {
    const QString name = fontName.trimmed();
    if (!name.isEmpty() && !fonts.contains(fontTableNumber)) {
        fonts.insert(fontTableNumber, name);
        formats.clear();
    }
    fontName.clear();
}

void Parser::commitColor() {
    if (red < 0 && green < 0 && blue < 0)
        colors.emplace_back(); // the automatic colour
    else
        colors.emplace_back(std::max(red, 0), std::max(green, 0), std::max(blue, 0));
    red = green = blue = -1;
    formats.clear();
}

} // namespace

namespace {

// Where the header "{\rtf" starts, after white space or a UTF-8 byte order mark; -1 when it is missing.
qsizetype headerOffset(const QByteArray &data) {
    qsizetype start = data.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (start < data.size() &&
           (data[start] == ' ' || data[start] == '\t' || data[start] == '\r' || data[start] == '\n'))
        ++start;
    return QByteArrayView(data).sliced(start).startsWith("{\\rtf") ? start : -1;
}

} // namespace

bool RtfReader::looksLikeRtf(const QByteArray &data) { return headerOffset(data) >= 0; }

QString RtfReader::notRtfMessage() { return QStringLiteral("The file is not a rich text (RTF) file."); }

bool RtfReader::read(const QByteArray &rtf, QTextDocument *doc, QString *error, QString *note) {
    const qsizetype start = headerOffset(rtf);
    if (start < 0) {
        if (error)
            *error = notRtfMessage();
        return false;
    }
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    doc->clear();
    QString damage;
    QString notes;
    {
        Parser parser(rtf, start, doc);
        parser.run();
        damage = parser.damage();
        notes = parser.notes();
    }
    // A damaged text is refused whole: the part before the damage alone would pass for the file.
    if (!damage.isEmpty())
        doc->clear();
    doc->setUndoRedoEnabled(undo);
    if (error)
        *error = damage;
    if (note)
        *note = damage.isEmpty() ? notes : QString();
    return damage.isEmpty();
}

QChar RtfReader::fromWindows1252(unsigned char byte) {
    // 0x80..0x9F differ from Latin-1; the five unassigned bytes keep their Latin-1 meaning.
    static const char16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    if (byte >= 0x80 && byte < 0xA0)
        return QChar(high[byte - 0x80]);
    return QChar(char16_t(byte));
}

int RtfReader::toWindows1252(QChar c) {
    static const QHash<char16_t, unsigned char> high = [] {
        QHash<char16_t, unsigned char> table;
        for (int byte = 0x80; byte <= 0x9F; ++byte)
            table.insert(fromWindows1252(static_cast<unsigned char>(byte)).unicode(), static_cast<unsigned char>(byte));
        return table;
    }();
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    const auto byte = high.constFind(u);
    return byte == high.constEnd() ? -1 : *byte;
}
