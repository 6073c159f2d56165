#include "documents/RtfWriter.h"

#include "documents/RtfReader.h"
#include "documents/RtfReaderCodePages.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <vector>

namespace {

// What a run carries into the file; two runs with equal properties share one set of control words.
struct RunProperties {
    int font = 0;
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int vertical = 0; // 1 superscript, 2 subscript
    int raise = 0;    // half points up (negative: down)
    int color = 0;
    int highlight = 0;
    int caps = 0; // 1 small capitals, 2 all capitals
    int style = -1;
    QByteArray underlineWord;
    QByteArray words;
    int letters = 0; // the code page of the run's font: the Symbol font, another than the document's, or 0

    bool operator==(const RunProperties &) const = default;
};

// The byte of a character from 0x80 up in a single-byte code page (or of any character in the
// Symbol font), or 0 when the code page has no such byte.
unsigned char byteIn(int codePage, char16_t c) {
    if (codePage == 1252) {
        // Latin-1 control codes are no natural part of the code page; they go as \u.
        if (c >= 0x80 && c < 0xA0)
            return 0;
        const int byte = RtfReader::toWindows1252(QChar(c));
        return byte >= 0x80 ? static_cast<unsigned char>(byte) : 0;
    }
    const int byte = RtfCodePages::byteOf(codePage, c);
    return byte >= (codePage == RtfCodePages::Symbol ? 0x20 : 0x80) ? static_cast<unsigned char>(byte) : 0;
}

QString familyOf(const QFont &font) {
    const QStringList families = font.families();
    return families.isEmpty() ? font.family() : families.first();
}

class Writer {
public:
    Writer(const QTextDocument *doc, const QString &standIns, const QString &originals)
        : doc(doc), defaultFont(doc->defaultFont()), standIns(standIns), originals(originals) {
        const QTextFrameFormat kept = doc->rootFrame()->frameFormat();
        const int page = kept.intProperty(RtfProperty::CodePage);
        codePage = page > 0 && page != RtfCodePages::Symbol && RtfCodePages::readable(page) &&
                           !RtfCodePages::leadByte(page, 0x81)
                       ? page
                       : 1252;
        keptNumbers = kept.property(RtfProperty::FontNumbers).value<QList<int>>();
        keptNames = kept.property(RtfProperty::FontNames).toStringList();
        keptEntries = kept.property(RtfProperty::FontEntries).value<QList<QByteArray>>();
        if (keptNames.size() != keptNumbers.size() || keptEntries.size() != keptNumbers.size())
            keptNumbers.clear(), keptNames.clear(), keptEntries.clear();
        for (int i = 0; i < keptNumbers.size(); ++i) {
            nextFont = std::max(nextFont, keptNumbers[i] + 1);
            fontIndex.insert(keptNames[i], keptNumbers[i]); // the last of a name given twice...
        }
        for (int i = int(keptNumbers.size()) - 1; i >= 0; --i)
            fontIndex.insert(keptNames[i], keptNumbers[i]); // ...gives way to the first
        defaultNumber = kept.intProperty(RtfProperty::DefaultFont);
        if (!keptNumbers.contains(defaultNumber))
            defaultNumber = keptNumbers.value(0, -1);
        for (const uint rgb : kept.property(RtfProperty::Colors).value<QList<uint>>()) {
            keptColors.append(rgb);
            if (rgb != 0 && !colorIndex.contains(rgb))
                colorIndex.insert(rgb, int(keptColors.size()) - 1);
        }
        documentWords = kept.property(RtfProperty::DocumentWords).toByteArray();
        fromFile = kept.hasProperty(RtfProperty::CodePage);
    }

    QByteArray write();

private:
    RunProperties propertiesOf(const QTextCharFormat &format);
    RunProperties propertiesOf(const QTextFragment &fragment);
    void collectTables();
    void word(const char *text);
    void word(const char *text, int parameter);
    void text(const QString &text, int letters = 0);
    void frame(const QTextFrame *frame);
    void table(const QTextTable *table);
    // ending: "par", or "cell" for the last paragraph of a table cell.
    void block(const QTextBlock &block, bool inTable, const char *ending);
    void picture(const QTextImageFormat &format);
    // The control words of a run's format, from \plain on.
    void runWords(const RunProperties &p);

    int colorOf(QRgb rgb);
    int lettersOfFont(int number) const;

