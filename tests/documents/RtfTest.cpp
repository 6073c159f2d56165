/*
 * Tests the rich text reader and writer against Qt text documents: round trips, the writer's exact
 * bytes, a WordPad file, escapes and skipped groups, group-scoped formatting, damaged and non-RTF
 * input, the notes and counts for what is not shown, and tables. Helpers flatten a document into
 * one record per character (characters) or one string per block (blockTexts), and the tests
 * compare those rather than formats directly. When a format carries the RtfProperty::FontName or
 * HalfPoints property, familyOf and pointsOf take it over Qt's own font properties. readRtf wraps
 * RtfReader::read and records a failure when reading fails or leaves an error text.
 */
#include "documents/RtfReader.h"
#include "documents/RtfWriter.h"

#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// One character of a document with the formatting the user sees.
struct CharInfo {
    QChar ch;
    QString family;
    double points = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QString color; // "" for the automatic colour

    // The defaulted equality compares every field, so an ASSERT_EQ on two records catches any
    // difference in character or formatting; the stream operator below lets gtest print both
    // sides.
    bool operator==(const CharInfo &) const = default;
};

std::ostream &operator<<(std::ostream &os, const CharInfo &c) {
    // The character is printed as a hex code point, so control, space and non-ASCII characters
    // stay readable in failure output; std::dec switches back before the size is printed.
    return os << "U+" << std::hex << int(c.ch.unicode()) << std::dec << " " << c.family.toStdString() << " "
              << c.points << (c.bold ? " bold" : "") << (c.italic ? " italic" : "")
              << (c.underline ? " underline" : "") << " " << c.color.toStdString();
}

// The font and size a run is written in: what the file gave it (the window shows every run in its
// own font), else the run's own font, else the document's.
QString familyOf(const QTextDocument &doc, const QTextCharFormat &f) {
    if (f.hasProperty(RtfProperty::FontName))
        return f.stringProperty(RtfProperty::FontName);
    // fontFamilies() is a QVariant; value(0) gives an empty string for an empty list, which then
    // falls back to the document's default family.
    const QString family = f.fontFamilies().toStringList().value(0);
    return family.isEmpty() ? doc.defaultFont().family() : family;
}

double pointsOf(const QTextDocument &doc, const QTextCharFormat &f) {
    // HalfPoints holds the size doubled, so 21 half-points reads as 10.5 points, the size the
    // writer test expects as \fs21.
    if (f.hasProperty(RtfProperty::HalfPoints))
        return f.intProperty(RtfProperty::HalfPoints) / 2.0;
    // hasProperty is checked so a run with no size of its own takes the document's default size
    // instead of a zero.
    return f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize() : doc.defaultFont().pointSizeF();
}

// Each fragment's characters share that fragment's formatting, and every block ends with one
// ParagraphSeparator record with default fields, so paragraph boundaries are compared as well as
// text.
std::vector<CharInfo> characters(const QTextDocument &doc) {
    std::vector<CharInfo> out;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            CharInfo info;
            info.family = familyOf(doc, f);
            info.points = pointsOf(doc, f);
            // Any weight from DemiBold up counts as bold, so a bold run whose weight is not
            // exactly QFont::Bold still compares equal.
            info.bold = f.fontWeight() >= QFont::DemiBold;
            info.italic = f.fontItalic();
            info.underline = f.fontUnderline();
            // No foreground brush means the automatic colour and gives ""; otherwise name() gives
            // "#rrggbb", e.g. "#ff0000" for red.
            info.color = f.foreground().style() == Qt::NoBrush ? QString() : f.foreground().color().name();
            for (const QChar ch : it.fragment().text()) {
                info.ch = ch;
                out.push_back(info);
            }
        }
        CharInfo end;
        end.ch = QChar::ParagraphSeparator;
        out.push_back(end);
    }
    return out;
}

Qt::Alignment horizontal(const QTextBlock &block) {
    // Only the horizontal bits are kept, and both no alignment and AlignLeading map to AlignLeft,
    // so a block with no alignment set equals one read back as left-aligned.
    const Qt::Alignment a = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    return a == Qt::Alignment() || a == Qt::AlignLeading ? Qt::AlignLeft : a;
}

QStringList blockTexts(const QTextDocument &doc) {
    QStringList texts;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        texts << block.text();
    return texts;
}

