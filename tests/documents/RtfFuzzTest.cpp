#include "PictureBytes.h"
#include "documents/RtfReader.h"
#include "documents/RtfWriter.h"
#include "support/Mutations.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

std::vector<QByteArray> seeds() {
    std::vector<QByteArray> out;
    QFile file(QStringLiteral(QUORVEL_TEST_DATA_DIR "/documents/wordpad.rtf"));
    if (file.open(QIODevice::ReadOnly))
        out.push_back(file.readAll());

    QTextDocument doc;
    QTextCursor c(&doc);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setForeground(Qt::red);
    bold.setFontFamilies({"Arial"});
    c.insertText(QString::fromUtf8("Ωμέγα é € { } \\ \t"), bold);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    c.insertBlock(centred);
    c.insertText("second line", QTextCharFormat());
    out.push_back(RtfWriter::write(&doc));

    out.push_back("{\\rtf1{\\field{\\*\\fldinst{HYPERLINK \"x\"}}{\\fldrslt{\\ul link}}}{\\pict\\bin4 {{{{}"
                  "\\uc2\\u955\\'e9\\'e9{\\*\\custom{nested}}\\par\\qr end}");
    return out;
}

// Pieces of RTF syntax that break the structure in the ways damaged files do.
const std::vector<QByteArray> inserts = {"{",     "}", "\\",          "\\'",       "\\u",  "\\bin",
                                         "9",     "-", "99999999999", "\\*",       "{\\*", "\\par",
                                         "\\uc9", ";", "\\fonttbl",   "\\colortbl"};

} // namespace

TEST(RtfFuzz, MutatedFilesAlwaysReadBack) {
    const std::vector<QByteArray> bases = seeds();
    ASSERT_EQ(bases.size(), 3u);
    std::mt19937 random(20240611);
    int readable = 0;
    for (int round = 0; round < 3000; ++round) {
        const QByteArray &base = bases[size_t(round) % bases.size()];
        const QByteArray input = Mutations::mutate(base, random, inserts);
        QTextDocument doc;
        QString error;
        const bool ok = RtfReader::read(input, &doc, &error);
        // Rich text is read, or refused for a damage whose line is named.
        ASSERT_EQ(ok || error.startsWith(QLatin1String("The rich text is damaged on line ")),
                  RtfReader::looksLikeRtf(input))
            << "round " << round << " " << error.toStdString();
        ASSERT_EQ(error.isEmpty(), ok) << "round " << round;
        // Every character read comes from at least one byte of input.
        ASSERT_LE(doc.characterCount(), input.size() + 1) << "round " << round;
        if (ok) {
            ++readable;
            // What was read can be written and read again.
            const QByteArray again = RtfWriter::write(&doc);
            QTextDocument second;
            ASSERT_TRUE(RtfReader::read(again, &second)) << "round " << round;
            ASSERT_EQ(second.toRawText(), doc.toRawText()) << "round " << round;
            ASSERT_EQ(RtfWriter::write(&second), again) << "round " << round;
        }
    }
    // A brace put into a font table or a skipped group hides the text after it: such files are
    // refused, the rest read.
    EXPECT_GT(readable, 1500);
}

// Tables, pictures, raised text and the groups the window counts but cannot show, mutated: read
// without a crash, and what is read writes and reads back the same. A row costs at most the widest
// row's cells, however few bytes it takes.
TEST(RtfFuzz, MutatedTablesPicturesAndUnshownGroupsReadBack) {
    const QByteArray png = pngBytes(2, 2, Qt::red);
    const std::vector<QByteArray> bases = {
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 before\\par\\trowd\\clbrdrt\\brdrs\\cellx1000\\cellx2000"
        "\\pard\\intbl a{\\super 2}\\cell b\\par c\\cell\\row\\trowd\\cellx1000\\cellx2000\\pard\\intbl\\cell d\\cell"
        "\\row\\pard after{\\up6 x}{\\dn4 y}{\\strike z}\\par}",
        "{\\rtf1 x{\\pict\\pngblip\\picw2\\pich2 " + png.toHex() + "}{\\*\\shppict{\\pict\\jpegblip ffd8ffe0}}"
        "{\\nonshppict{\\pict\\wmetafile8 0102}}{\\footnote f}{\\header h}{\\v hidden\\par}"
        "{\\field{\\*\\fldinst HYPERLINK}{\\fldrslt r}}\\itap2\\nestcell\\nestrow\\intbl q\\cell\\row}",
    };
    const std::vector<QByteArray> inserts = {"{",       "}",       "\\",       "\\cell",  "\\row",  "\\intbl",
                                             "\\pard",  "\\trowd", "\\cellx9", "\\pict",  "\\v",    "\\super",
                                             "\\up99",  "\\par",   "\\bin2 ",  "\\*",     "ff",     "\\itap0"};
    std::mt19937 random(20261216);
    int readable = 0;
    for (int round = 0; round < 2000; ++round) {
        const QByteArray input = Mutations::mutate(bases[size_t(round) % bases.size()], random, inserts);
        QTextDocument doc;
        QString error;
        QList<RtfReader::Unshown> unshown;
        const bool ok = RtfReader::read(input, &doc, &error, nullptr, &unshown);
        ASSERT_EQ(error.isEmpty(), ok) << "round " << round;
        ASSERT_LE(doc.characterCount(), 64 * (input.size() + 1)) << "round " << round;
        if (!ok)
            continue;
        ++readable;
        const QByteArray again = RtfWriter::write(&doc);
        QTextDocument second;
        ASSERT_TRUE(RtfReader::read(again, &second)) << "round " << round;
        ASSERT_EQ(second.toRawText(), doc.toRawText()) << "round " << round << "\n" << input.toStdString();
        ASSERT_EQ(RtfWriter::write(&second), again) << "round " << round << "\n" << input.toStdString();
    }
    EXPECT_GT(readable, 1000);
}