    const QTextDocument *doc;
    const QFont defaultFont;
    const QString standIns;
    const QString originals;
    // What the file gave: its code page, font table (by the file's numbers), default font, colour
    // table (0 the automatic colour) and the words and groups kept as they are.
    int codePage = 1252;
    QList<int> keptNumbers;
    QStringList keptNames;
    QList<QByteArray> keptEntries;
    int defaultNumber = -1;
    QList<uint> keptColors;
    QByteArray documentWords;
    bool fromFile = false; // the document was read from rich text
    int nextFont = 0;
    QStringList fontNames; // fonts the file did not give, numbered from nextFont on
    QHash<QString, int> fontIndex;
    QList<QRgb> colors;
    QHash<QRgb, int> colorIndex;
    QHash<int, RunProperties> byFormatIndex; // the document shares one format among many fragments
    QByteArray out;
    bool delimiterDue = false; // a control word was written and text would run into it
    RunProperties last;
    bool haveLast = false;
};

// The paragraphs of a frame in their order, those of the frames inside it included.
void blocksOf(const QTextFrame *frame, std::vector<QTextBlock> &blocks) {
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        if (const QTextFrame *inner = it.currentFrame())
            blocksOf(inner, blocks);
        else
            blocks.push_back(it.currentBlock());
    }
}

int Writer::colorOf(QRgb rgb) {
    rgb |= 0xFF000000u;
    auto color = colorIndex.constFind(rgb);
    if (color == colorIndex.constEnd()) {
        colors.append(rgb);
        // After the file's own colours; without them, 0 is the automatic colour.
        color = colorIndex.insert(rgb, int(std::max<qsizetype>(keptColors.size(), 1) + colors.size() - 1));
    }
    return color.value();
}

int Writer::lettersOfFont(int number) const {
    const qsizetype at = keptNumbers.indexOf(number);
    if (at < 0)
        return 0;
    if (keptNames[at].compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0)
        return RtfCodePages::Symbol;
    const QByteArray &words = keptEntries[at];
    const qsizetype charset = words.indexOf("\\fcharset");
    const int page = charset < 0 ? 0 : RtfCodePages::ofCharset(words.mid(charset + 9).toInt());
    if (page == RtfCodePages::Symbol)
        return page;
    return page && page != codePage ? page : 0;
}

RunProperties Writer::propertiesOf(const QTextCharFormat &format) {
    RunProperties p;
    // The run's own font as the file gave it; a run without one is in the file's default font, and
    // in a document that never had a file, in the font the window shows.
    const QString kept = format.stringProperty(RtfProperty::FontName);
    const int number = format.intProperty(RtfProperty::FontNumber);
    const qsizetype at = format.hasProperty(RtfProperty::FontNumber) ? keptNumbers.indexOf(number) : -1;
    if (at >= 0 && keptNames[at] == kept) {
        p.font = number;
    } else if (kept.isEmpty() && format.fontFamilies().toStringList().isEmpty() && defaultNumber >= 0) {
        p.font = defaultNumber;
    } else {
        QString family = !kept.isEmpty() ? kept : format.fontFamilies().toStringList().value(0);
        if (family.isEmpty())
            family = familyOf(defaultFont);
        auto font = fontIndex.constFind(family);
        if (font == fontIndex.constEnd()) {
            font = fontIndex.insert(family, nextFont + int(fontNames.size()));
            fontNames.append(family);
        }
        p.font = font.value();
    }
    p.letters = lettersOfFont(p.font);

    // A run without a size of its own takes the format's default in a document read from a file;
    // only a document that never had one is written in the size the window shows.
    double points = fromFile ? 12.0 : defaultFont.pointSizeF() > 0 ? defaultFont.pointSizeF() : 12.0;
    if (format.intProperty(RtfProperty::HalfPoints) > 0)
        points = format.intProperty(RtfProperty::HalfPoints) / 2.0;
    else if (format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() > 0)
        points = format.fontPointSize();
    else if (format.hasProperty(QTextFormat::FontPixelSize) &&
             format.intProperty(QTextFormat::FontPixelSize) > 0)
        points = format.intProperty(QTextFormat::FontPixelSize) * 0.75;
    p.halfPoints = std::clamp(qRound(points * 2), 1, 3276);

    p.bold = format.hasProperty(QTextFormat::FontWeight) ? format.fontWeight() >= QFont::DemiBold
                                                         : defaultFont.weight() >= QFont::DemiBold;
    p.italic = format.hasProperty(QTextFormat::FontItalic) ? format.fontItalic() : defaultFont.italic();
    if (format.hasProperty(QTextFormat::TextUnderlineStyle))
        p.underline = format.underlineStyle() != QTextCharFormat::NoUnderline &&
                      format.underlineStyle() != QTextCharFormat::SpellCheckUnderline;
    else if (format.hasProperty(QTextFormat::FontUnderline))
        p.underline = format.boolProperty(QTextFormat::FontUnderline);
    else
        p.underline = defaultFont.underline();
    if (p.underline)
        p.underlineWord = format.property(RtfProperty::UnderlineWord).toByteArray();
    p.strike = format.hasProperty(QTextFormat::FontStrikeOut) ? format.fontStrikeOut() : defaultFont.strikeOut();
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        p.vertical = 1;
    else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        p.vertical = 2;
    p.raise = std::clamp(format.intProperty(RtfProperty::Raise), -3276, 3276);
    if (format.hasProperty(QTextFormat::FontCapitalization))
        p.caps = format.fontCapitalization() == QFont::SmallCaps     ? 1
                 : format.fontCapitalization() == QFont::AllUppercase ? 2
                                                                      : 0;
    if (format.hasProperty(RtfProperty::Style))
        p.style = format.intProperty(RtfProperty::Style);
    p.words = format.property(RtfProperty::KeptWords).toByteArray();

    if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush)
        p.color = colorOf(format.foreground().color().rgb());
    if (format.hasProperty(QTextFormat::BackgroundBrush) && format.background().style() != Qt::NoBrush)
        p.highlight = colorOf(format.background().color().rgb());
    return p;
}