std::unique_ptr<QTextDocument> readRtf(const QByteArray &rtf) {
    auto doc = std::make_unique<QTextDocument>();
    QString error;
    // The document is returned even when reading fails; EXPECT lets the test go on, and the first
    // 80 bytes of the input label the failure.
    EXPECT_TRUE(RtfReader::read(rtf, doc.get(), &error)) << rtf.left(80).toStdString();
    EXPECT_TRUE(error.isEmpty());
    return doc;
}

QTextCharFormat charFormat(const QString &family, double points, bool bold = false, bool italic = false,
                           bool underline = false, QColor color = QColor()) {
    QTextCharFormat f;
    f.setFontFamilies({family});
    f.setFontPointSize(points);
    f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(italic);
    f.setFontUnderline(underline);
    // The default QColor() is invalid, so no foreground is set and characters reports the
    // automatic colour "".
    if (color.isValid())
        f.setForeground(color);
    return f;
}

// A document that uses everything the writer writes.
void fillSample(QTextDocument &doc) {
    // The default font appears first in the writer's font table (\f0 Courier New in the expected
    // header), ahead of the fonts the runs name.
    doc.setDefaultFont(QFont("Courier New", 10));
    QTextCursor c(&doc);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(centred);
    c.insertText("Plain ", charFormat("Arial", 12));
    c.insertText("bold", charFormat("Arial", 12, true));
    c.insertText(" italic", charFormat("Times New Roman", 14, false, true));

    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    c.insertBlock(right);
    c.insertText("underlined red", charFormat("Arial", 10.5, false, false, true, QColor(200, 10, 20)));
    c.insertText(" bold blue", charFormat("Times New Roman", 9, true, false, false, Qt::blue));

    QTextBlockFormat justified;
    justified.setAlignment(Qt::AlignJustify);
    c.insertBlock(justified);
    c.insertText(QString::fromUtf8("é ü € Ωμέγα Кириллица ") + QChar(0xD835) + QChar(0xDF0B), // 𝜋
                 charFormat("Times New Roman", 14, true, true, true));
    // Tab, line separator, backslash, braces and no-break space each have their own RTF form:
    // \tab, \line, \\, \{, \} and \~.
    c.insertText(QString("\ttab") + QChar::LineSeparator + "next \\ { } ; " + QChar(0xA0) + " end",
                 charFormat("Arial", 12));

    c.insertBlock(QTextBlockFormat()); // an empty paragraph keeps its place
    c.insertBlock(QTextBlockFormat());
    c.insertText("last", charFormat("Arial", 8));
}

} // namespace

TEST(Rtf, RoundTripKeepsTextFormattingAndAlignment) {
    QTextDocument original;
    fillSample(original);
    const QByteArray rtf = RtfWriter::write(&original);
    auto back = std::make_unique<QTextDocument>();
    // The read document gets the same default font, so runs that fall back to it compare the same
    // on both sides.
    back->setDefaultFont(original.defaultFont());
    ASSERT_TRUE(RtfReader::read(rtf, back.get()));

    const auto expected = characters(original);
    const auto actual = characters(*back);
    ASSERT_EQ(actual.size(), expected.size()) << back->toPlainText().toStdString();
    for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(actual[i], expected[i]) << "at character " << i;

    ASSERT_EQ(back->blockCount(), original.blockCount());
    for (QTextBlock a = original.begin(), b = back->begin(); a.isValid(); a = a.next(), b = b.next())
        EXPECT_EQ(horizontal(b), horizontal(a)) << a.text().toStdString();
    // Checked separately because horizontal maps an unset alignment to left, which would not show
    // a lost centring as clearly.
    EXPECT_EQ(horizontal(back->begin()), Qt::AlignHCenter);

    // Writing what was read gives the same bytes again.
    EXPECT_EQ(RtfWriter::write(back.get()), rtf);
}