RunProperties Writer::propertiesOf(const QTextFragment &fragment) {
    const int index = fragment.charFormatIndex();
    auto known = byFormatIndex.constFind(index);
    if (known == byFormatIndex.constEnd())
        known = byFormatIndex.insert(index, propertiesOf(fragment.charFormat()));
    return known.value();
}

void Writer::collectTables() {
    if (keptNumbers.isEmpty())
        propertiesOf(QTextCharFormat()); // the default font is the first
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            propertiesOf(it.fragment());
}

void Writer::word(const char *text) {
    out.append('\\').append(text);
    delimiterDue = true;
}

void Writer::word(const char *text, int parameter) {
    out.append('\\').append(text).append(QByteArray::number(parameter));
    delimiterDue = true;
}

void Writer::text(const QString &text, int letters) {
    const int page = letters ? letters : codePage;
    static const char hex[] = "0123456789abcdef";
    for (const QChar qc : text) {
        const qsizetype standIn = standIns.isEmpty() ? -1 : standIns.indexOf(qc);
        const char16_t c = standIn >= 0 && standIn < originals.size() ? originals[standIn].unicode() : qc.unicode();
        if (c >= 0x20 && c < 0x7F && page != RtfCodePages::Symbol) {
            if (c == u'\\' || c == u'{' || c == u'}') {
                out.append('\\').append(char(c));
            } else {
                if (delimiterDue)
                    out.append(' ');
                out.append(char(c));
            }
            delimiterDue = false;
            continue;
        }
        switch (c) {
        case u'\t':
            word("tab");
            continue;
        case QChar::LineSeparator:
            word("line");
            continue;
        case 0x00A0:
            out.append("\\~");
            delimiterDue = false;
            continue;
        case 0x00AD:
            out.append("\\-");
            delimiterDue = false;
            continue;
        case 0x2011:
            out.append("\\_");
            delimiterDue = false;
            continue;
        default:
            break;
        }
        // Object placeholders are not text. Control codes are (a form feed paginates a plain text),
        // and go as hex so that no reader takes them for the file's own layout.
        if (c == QChar::ObjectReplacementCharacter)
            continue;
        // A letter of another code page than the document's goes as \u, which every reader takes for
        // the letter it is; the Symbol font's letters go as the font's bytes.
        const bool ownPage = page == codePage || page == RtfCodePages::Symbol;
        const unsigned char byte = c < 0x20 || c == 0x7F ? static_cast<unsigned char>(c)
                                   : ownPage            ? byteIn(page, c)
                                                        : 0;
        if (byte != 0) {
            out.append("\\'").append(hex[byte >> 4]).append(hex[byte & 0xF]);
        } else {
            out.append("\\u").append(QByteArray::number(int(static_cast<qint16>(c)))).append('?');
        }
        delimiterDue = false;
    }
}

QByteArray Writer::write() {
    collectTables();

    out.append("{\\rtf1\\ansi\\ansicpg").append(QByteArray::number(codePage));
    out.append("\\deff").append(QByteArray::number(defaultNumber >= 0 ? defaultNumber : nextFont));
    out.append("\\uc1");
    out.append("{\\fonttbl");
    const auto font = [this](int number, const QByteArray &words, QString name) {
        out.append("{");
        word("f", number);
        out.append(words);
        delimiterDue = true;
        text(name.remove(u';'));
        out.append(";}");
        delimiterDue = false;
    };
    for (int i = 0; i < keptNumbers.size(); ++i)
        font(keptNumbers[i], keptEntries[i], keptNames[i]);
    for (int i = 0; i < fontNames.size(); ++i)
        font(nextFont + i, "\\fnil\\fcharset0", fontNames[i]);
    out.append("}\r\n{\\colortbl");
    const auto color = [this](QRgb rgb) {
        out.append("\\red")
            .append(QByteArray::number(qRed(rgb)))
            .append("\\green")
            .append(QByteArray::number(qGreen(rgb)))
            .append("\\blue")
            .append(QByteArray::number(qBlue(rgb)))
            .append(';');
    };
    if (keptColors.isEmpty())
        out.append(" ;");
    for (const uint rgb : keptColors) {
        if (rgb == 0)
            out.append(out.endsWith("colortbl") ? " ;" : ";");
        else
            color(rgb);
    }
    for (const QRgb rgb : colors)
        color(rgb);
    out.append("}\r\n");
    // The styles, lists, the document's information and its page as the file gave them.
    if (!documentWords.isEmpty())
        out.append(documentWords).append("\r\n");
    delimiterDue = false;

    frame(doc->rootFrame());
    out.append("}\r\n");
    return out;
}

void Writer::frame(const QTextFrame *frame) {
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        if (const QTextFrame *inner = it.currentFrame()) {
            if (const auto *grid = qobject_cast<const QTextTable *>(inner))
                table(grid);
            else
                this->frame(inner);
            continue;
        }
        const QTextBlock current = it.currentBlock();
        // The empty paragraph the document keeps in front of a table where the file had none.
        auto next = it;
        ++next;
        if (current.length() == 1 && current.blockFormat().boolProperty(RtfProperty::TableLead) && !next.atEnd() &&
            qobject_cast<const QTextTable *>(next.currentFrame()))
            continue;
        block(current, false, "par");
    }
}

void Writer::table(const QTextTable *grid) {
    const QTextTableFormat format = grid->format();
    const int columns = grid->columns();
    QList<int> edges = format.property(RtfProperty::CellEdges).value<QList<int>>();
    if (edges.size() != columns) {
        // A table the file did not give: its fixed widths where it has them, else an even share
        // of a page's width.
        edges.clear();
        const QList<QTextLength> widths = format.columnWidthConstraints();
        int edge = 0;
        for (int c = 0; c < columns; ++c) {
            const QTextLength width = widths.value(c);
            int twips = 9000 / std::max(columns, 1);
            if (width.type() == QTextLength::FixedLength && width.rawValue() > 0)
                twips = qRound(width.rawValue() * 15);
            else if (width.type() == QTextLength::PercentageLength && width.rawValue() > 0)
                twips = qRound(9000 * width.rawValue() / 100);
            edge += std::max(twips, 1);
            edges.append(edge);
        }
    }
    const bool borders = format.border() > 0;
    // Each row as the file defined it (its borders as they were, white ones white), where it still
    // has the file's cells; a row beyond them takes the definition of the last one.
    const QList<QByteArray> rowWords = format.property(RtfProperty::RowWords).value<QList<QByteArray>>();
    for (int r = 0; r < grid->rows(); ++r) {
        word("trowd");
        if (const QByteArray kept = rowWords.value(std::min<qsizetype>(r, rowWords.size() - 1));
            !kept.isEmpty() && kept.count("\\cellx") == columns) {
            out.append(kept);
            out.append("\r\n");
            delimiterDue = false;
        } else {
            word("trgaph", 108);
            for (int c = 0; c < columns; ++c) {
                if (borders)
                    out.append("\\clbrdrt\\brdrw10\\brdrs\\clbrdrl\\brdrw10\\brdrs\\clbrdrb\\brdrw10\\brdrs"
                               "\\clbrdrr\\brdrw10\\brdrs");
                word("cellx", edges[c]);
            }
            out.append("\r\n");
        }
        delimiterDue = false;
        for (int c = 0; c < columns; ++c) {
            const QTextTableCell cell = grid->cellAt(r, c);
            std::vector<QTextBlock> blocks;
            // A cell spanned by another holds nothing of its own.
            if (cell.row() == r && cell.column() == c)
                for (auto it = cell.begin(); !it.atEnd(); ++it) {
                    if (const QTextFrame *inner = it.currentFrame())
                        blocksOf(inner, blocks);
                    else
                        blocks.push_back(it.currentBlock());
                }
            if (blocks.empty()) {
                word("pard");
                word("intbl");
                word("cell");
                out.append("\r\n");
                delimiterDue = false;
            }
            for (size_t i = 0; i < blocks.size(); ++i)
                block(blocks[i], true, i + 1 == blocks.size() ? "cell" : "par");
        }
        word("row");
        out.append("\r\n");
        delimiterDue = false;
    }
}