TEST(Rtf, WriterOutputIsAsciiWithCrLfAndEscapes) {
    QTextDocument doc;
    fillSample(doc);
    const QByteArray rtf = RtfWriter::write(&doc);
    // Fonts are listed as \f0 to \f2 and the colour table starts with an empty entry for the
    // automatic colour, so \cf1 is the first real colour, the red 200,10,20.
    EXPECT_TRUE(
        rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset0 Courier "
                       "New;}{\\f1\\fnil\\fcharset0 Arial;}{\\f2\\fnil\\fcharset0 Times New Roman;}}\r\n"
                       "{\\colortbl ;\\red200\\green10\\blue20;\\red0\\green0\\blue255;}\r\n"));
    EXPECT_TRUE(rtf.endsWith("\\par\r\n}\r\n"));
    // Every byte must be 7-bit, every LF must follow a CR and every CR must precede an LF.
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        ASSERT_LT(static_cast<unsigned char>(rtf[i]), 0x80) << "byte " << i;
        if (rtf[i] == '\n') {
            ASSERT_EQ(rtf[i - 1], '\r') << "byte " << i;
        }
        if (rtf[i] == '\r') {
            ASSERT_EQ(rtf[i + 1], '\n') << "byte " << i;
        }
    }
    for (const char *piece :
         {"\\pard\\qc\\plain\\f1\\fs24 Plain {\\plain\\f1\\fs24\\b bold}{\\plain\\f2\\fs28\\i  italic}\\par\r\n",
          "\\pard\\qr\\plain\\f1\\fs21\\ul\\cf1 underlined red", "{\\plain\\f2\\fs18\\b\\cf2  bold blue}\\par",
          "\\pard\\qj", "\\'e9 \\'fc \\'80 \\u937?\\u956?\\u941?\\u947?\\u945? \\u1050?",
          "\\u-10187?\\u-8437?", "\\tab tab\\line next \\\\ \\{ \\} ; \\~ end}\\par",
          "\\pard\\ql\\par\r\n\\pard\\ql\\plain\\f1\\fs16 last\\par\r\n}"})
        EXPECT_TRUE(rtf.contains(piece)) << piece << "\n" << rtf.toStdString();

    QTextDocument same;
    fillSample(same);
    // A second document built the same way must give identical bytes, so the output depends on
    // nothing but the document.
    EXPECT_EQ(RtfWriter::write(&same), rtf);
}

TEST(Rtf, WordPadFileOpensWithTextAndFormatting) {
    QFile file(QStringLiteral(QUORVEL_TEST_DATA_DIR "/documents/wordpad.rtf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto doc = readRtf(file.readAll());

    EXPECT_EQ(
        blockTexts(*doc),
        QStringList({"Kinetics report", QString::fromUtf8("Café costs 5 € only"), "Right side",
                     QString("Braces {x} and a backslash \\ end\ttabbed") + QChar::LineSeparator + "next"}));

    const auto chars = characters(*doc);
    // Each earlier block's length includes its separator, matching the one separator record per
    // block in characters: block 1 column 3 is index 16 + 3 = 19, the é of "Café", since "Kinetics
    // report" is 15 characters.
    auto at = [&](int block, int column) {
        int index = 0;
        for (QTextBlock b = doc->begin(); b.blockNumber() < block; b = b.next())
            index += b.length();
        return chars[size_t(index + column)];
    };
    const CharInfo kinetics = at(0, 0);
    EXPECT_EQ(kinetics.family, "Calibri");
    EXPECT_EQ(kinetics.points, 11);
    EXPECT_FALSE(kinetics.bold);
    // "Kinetics " is nine characters, so column 9 is the first letter of "report".
    EXPECT_TRUE(at(0, 9).bold); // "report"
    EXPECT_EQ(at(0, 9).ch, 'r');

    const CharInfo cafe = at(1, 3);
    EXPECT_EQ(cafe.ch, QChar(0xE9));
    EXPECT_TRUE(cafe.italic);
    EXPECT_EQ(cafe.color, "#ff0000");
    // Column 13 of "Café costs 5 € only" is the euro sign, which keeps the red of the run around
    // it.
    EXPECT_EQ(at(1, 13).ch, QChar(0x20AC));
    EXPECT_EQ(at(1, 13).color, "#ff0000");

    const CharInfo rightSide = at(2, 0);
    EXPECT_EQ(rightSide.family, "Arial");
    EXPECT_EQ(rightSide.points, 14);
    EXPECT_TRUE(rightSide.underline);
    EXPECT_FALSE(rightSide.italic);
    EXPECT_EQ(rightSide.color, "");

    EXPECT_FALSE(at(3, 0).underline);
    EXPECT_EQ(at(3, 0).family, "Calibri");

    std::vector<Qt::Alignment> alignments;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        alignments.push_back(horizontal(b));
    EXPECT_EQ(alignments,
              (std::vector<Qt::Alignment>{Qt::AlignHCenter, Qt::AlignLeft, Qt::AlignRight, Qt::AlignLeft}));
}

TEST(Rtf, ReaderUnderstandsEscapesSpecialsAndSkipsForeignGroups) {
    struct Case {
        const char *rtf;
        QStringList blocks;
    };
    const QString nbsp(QChar(0xA0)), softHyphen(QChar(0xAD)), hardHyphen(QChar(0x2011));
    const std::vector<Case> cases = {
        {"a\\{b\\}c\\\\d", {"a{b}c\\d"}},
        {"caf\\'e9 \\'80 \\u8364? \\'E9", {QString::fromUtf8("café € € é")}},
        {"caf\xe9 \x80", {QString::fromUtf8("café €")}},
        {"\\u955?\\u-10179?\\u-8704?", {QString::fromUtf8("λ😀")}},
        {"\\uc2 \\u955\\'e9\\'e9x\\uc0 \\u956 y", {QString::fromUtf8("λxμy")}},
        {"{\\uc3 \\u955 abc}d", {QString::fromUtf8("λd")}},
        {"\\u955{x}", {QString::fromUtf8("λx")}},
        {"a\\~b\\-c\\_d", {"a" + nbsp + "b" + softHyphen + "c" + hardHyphen + "d"}},
        {"a\\tab b\\line c", {QString("a\tb") + QChar::LineSeparator + "c"}},
        {"\\ldblquote x\\rdblquote\\emdash y", {QString::fromUtf8("“x”—y")}},
        {"{\\field{\\*\\fldinst{HYPERLINK \"http://example.org\"}}{\\fldrslt{\\ul\\cf1 link}}} after",
         {"link after"}},
        {"{\\field{\\fldinst PAGE}{\\fldrslt 7}}", {"7"}},
        {"{\\*\\unknowndest skipped {nested \\par}}shown", {"shown"}},
        {"{\\*\\bkmkstart mark}x{\\*\\bkmkend mark}", {"x"}},
        {"{\\pict\\wmetafile8\\picw10 0102ff}{\\info{\\title T}{\\author A}}{\\stylesheet{\\s0 Normal;}}text",
         {"text"}},
        {"{\\header head}{\\footnote foot}body", {"body"}},
        {"{\\pict\\bin6 }{\\}x}}y", {"y"}},
        {"one\\par two\\par", {"one", "two"}},
        {"one\\par\\par", {"one", ""}},
        {"one\\par\r\n\\par three", {"one", "", "three"}},
        {"one\\\r\ntwo", {"one", "two"}},
        {"li\r\nne\nbreaks\rignored", {"linebreaksignored"}},
        {"{\\pntext\\f1\\'B7\\tab}item", {QString::fromUtf8("·\titem")}},
        {"a\\cell b\\cell\\row c", {"a\tb\t", "c"}},
        {"\\unknownword123 x\\unknown-5 y", {"xy"}},
    };
    for (const Case &c : cases) {
        const auto doc = readRtf(QByteArray("{\\rtf1\\ansi ") + c.rtf + "}");
        EXPECT_EQ(blockTexts(*doc), c.blocks) << c.rtf;
    }
}

TEST(Rtf, ReaderKeepsCharacterAndParagraphStateInGroups) {
    const auto doc =
        readRtf("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}{\\colortbl;\\red0\\green128\\blue0;}"
                "\\f0\\fs20 a{\\b\\i\\f1\\fs30\\cf1 b}c\\b d\\plain e\\b\\ul f\\b0\\ulnone g"
                "\\par\\qr r\\par\\pard l\\par}");
    const auto chars = characters(*doc);
    ASSERT_EQ(blockTexts(*doc), QStringList({"abcdefg", "r", "l"}));
    const std::vector<CharInfo> expected = {
        {'a', "Arial", 10, false, false, false, ""}, {'b', "Courier New", 15, true, true, false, "#008000"},
        {'c', "Arial", 10, false, false, false, ""}, {'d', "Arial", 10, true, false, false, ""},
        {'e', "Arial", 12, false, false, false, ""}, {'f', "Arial", 12, true, false, true, ""},
        {'g', "Arial", 12, false, false, false, ""},
    };
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(chars[i], expected[i]) << i;
    EXPECT_EQ(horizontal(doc->begin()), Qt::AlignLeft);
    EXPECT_EQ(horizontal(doc->begin().next()), Qt::AlignRight);
    EXPECT_EQ(horizontal(doc->lastBlock()), Qt::AlignLeft);
}

TEST(Rtf, MalformedInputGivesReadableText) {
    struct Case {
        QByteArray rtf;
        QString text;
    };
    const std::vector<Case> cases = {
        {"{\\rtf1 unbalanced {\\b bold", "unbalanced bold"},
        {"{\\rtf1 text}} after}", "text after"},
        {"{\\rtf1 trunc\\", "trunc"},
        {"{\\rtf1 hex \\'4", "hex "},
        {"{\\rtf1 hex \\'zz ok}", "hex zz ok"},
        {"{\\rtf1 \\fs99999999999999999999 big\\f123456789012 x\\u99999999? y}",
         QString("bigx") + QChar(0xFFFD) + " y"},
        {"{\\rtf1\\uc99999999999 \\u955 abcdefghijk}", QString::fromUtf8("λijk")},
        {"{\\rtf1\\fs-5 neg\\cf-3 x\\cf99 y\\f-7 z}", "negxyz"},
        {QByteArray("{\\rtf1 a\x00\x01\x02\x1f", 12) + "b}", "ab"},
        {"{\\rtf1 a\\bin-5 b}", "ab"},
        {"{\\rtf1 \\u0?x\\u65533?\\u-1?}", QString(QChar(0)) + "x" + QChar(0xFFFD) + QChar(0xFFFF)},
        {"{\\rtf1 \\" + QByteArray(100000, 'a') + " text}", "text"},
        {"{\\rtf1 \\b" + QByteArray(100000, '9') + " text}", "text"},
        {"{\\rtf1 " + QByteArray(200000, '{') + "deep" + QByteArray(200000, '}') + " end}", "deep end"},
        {"{\\rtf1 " + QByteArray(200000, '{') + "deep", "deep"},
        {"{\\rtf1 {\\*" + QByteArray(50000, '{') + "x" + QByteArray(50000, '}') + "} shown}", " shown"},
        {"{\\rtf1 \\*\\fonttbl top level \\info stays}", "top level stays"},
        {"{\\rtf1 \\'", ""},
        {"{\\rtf", ""},
    };
    for (const Case &c : cases) {
        const auto doc = readRtf(c.rtf);
        EXPECT_EQ(doc->toRawText(), c.text) << c.rtf.left(60).toStdString();
    }
}

// The reader never keeps the part before a damage and drops the rest unsaid: text after the end of
// the document's group is read on; a group that is not text and never closes, or a \bin that
// announces more bytes than follow, refuses the input and names the line.
TEST(Rtf, DamageIsReadOnOrRefusedNamingItsLine) {
    struct Case {
        const char *name;
        QByteArray rtf;
        QString text;  // read: the document's text
        QString error; // refused: the reason
    };
    const std::vector<Case> cases = {
        {"text after the final brace", "{\\rtf1 one\\par}two\\par\r\nthree", "one\ntwo\nthree", ""},
        {"a brace too many inside", "{\\rtf1 {\\b bold}}} tail}\r\n", "bold tail", ""},
        {"only line ends and NUL bytes after the end", QByteArray("{\\rtf1 x}\r\n\0\0 ", 14), "x", ""},
        {"a font table never closed", "{\\rtf1{\\fonttbl{\\f0 Arial;}\r\n\\f0 text\\par}", "",
         "The rich text is damaged on line 1: the group that opens there is never closed."},
        {"a skipped group never closed", "{\\rtf1 one\\par\r\n{\\*\\generator Writer;\r\ntwo\\par}", "",
         "The rich text is damaged on line 2: the group that opens there is never closed."},
        {"a colour table never closed", "{\\rtf1\r{\\colortbl;\\red255\\green0\\blue0;\r shown}", "",
         "The rich text is damaged on line 2: the group that opens there is never closed."},
        {"\\bin longer than the rest", "{\\rtf1 a\\par\n b\\bin20 xyz}", "",
         "The rich text is damaged on line 2: \\bin announces 20 bytes of data, but only 4 follow."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument doc;
        QString error;
        const bool read = RtfReader::read(c.rtf, &doc, &error);
        EXPECT_EQ(read, c.error.isEmpty());
        EXPECT_EQ(error.toStdString(), c.error.toStdString());
        EXPECT_EQ(doc.toPlainText().toStdString(), c.text.toStdString());
    }
}

// What a read text holds where the format puts none, and a file that ends before its closing
// brace, are named with their line; the text around them is kept whole.
TEST(Rtf, WhatIsNotReadIsNamedWithItsLine) {
    // Each note names the line it was found on; when several apply they are joined by a space in
    // the order met, as in the last case.
    const QString cut = "The rich text ends on line %1 before its closing brace: the file may be cut short, and "
                        "all of it that is there is shown.";
    const QString control = "Line %1 of the rich text holds control codes (such as NUL bytes) where the format "
                            "puts none; they were not read.";
    const QString escape = "Line %1 of the rich text holds the escape '%2', which names no character; it was not "
                           "read.";
    struct Case {
        const char *name;
        QByteArray rtf;
        QString text;
        QString note;
    };
    const std::vector<Case> cases = {
        {"a whole file", QByteArray("{\\rtf1 one\\par\r\ntwo}\r\n") + QByteArray(2, '\0'), "one\ntwo", ""},
        {"text after the closing brace is read on", "{\\rtf1 one\\par}two", "one\ntwo", ""},
        // Older editors end a file with Ctrl-Z (some pad it out with more): it marks the end, no text.
        {"an end-of-file mark after the closing brace", "{\\rtf1 one\\par\r\ntwo}\r\n\x1A", "one\ntwo", ""},
        {"end-of-file marks and NUL bytes after it", QByteArray("{\\rtf1 one}\x1A\x1A\0\x1A", 15), "one", ""},
        {"a Ctrl-Z inside the text", "{\\rtf1 one\\par\r\nt\x1Awo}", "one\ntwo", control.arg(2)},
        {"a Ctrl-Z before text after the brace", "{\\rtf1 one}\r\n\x1Atwo", "onetwo", control.arg(2)},
        {"an escaped NUL is a character", "{\\rtf1 a\\'00b}", QString("a") + QChar(0) + "b", ""},
        {"a NUL run inside the text", QByteArray("{\\rtf1 one\\par\r\ntw") + QByteArray(3, '\0') + "o\\par\r\nthree}",
         "one\ntwo\nthree", control.arg(2)},
        {"half an escape before a brace", "{\\rtf1 a\\par\nb\\'4}", "a\nb", escape.arg(2).arg("\\'4")},
        {"an escape without hex digits", "{\\rtf1 hex \\'zz ok}", "hex zz ok", escape.arg(1).arg("\\'")},
        {"cut inside a group", "{\\rtf1 {\\b one}\\par\r\n{\\i tw", "one\ntw", cut.arg(2)},
        {"cut after the last group", "{\\rtf1 one\\par\r\ntwo\\par\r\n", "one\ntwo", cut.arg(3)},
        {"cut in an escape", "{\\rtf1 x\r\n\\'", "x", escape.arg(2).arg("\\'") + " " + cut.arg(2)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument doc;
        // Both are preset so the test sees the reader clear them on a clean read.
        QString error = "unset", note = "unset";
        EXPECT_TRUE(RtfReader::read(c.rtf, &doc, &error, &note));
        EXPECT_EQ(error.toStdString(), "");
        EXPECT_EQ(note.toStdString(), c.note.toStdString());
        EXPECT_EQ(doc.toRawText().replace(QChar::ParagraphSeparator, '\n').toStdString(), c.text.toStdString());
    }
    // A refused text has no note: the refusal says it all.
    QTextDocument doc;
    QString note = "unset";
    // The error pointer may be null; the note is still cleared on a refusal.
    EXPECT_FALSE(RtfReader::read("{\\rtf1{\\fonttbl\r\n", &doc, nullptr, &note));
    EXPECT_EQ(note, "");
}

TEST(Rtf, TextThatIsNotRtfIsRefusedAndLeavesTheDocument) {
    // The header must be exactly "{\rtf" with no text before it; a lowercase-only check refuses
    // "{\RTF1", and each refusal leaves "kept" in the document.
    for (const QByteArray &data : {QByteArray(), QByteArray("plain text"), QByteArray("{rtf1 x}"),
                                   QByteArray("{\\RTF1 x}"), QByteArray("x{\\rtf1 x}")}) {
        QTextDocument doc;
        doc.setPlainText("kept");
        QString error;
        EXPECT_FALSE(RtfReader::read(data, &doc, &error)) << data.toStdString();
        EXPECT_EQ(error, "The file is not a rich text (RTF) file.");
        EXPECT_EQ(doc.toPlainText(), "kept");
    }
    // White space or a byte order mark before the header is still rich text.
    const auto doc = readRtf("\xEF\xBB\xBF\r\n {\\rtf1 x}");
    EXPECT_EQ(doc->toPlainText(), "x");
}

TEST(Rtf, ReadingReplacesTheWholeDocument) {
    QTextDocument doc;
    // Two old blocks become one, so no old paragraph survives after the new text.
    doc.setPlainText("old line 1\nold line 2");
    ASSERT_TRUE(RtfReader::read("{\\rtf1 new}", &doc));
    EXPECT_EQ(doc.toPlainText(), "new");
    EXPECT_EQ(doc.blockCount(), 1);
}

// What the document cannot show is left out and counted by kind, in the order first met; a picture
// with a fallback for older readers counts once, and groups inside a skipped group not at all.
TEST(Rtf, WhatTheDocumentCannotShowIsCountedByKind) {
    struct Case {
        const char *rtf;
        QString text;
        QString unshown;
    };
    const std::vector<Case> cases = {
        {"a{\\*\\atnid X}{\\*\\annotation{\\*\\atnauthor X} a remark}b", "ab", "1 comment"},
        {"{\\object\\objemb{\\*\\objclass Excel}{\\*\\objdata 0102}}x", "x", "1 embedded object"},
        {"{\\shp{\\*\\shpinst{\\sp{\\sn x}}}}x", "x", "1 drawing object"},
        {"{\\*\\shppict{\\pict\\emfblip 0102}}{\\nonshppict{\\pict\\wmetafile8 0102}}x", "x",
         "1 picture of a kind the window cannot show"},
        {"{\\pict\\pngblip 0102}x", "x", "1 picture of a kind the window cannot show"},
        {"{\\header{\\footnote inside}{\\v hidden}}x", "x", "1 header or footer"},
        {"\\trowd\\cellx100\\cellx200\\clmgf\\clmrg\\pard\\intbl a\\cell b\\cell\\row\\pard x", "\na\nb\nx",
         "1 table row with merged cells"},
        {"\\trowd\\cellx100\\pard\\intbl a\\itap2 b\\nestcell\\nestrow\\cell\\row\\pard x", "\nab\t\n\nx",
         "1 row of a table inside a table"},
        {"{\\v a}b{\\v c}{\\footnote f}d{\\v\\par}", "bd", "3 pieces of hidden text and 1 footnote"},
        {"plain \\up0 text", "plain text", ""},
    };
    for (const Case &c : cases) {
        QTextDocument doc;
        QList<RtfReader::Unshown> unshown;
        ASSERT_TRUE(RtfReader::read(QByteArray("{\\rtf1\\ansi ") + c.rtf + "}", &doc, nullptr, nullptr, &unshown))
            << c.rtf;
        EXPECT_EQ(doc.toPlainText(), c.text) << c.rtf;
        EXPECT_EQ(RtfReader::describe(unshown), c.unshown) << c.rtf;
    }
}

// A table read and written comes back the same: its cells, the file's cell edges, and no paragraph
// added in front of a table that opens the text.
TEST(Rtf, TablesRoundTrip) {
    // Cell edges are in twips; the first cell holds two paragraphs, and the \qr inside the second
    // row's second cell right-aligns d, block 5 once the leading empty block is counted.
    const QByteArray rtf = "{\\rtf1\\ansi \\trowd\\cellx1500\\cellx4000\\pard\\intbl a\\par b\\cell c\\cell\\row"
                           "\\trowd\\cellx1500\\cellx4000\\pard\\intbl\\cell\\qr d\\cell\\row\\pard end\\par}";
    const auto doc = readRtf(rtf);
    const QByteArray written = RtfWriter::write(doc.get());
    EXPECT_TRUE(written.contains("\\cellx1500\\cellx4000")) << written.toStdString();
    // The writer must not emit an extra default paragraph before the first \trowd, or each round
    // trip would add another empty block in front of the table.
    EXPECT_FALSE(written.contains("\\ql\\plain\\f0\\fs24\\par\r\n\\trowd")) << written.toStdString();
    const auto again = readRtf(written);
    EXPECT_EQ(blockTexts(*again), QStringList({"", "a", "b", "c", "", "d", "end"}));
    EXPECT_EQ(RtfWriter::write(again.get()), written);
    EXPECT_EQ(horizontal(again->findBlockByNumber(5)), Qt::AlignRight);
}