void Writer::block(const QTextBlock &block, bool inTable, const char *ending) {
    const QTextBlockFormat format = block.blockFormat();
    const QByteArray breaking = format.property(RtfProperty::BreakBefore).toByteArray();
    if (breaking == "page" || breaking == "sect") {
        word(breaking.constData());
        out.append("\r\n");
        delimiterDue = false;
    }
    word("pard");
    if (inTable)
        word("intbl");
    if (format.hasProperty(RtfProperty::Style))
        word("s", format.intProperty(RtfProperty::Style));
    const Qt::Alignment align = format.alignment() & Qt::AlignHorizontal_Mask;
    if (align & Qt::AlignHCenter)
        word("qc");
    else if (align & Qt::AlignJustify)
        word("qj");
    else if (align & (Qt::AlignRight | Qt::AlignTrailing))
        word("qr");
    else
        word("ql");
    if (format.hasProperty(RtfProperty::KeptWords)) {
        out.append(format.property(RtfProperty::KeptWords).toByteArray());
        delimiterDue = true;
    } else {
        // A paragraph the file did not give (a paste) keeps what the window shows of its measures.
        const auto measure = [this, &format](int property, const char *name) {
            const int twips = qRound(format.doubleProperty(property) * 15);
            if (twips != 0)
                word(name, twips);
        };
        measure(QTextFormat::BlockLeftMargin, "li");
        measure(QTextFormat::BlockRightMargin, "ri");
        measure(QTextFormat::TextIndent, "fi");
        measure(QTextFormat::BlockTopMargin, "sb");
        measure(QTextFormat::BlockBottomMargin, "sa");
        if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore && breaking.isEmpty())
            word("pagebb");
    }
    const QTextList *list = block.textList();
    if (format.hasProperty(RtfProperty::ListOverride)) {
        word("ls", format.intProperty(RtfProperty::ListOverride));
        word("ilvl", format.intProperty(RtfProperty::ListLevel));
    }
    const QByteArray numbering = format.property(RtfProperty::Numbering).toByteArray();
    if (!numbering.isEmpty() && !format.hasProperty(RtfProperty::ListOverride)) {
        out.append(numbering);
        delimiterDue = false;
    }
    if (list) {
        // The number or bullet as text, for readers that know no lists.
        out.append(numbering.isEmpty() ? "{\\listtext\\pard\\plain " : "{\\pntext\\pard\\plain ");
        delimiterDue = false;
        text(RtfWriter::listMark(block));
        word("tab");
        out.append("}");
        delimiterDue = false;
        haveLast = false;
    }
    // The paragraph's own run format is its first run's; every other run stands in a group of its
    // own, as word processors write raised text and other marks and read them back.
    if (auto first = block.begin(); !first.atEnd()) {
        RunProperties base = propertiesOf(first.fragment());
        // Raised or lowered text never sets the paragraph's format: readers would carry it past the
        // paragraph's end. A run that begins the paragraph raised stands in its own group.
        base.vertical = 0;
        base.raise = 0;
        if (!haveLast || base != last) {
            runWords(base);
            last = base;
            haveLast = true;
        }
    }
    bool inGroup = false;
    RunProperties current = last;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const RunProperties p = propertiesOf(fragment);
        if (p != current) {
            if (inGroup)
                out.append('}');
            inGroup = p != last;
            if (inGroup) {
                out.append('{');
                runWords(p);
            }
            delimiterDue = inGroup;
            current = p;
        }
        const QTextCharFormat charFormat = fragment.charFormat();
        if (charFormat.isImageFormat()) {
            for (qsizetype i = 0; i < fragment.length(); ++i)
                picture(charFormat.toImageFormat());
            continue;
        }
        text(fragment.text(), p.letters);
    }
    if (inGroup) {
        out.append('}');
        delimiterDue = false;
    }
    word(ending);
    out.append("\r\n");
    delimiterDue = false;
}

void Writer::runWords(const RunProperties &p) {
    word("plain");
    word("f", p.font);
    word("fs", p.halfPoints);
    if (p.style >= 0)
        word("cs", p.style);
    if (p.bold)
        word("b");
    if (p.italic)
        word("i");
    if (p.underline)
        word(p.underlineWord.isEmpty() ? "ul" : p.underlineWord.constData());
    if (p.strike)
        word("strike");
    if (p.caps)
        word(p.caps == 1 ? "scaps" : "caps");
    if (p.vertical == 1)
        word("super");
    else if (p.vertical == 2)
        word("sub");
    if (p.raise > 0)
        word("up", p.raise);
    else if (p.raise < 0)
        word("dn", -p.raise);
    if (p.color > 0)
        word("cf", p.color);
    if (p.highlight > 0)
        word("highlight", p.highlight);
    if (!p.words.isEmpty()) {
        out.append(p.words);
        delimiterDue = true;
    }
}

void Writer::picture(const QTextImageFormat &format) {
    // The bytes the file gave, as it gave them; a picture that came another way goes as PNG.
    QByteArray bytes = format.property(RtfProperty::PictureBytes).toByteArray();
    int kind = format.intProperty(RtfProperty::PictureKind);
    QImage image;
    const QVariant resource = doc->resource(QTextDocument::ImageResource, QUrl(format.name()));
    if (resource.userType() == QMetaType::QImage)
        image = resource.value<QImage>();
    else if (resource.userType() == QMetaType::QPixmap)
        image = resource.value<QPixmap>().toImage();
    else if (resource.userType() == QMetaType::QByteArray)
        image.loadFromData(resource.toByteArray());
    if (bytes.isEmpty() || (kind != int(PictureKind::Png) && kind != int(PictureKind::Jpeg))) {
        if (image.isNull())
            return; // nothing to show, nothing to keep
        bytes.clear();
        QBuffer buffer(&bytes);
        buffer.open(QBuffer::WriteOnly);
        image.save(&buffer, "PNG");
        kind = int(PictureKind::Png);
    } else if (image.isNull()) {
        image.loadFromData(bytes);
    }
    const double width = format.width() > 0 ? format.width() : image.width();
    const double height = format.height() > 0 ? format.height() : image.height();
    out.append("{");
    word("pict");
    word(kind == int(PictureKind::Png) ? "pngblip" : "jpegblip");
    word("picw", image.width());
    word("pich", image.height());
    word("picwgoal", qRound(width * 15));
    word("pichgoal", qRound(height * 15));
    out.append("\r\n");
    static const char hex[] = "0123456789abcdef";
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        out.append(hex[byte >> 4]).append(hex[byte & 0xF]);
        if (i % 64 == 63)
            out.append("\r\n");
    }
    out.append("}");
    delimiterDue = false;
}

} // namespace

QString RtfWriter::listMark(const QTextBlock &block) {
    const QTextList *list = block.textList();
    if (!list)
        return QString();
    switch (list->format().style()) {
    case QTextListFormat::ListDisc: return QString(QChar(0x2022));
    case QTextListFormat::ListCircle: return QString(QChar(0x25E6));
    case QTextListFormat::ListSquare: return QString(QChar(0x25AA));
    default: return list->itemText(block);
    }
}

QByteArray RtfWriter::write(const QTextDocument *doc, const QString &standIns, const QString &originals) {
    return Writer(doc, standIns, originals).write();
}
