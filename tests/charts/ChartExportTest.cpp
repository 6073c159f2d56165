// The export dialog of a chart: a metafile that an independent reader (wmf2svg) draws like the
// chart itself, a bitmap of the on-screen size, the clipboard, the refusals and their messages,
// the Save dialog of "..." and the overwrite question, a new chart window that exports at once,
// and an existing file left as it was when the export fails.

#include "PlotWindowFixture.h"
#include "charts/PLOT_xportMe.h"
#include "documents/TextDocuments.h"

#include <QFontDatabase>
#include <QLineEdit>
#include <QRegularExpression>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QtEndian>

namespace {

constexpr long Red = 0x0000FF; // colour values hold red in the lowest byte
constexpr long Green = 0x00A000;
constexpr long Blue = 0xFF0000;

quint16 word(const QByteArray &bytes, qsizetype at) { return qFromLittleEndian<quint16>(bytes.constData() + at); }
quint32 dword(const QByteArray &bytes, qsizetype at) { return qFromLittleEndian<quint32>(bytes.constData() + at); }

// The functions of the records after the placeable and standard headers, in order.
QList<quint16> recordFunctions(const QByteArray &wmf) {
    QList<quint16> functions;
    qsizetype at = 22 + 18;
    while (at + 6 <= wmf.size()) {
        const quint32 words = dword(wmf, at);
        functions.append(word(wmf, at + 4));
        if (words < 3)
            break;
        at += qsizetype(words) * 2;
    }
    return functions;
}

// An SVG drawn at size on white, as the chart's own pixels would be.
QImage drawnAt(const QByteArray &svg, const QSize &size) {
    QImage drawn(size, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    QSvgRenderer renderer(svg);
    EXPECT_TRUE(renderer.isValid());
    QPainter painter(&drawn);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return drawn;
}

class ChartExportTest : public PlotWindowFixture {
protected:
    PLOT *colouredChart() {
        PLOT *window = threeCurveChart();
        window->subWindow()->resize(640, 500); // within the 7-inch limit
        ChartModel &chart = window->Pesgoa1->model();
        for (auto [s, colour] : {std::pair{0, Red}, {1, Green}, {2, Blue}})
            chart.setSubsetColors(s, colour);
        window->item("PointsHide")->trigger();
        settle();
        return window;
    }

    PLOT_xportMe *openExport(PLOT *window) {
        window->item("MyExport")->trigger();
        PLOT_xportMe *dialog = PLOT_xportMe::instance();
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }

    // Chooses the format and destination as the user clicks them and presses OK.
    void exportAs(PLOT_xportMe *dialog, bool metafile, const QString &path) {
        (metafile ? dialog->Option1 : dialog->Option2)->click();
        if (path.isEmpty()) {
            dialog->Option3->click();
        } else {
            dialog->Option4->click();
            dialog->Text5->setText(path);
        }
        dialog->Command1->click();
        settle();
    }

    // Pixels near the colour (within 60 in each channel) in the rectangle.
    static int pixelsNear(const QImage &image, const QRect &rect, long value) {
        const QColor want = Pesgoa::color(value);
        int count = 0;
        const QRect inside = rect.intersected(image.rect());
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x) {
                const QColor got = image.pixelColor(x, y);
                count += std::abs(got.red() - want.red()) <= 60 && std::abs(got.green() - want.green()) <= 60 &&
                                 std::abs(got.blue() - want.blue()) <= 60
                             ? 1
                             : 0;
            }
        return count;
    }
    static QRect around(QPoint at, int radius = 3) { return QRect(at - QPoint(radius, radius), at + QPoint(radius, radius)); }
};

TEST_F(ChartExportTest, MetafileFileIsReadByAnotherProgramAsTheChart) {
    const QString wmf2svg = QStandardPaths::findExecutable(QStringLiteral("wmf2svg"));
    ASSERT_FALSE(wmf2svg.isEmpty()) << "wmf2svg (libwmf-bin) is part of the set-up";
    PLOT *window = colouredChart();
    Pesgoa *control = window->Pesgoa1;
    const QString path = program->file(QStringLiteral("chart.wmf"));
    PLOT_xportMe *dialog = openExport(window);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Export Dialog - Temporary Chart"));
    exportAs(dialog, true, path);
    EXPECT_EQ(PLOT_xportMe::instance(), nullptr); // a done export closes the dialog
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join('|').toStdString();

    const QByteArray wmf = TempProgram::readAll(path);
    ASSERT_GT(wmf.size(), 40);
    EXPECT_EQ(dword(wmf, 0), 0x9AC6CDD7u);
    quint16 sum = 0;
    for (int i = 0; i < 10; ++i)
        sum ^= word(wmf, 2 * i);
    EXPECT_EQ(word(wmf, 20), sum);
    // The bounding box is the chart's on-screen size in hundredths of a millimetre, 2540 to the inch.
    EXPECT_EQ(word(wmf, 10), quint16(std::lround(control->width() * 15 * 1000 / 567.0)));
    EXPECT_EQ(word(wmf, 12), quint16(std::lround(control->height() * 15 * 1000 / 567.0)));
    EXPECT_EQ(word(wmf, 14), 2540);
    // The standard header counts the whole file after the placeable header, in words.
    EXPECT_EQ(qsizetype(dword(wmf, 22 + 6)) * 2, wmf.size() - 22);
    const QList<quint16> functions = recordFunctions(wmf);
    ASSERT_FALSE(functions.isEmpty());
    EXPECT_EQ(functions.last(), 0); // end of file
    for (quint16 f : {0x02FA, 0x02FC, 0x02FB, 0x012D, 0x0325, 0x0324, 0x0521})
        EXPECT_TRUE(functions.contains(f)) << std::hex << f;

    const QString svgPath = program->file(QStringLiteral("chart.svg"));
    QProcess convert;
    convert.start(wmf2svg, {QStringLiteral("-o"), svgPath, path});
    ASSERT_TRUE(convert.waitForFinished(30000));
    ASSERT_EQ(convert.exitCode(), 0) << convert.readAllStandardError().toStdString();
    const QByteArray svg = TempProgram::readAll(svgPath);
    EXPECT_TRUE(svg.contains("Heat capacity"));
    EXPECT_TRUE(svg.contains("OH, Cp"));

    // Drawn at the chart's own pixel size, the curves lie where the chart draws them, in their colours.
    const QImage drawn = drawnAt(svg, control->size());
    drawn.save(program->file(QStringLiteral("chart_from_wmf.png")));
    EXPECT_GT(pixelsNear(drawn, around(control->graphToPixel({350, 29.5}).toPoint()), Red), 0);
    EXPECT_GT(pixelsNear(drawn, around(control->graphToPixel({350, 21}).toPoint()), Green), 0);
    EXPECT_GT(pixelsNear(drawn, around(control->graphToPixel({650, 18}).toPoint()), Blue), 0);
    EXPECT_GT(pixelsNear(drawn, around(control->graphToPixel({650, 27}).toPoint()), Green), 0);
    // The gap of the second curve stays a gap, and red is not where blue is.
    EXPECT_EQ(pixelsNear(drawn, around(control->graphToPixel({500, 24}).toPoint(), 3), Green), 0);
    EXPECT_EQ(pixelsNear(drawn, around(control->graphToPixel({650, 18}).toPoint()), Red), 0);
    // Each legend entry begins with a piece of its curve's line, in its colour.
    for (auto [s, colour] : {std::pair{0, Red}, {1, Green}, {2, Blue}}) {
        const QRect entry = control->legendEntryRect(s);
        ASSERT_FALSE(entry.isEmpty()) << s;
        const QRect sample(entry.left(), entry.top(), 24, entry.height());
        EXPECT_GT(pixelsNear(drawn, sample, colour), 10) << s;
    }
}

// Point markers without lines: the metafile read by the other program shows each marker, in its
// subset's colour, where the chart puts the point, and nothing between the points.
TEST_F(ChartExportTest, MetafileShowsThePointMarkersWhereTheChartDrawsThem) {
    const QString wmf2svg = QStandardPaths::findExecutable(QStringLiteral("wmf2svg"));
    ASSERT_FALSE(wmf2svg.isEmpty()) << "wmf2svg (libwmf-bin) is part of the set-up";
    PLOT *window = colouredChart();
    Pesgoa *control = window->Pesgoa1;
    ChartModel &chart = control->model();
    chart.PointSize = 2;
    // A filled square, an open circle and a filled triangle.
    for (auto [s, type] : {std::pair{0, 5}, {1, 2}, {2, 9}}) {
        chart.setSubsetPointTypes(s, type);
        chart.setSubsetLineTypes(s, ChartModel::NoLineType);
    }
    window->item("PointsShow")->trigger();
    settle();
    const QString path = program->file(QStringLiteral("markers.wmf"));
    exportAs(openExport(window), true, path);
    const QString svgPath = program->file(QStringLiteral("markers.svg"));
    QProcess convert;
    convert.start(wmf2svg, {QStringLiteral("-o"), svgPath, path});
    ASSERT_TRUE(convert.waitForFinished(30000));
    ASSERT_EQ(convert.exitCode(), 0) << convert.readAllStandardError().toStdString();
    const QImage drawn = drawnAt(TempProgram::readAll(svgPath), control->size());
    drawn.save(program->file(QStringLiteral("markers_from_wmf.png")));

    const QList<double> xs{300, 400, 500, 600, 700};
    const QList<QList<double>> ys{{29, 30, 31, 33, 34}, {20, 22, Null, 26, 28}, {10, 14, 16, 17, 19}};
    const long colours[] = {Red, Green, Blue};
    for (int s = 0; s < 3; ++s) {
        for (int p = 0; p < xs.size(); ++p) {
            const QPoint at = control->graphToPixel({xs[p], ys[s][p]}).toPoint();
            if (ys[s][p] == Null) {
                EXPECT_EQ(pixelsNear(drawn, around(at, 6), colours[s]), 0) << s << " " << p;
                continue;
            }
            EXPECT_GT(pixelsNear(drawn, around(at, 6), colours[s]), 0) << s << " " << p;
            if (p + 1 < xs.size() && ys[s][p + 1] != Null) {
                const QPoint between = control->graphToPixel({(xs[p] + xs[p + 1]) / 2,
                                                              (ys[s][p] + ys[s][p + 1]) / 2}).toPoint();
                EXPECT_EQ(pixelsNear(drawn, around(between, 3), colours[s]), 0) << s << " " << p;
            }
        }
        // The legend entry's sample is the marker alone: in the middle of the sample, not at its ends.
        const QRect entry = control->legendEntryRect(s);
        ASSERT_FALSE(entry.isEmpty()) << s;
        const QPoint middle(entry.left() + 12, entry.center().y());
        EXPECT_GT(pixelsNear(drawn, around(middle, 5), colours[s]), 0) << s;
        EXPECT_EQ(pixelsNear(drawn, QRect(entry.left(), entry.top(), 4, entry.height()), colours[s]), 0) << s;
    }
}

TEST_F(ChartExportTest, BitmapAndClipboardHoldThePictureOfTheOnScreenSize) {
    PLOT *window = colouredChart();
    Pesgoa *control = window->Pesgoa1;
    const QString path = program->file(QStringLiteral("chart.bmp"));
    exportAs(openExport(window), false, path);
    const QByteArray bmp = TempProgram::readAll(path);
    ASSERT_GT(bmp.size(), 54);
    EXPECT_EQ(bmp.left(2), QByteArray("BM"));
    const QImage image = QImage::fromData(bmp, "BMP");
    EXPECT_EQ(image.size(), control->size());
    EXPECT_GT(pixelsNear(image, around(control->graphToPixel({350, 29.5}).toPoint()), Red), 0);
    EXPECT_EQ(Globals::XportDest, 1);
    EXPECT_EQ(Globals::XportFormat, 1);
    EXPECT_EQ(Globals::XportPath, path);

    // Reopened, the dialog shows the last choices and path.
    PLOT_xportMe *again = openExport(window);
    EXPECT_TRUE(again->Option2->isChecked());
    EXPECT_TRUE(again->Option4->isChecked());
    EXPECT_EQ(again->Text5->text(), path);

    // Bitmap to the clipboard: the image at the on-screen size.
    exportAs(again, false, QString());
    EXPECT_EQ(QApplication::clipboard()->image().size(), control->size());

    // Metafile to the clipboard: the metafile bytes, and an image for programs that take no metafile.
    QApplication::clipboard()->clear();
    exportAs(openExport(window), true, QString());
    const QMimeData *data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    const QByteArray wmf = data->data(QStringLiteral("image/x-wmf"));
    ASSERT_GT(wmf.size(), 22);
    EXPECT_EQ(dword(wmf, 0), 0x9AC6CDD7u);
    EXPECT_FALSE(QApplication::clipboard()->image().isNull());
    EXPECT_EQ(Globals::XportDest, 0);
}

TEST_F(ChartExportTest, RefusalsShowTheirMessageAndKeepTheDialogOpen) {
    PLOT *window = colouredChart();
    const QString existing = program->file(QStringLiteral("old.bmp"));
    const QByteArray old("previous picture bytes");
    TempProgram::writeAll(existing, old);

    struct Case {
        const char *name;
        QString path;
        QList<int> answers;
        QString message;
    };
    const QString dir = program->path();
    const QString folder = dir + QStringLiteral("/pictures.bmp");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString internal = QStringLiteral("The file '%1' is an internal QUORVEL file. Please enter another file path.");
    const QList<Case> cases = {
        {"chart file extension, any case", dir + QStringLiteral("/c.PG"), {},
         QStringLiteral("The file extension 'pg' is not valid for bitmap file or for metafile.")},
        {"database extension", dir + QStringLiteral("/c.mdb"), {},
         QStringLiteral("The file extension 'mdb' is not valid for bitmap file or for metafile.")},
        {"existing file, not overwritten", existing, {Prompt::No},
         QStringLiteral("The file already exists.\r\n\r\n") + existing +
             QStringLiteral("\r\n\r\nDo you want to overwrite it?")},
        {"folder that is not there", dir + QStringLiteral("/no/such/folder/c.bmp"), {},
         QStringLiteral("The folder '%1/no/such/folder' does not exist.").arg(dir)},
        {"a folder", folder, {}, QStringLiteral("'%1' is a folder, not a file.").arg(folder)},
        {"file of the program's AssistFiles", program->assist(QStringLiteral("chart.bmp")), {},
         internal.arg(program->assist(QStringLiteral("chart.bmp")))},
        {"solver file of a run, any case", dir + QStringLiteral("/soltmp.TXT"), {},
         internal.arg(dir + QStringLiteral("/soltmp.TXT"))},
    };
    for (const Case &c : cases) {
        Prompt::Script::reset();
        Prompt::Script::enable();
        for (int a : c.answers)
            Prompt::Script::answer(a);
        Prompt::Script::file(std::nullopt); // the file dialog that No opens is cancelled
        const bool there = QFileInfo::exists(c.path);
        PLOT_xportMe *dialog = openExport(window);
        exportAs(dialog, false, c.path);
        ASSERT_FALSE(Prompt::Script::texts().isEmpty()) << c.name;
        EXPECT_EQ(Prompt::Script::texts().first(), c.message) << c.name;
        EXPECT_EQ(PLOT_xportMe::instance(), dialog) << c.name;
        EXPECT_EQ(TempProgram::readAll(existing), old) << c.name;
        // A refused or failed export leaves nothing behind.
        EXPECT_EQ(QFileInfo::exists(c.path), there) << c.name;
    }

    // Larger than 7 inches either way: refused, whatever the format, with what to do about it.
    window->subWindow()->resize(640, 1100);
    settle();
    ASSERT_GT(window->Pesgoa1->height() * 15 * 1000 / 567.0, 17780);
    for (bool metafile : {true, false}) {
        Prompt::Script::reset();
        Prompt::Script::enable();
        QApplication::clipboard()->clear();
        exportAs(openExport(window), metafile, QString());
        EXPECT_EQ(Prompt::Script::texts(),
                  QStringList{QStringLiteral("Chart is oversized, the maximum chart size is 7 x 7 inches (178 x 178 mm). "
                                             "Make the chart window smaller than 7 x 7 inches and export again.")});
        EXPECT_TRUE(QApplication::clipboard()->image().isNull());
    }
}

// The name in the file box takes the extension of the format chosen; other names stay as typed.
TEST_F(ChartExportTest, FileNameFollowsTheChosenFormat) {
    PLOT *window = colouredChart();
    const QString dir = program->path();
    struct Case {
        QString typed, asBitmap, asMetafile;
    };
    const QList<Case> cases = {
        {dir + "/ignition.wmf", dir + "/ignition.bmp", dir + "/ignition.wmf"},
        {dir + "/IGNITION.WMF", dir + "/IGNITION.bmp", dir + "/IGNITION.wmf"},
        {dir + "/v1.2/ignition.bmp", dir + "/v1.2/ignition.bmp", dir + "/v1.2/ignition.wmf"},
        {dir + "/notes.txt", dir + "/notes.txt", dir + "/notes.txt"},
        {dir + "/ignition", dir + "/ignition", dir + "/ignition"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        PLOT_xportMe *dialog = openExport(window);
        dialog->Option4->click();
        dialog->Text5->setText(c.typed);
        dialog->Option2->click();
        EXPECT_EQ(dialog->Text5->text(), c.asBitmap);
        dialog->Option1->click();
        EXPECT_EQ(dialog->Text5->text(), c.asMetafile);
        dialog->close();
    }

    // After a metafile export the dialog opens on that file; BMP then proposes the bitmap name,
    // and the export writes it.
    const QString wmf = program->file(QStringLiteral("chart.wmf"));
    exportAs(openExport(window), true, wmf);
    ASSERT_TRUE(QFile::exists(wmf));
    PLOT_xportMe *dialog = openExport(window);
    EXPECT_EQ(dialog->Text5->text(), wmf);
    dialog->Option2->click();
    const QString bmp = program->file(QStringLiteral("chart.bmp"));
    EXPECT_EQ(dialog->Text5->text(), bmp);
    dialog->Command1->click();
    settle();
    EXPECT_TRUE(QImage(bmp).size().isValid()) << Prompt::Script::texts().join('|').toStdString();
}

TEST_F(ChartExportTest, FailedWriteLeavesTheExistingFileAsItWas) {
    PLOT *window = colouredChart();
    const QString existing = program->file(QStringLiteral("chart.wmf"));
    const QByteArray old("the picture exported last week");
    TempProgram::writeAll(existing, old);
    ASSERT_TRUE(QFile::setPermissions(existing, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    for (bool metafile : {true, false}) {
        Prompt::Script::reset();
        Prompt::Script::enable();
        PLOT_xportMe *dialog = openExport(window);
        exportAs(dialog, metafile, existing);
        // The reason is the system's: the file may not be written. It is given before the
        // overwrite question, which has nothing to offer then.
        ASSERT_EQ(Prompt::Script::texts().size(), 1);
        EXPECT_EQ(Prompt::Script::texts().value(0), "The file '" + existing + "' cannot be written: Permission denied.");
        EXPECT_EQ(Prompt::Script::shown().value(0).icon, int(Prompt::Exclamation));
        EXPECT_EQ(Prompt::Script::shown().value(0).title, Prompt::Title);
        EXPECT_EQ(PLOT_xportMe::instance(), dialog);
        EXPECT_EQ(TempProgram::readAll(existing), old) << metafile;
    }
}

// The "..." button names a file to be written: a Save dialog, which asks nothing itself; an
// existing file chosen there gets the one overwrite question at OK, as a typed name does.
TEST_F(ChartExportTest, ButtonOpensASaveDialogAndOKAsksBeforeReplacing) {
    PLOT *window = colouredChart();
    const QString existing = program->file(QStringLiteral("chosen.bmp"));
    TempProgram::writeAll(existing, "an older picture");
    const QString question = QStringLiteral("The file already exists.\r\n\r\n") + existing +
                             QStringLiteral("\r\n\r\nDo you want to overwrite it?");
    for (int answer : {Prompt::No, Prompt::Yes}) {
        SCOPED_TRACE(answer);
        Prompt::Script::reset();
        Prompt::Script::enable();
        PLOT_xportMe *dialog = openExport(window);
        dialog->Option2->click();
        dialog->Option4->click();
        Prompt::Script::file(existing, 2);
        dialog->Command6->click();
        ASSERT_EQ(Prompt::Script::fileRequests().size(), 1);
        const Prompt::FileRequest request = Prompt::Script::fileRequests().first();
        EXPECT_TRUE(request.save);
        EXPECT_FALSE(request.confirmOverwrite);
        EXPECT_EQ(request.title, QStringLiteral("Export"));
        EXPECT_EQ(request.filter, QStringLiteral("All Files (*.*)|*.*|Windows Bitmap (*.bmp)|*.bmp"));
        EXPECT_EQ(request.filterIndex, 2);
        EXPECT_EQ(dialog->Text5->text(), existing);
        EXPECT_EQ(Prompt::Script::texts(), QStringList());

        Prompt::Script::answer(answer);
        Prompt::Script::file(std::nullopt); // No opens the dialog again: cancelled
        dialog->Command1->click();
        settle();
        EXPECT_EQ(Prompt::Script::texts(), QStringList{question});
        if (answer == Prompt::No) {
            EXPECT_EQ(TempProgram::readAll(existing), QByteArray("an older picture"));
            EXPECT_EQ(PLOT_xportMe::instance(), dialog);
            dialog->close();
        } else {
            EXPECT_EQ(QImage(existing).size(), window->Pesgoa1->size());
            EXPECT_EQ(PLOT_xportMe::instance(), nullptr);
        }
    }
}

// A chart window opens no larger than the export takes, whatever the size of the main window, so
// that a new chart exports at once with the dialog's first settings.
TEST_F(ChartExportTest, NewChartWindowExportsAtOnce) {
    // The settings of a program just started.
    Globals::XportFormat = 0;
    Globals::XportDest = 0;
    for (const QSize mainSize : {QSize(1200, 800), QSize(1920, 1200), QSize(2560, 1600)}) {
        SCOPED_TRACE(mainSize.width());
        for (PLOT *open : PLOT::openWindows())
            open->unloadWindow();
        main->resize(mainSize);
        settle();
        PLOT *window = threeCurveChart();
        const QString path = program->file(QStringLiteral("first%1.wmf").arg(mainSize.width()));
        Prompt::Script::reset();
        Prompt::Script::enable();
        PLOT_xportMe *dialog = openExport(window);
        EXPECT_TRUE(dialog->Option1->isChecked()); // a metafile
        dialog->Option4->click();
        dialog->Text5->setText(path);
        dialog->Command1->click();
        settle();
        EXPECT_EQ(Prompt::Script::texts(), QStringList());
        const QByteArray wmf = TempProgram::readAll(path);
        ASSERT_GT(wmf.size(), 40);
        EXPECT_EQ(dword(wmf, 0), 0x9AC6CDD7u);
        EXPECT_EQ(PLOT_xportMe::instance(), nullptr);
    }
}

TEST_F(ChartExportTest, MoreThanTenSubsetsAreRefusedFirst) {
    QList<QList<double>> rows;
    QStringList labels;
    for (int s = 0; s < 11; ++s) {
        rows << QList<double>{300, 400} << QList<double>{double(s), double(s + 1)};
        labels << QStringLiteral("S%1").arg(s);
    }
    handIn(rows, labels);
    PLOT *window = temporaryChart();
    Prompt::Script::reset();
    Prompt::Script::enable();
    exportAs(openExport(window), false, program->path() + QStringLiteral("/c.pg"));
    EXPECT_EQ(Prompt::Script::texts(),
              QStringList{QStringLiteral("The maximum number of subsets that can be processed is 10; "
                                         "you are attempting to process 11.")});
}

// The dialog exports the active chart: a text window that loads or comes up, or a document being
// opened, closes it, so that it never stands over another kind of window.
TEST_F(ChartExportTest, DialogClosesWhenAnotherKindOfWindowComesUp) {
    PLOT *window = colouredChart();
    ASSERT_NE(openExport(window), nullptr);
    QString caption;
    RES_ShowFile *text = Module1::NewTextDocument(caption, true);
    ASSERT_NE(text, nullptr);
    settle();
    EXPECT_EQ(PLOT_xportMe::instance(), nullptr);

    window->showAndActivate();
    settle();
    ASSERT_NE(openExport(window), nullptr);
    text->showAndActivate();
    settle();
    EXPECT_EQ(PLOT_xportMe::instance(), nullptr);

    window->showAndActivate();
    settle();
    ASSERT_NE(openExport(window), nullptr);
    Prompt::Script::file(std::nullopt);
    Module1::OpenDocument(QString());
    settle();
    EXPECT_EQ(PLOT_xportMe::instance(), nullptr);
    EXPECT_EQ(Prompt::Script::texts(), QStringList());
}

// The Y-axis title reads upwards in the metafile as on the screen: its font is turned by 90 degrees,
// the other texts' fonts are not.
TEST_F(ChartExportTest, MetafileTurnsTheYTitleAsTheWindowShowsIt) {
    PLOT *window = colouredChart();
    window->Pesgoa1->model().YAxisLabel = QStringLiteral("Heat capacity (J/K mol)");
    window->Refr();
    settle();
    const QString path = program->file(QStringLiteral("turned.wmf"));
    exportAs(openExport(window), true, path);
    const QByteArray wmf = TempProgram::readAll(path);
    ASSERT_GT(wmf.size(), 40);
    // The escapement of every font the file creates (CreateFontIndirect: height, width, escapement).
    QList<qint16> escapements;
    for (qsizetype at = 22 + 18; at + 6 <= wmf.size();) {
        const quint32 words = dword(wmf, at);
        if (words < 3)
            break;
        if (word(wmf, at + 4) == 0x02FB)
            escapements << qint16(word(wmf, at + 6 + 4));
        at += qsizetype(words) * 2;
    }
    EXPECT_TRUE(escapements.contains(900)) << escapements.size();
    EXPECT_TRUE(escapements.contains(0));
}

// Letters beyond Latin-1 in the titles and labels: the metafile draws each as its outline, which
// another program shows without a font of its own; a letter no font here holds is named before the
// export writes, No keeping the file unwritten and the dialog open.
TEST_F(ChartExportTest, MetafileDrawsEveryLetterOrNamesItFirst) {
    const QString wmf2svg = QStandardPaths::findExecutable(QStringLiteral("wmf2svg"));
    ASSERT_FALSE(wmf2svg.isEmpty()) << "wmf2svg (libwmf-bin) is part of the set-up";
    PLOT *window = colouredChart();
    ChartModel &chart = window->Pesgoa1->model();
    chart.SubTitle = QStringLiteral("\u03B1-pinene + OH, \"fit\"");
    chart.YAxisLabel = QStringLiteral("C\u209A (J/K mol)");
    chart.setSubsetLabels(0, QStringLiteral("CH\u2084 \u71C3\u713C"));
    chart.setSubsetLabels(1, QStringLiteral("\u0394H, 25 \u00B0C"));
    window->Refr();
    settle();
    // Whether a font on this computer writes Japanese: the two kanji are drawn, or named first.
    const bool kanji = !QFontDatabase::families(QFontDatabase::Japanese).isEmpty();
    const QString question = QStringLiteral("No font on this computer holds these letters of the chart: "
                                            "\u71C3\u713C. The metafile leaves them out. Export it anyway?");
    const QString path = program->file(QStringLiteral("letters.wmf"));
    PLOT_xportMe *dialog = openExport(window);
    if (!kanji) {
        Prompt::Script::reset();
        Prompt::Script::answer(Prompt::No);
        exportAs(dialog, true, path);
        EXPECT_EQ(Prompt::Script::texts(), QStringList{question});
        ASSERT_FALSE(Prompt::Script::shown().isEmpty());
        EXPECT_EQ(Prompt::Script::shown().last().buttons, Prompt::YesNo | Prompt::DefaultButton2);
        EXPECT_FALSE(QFile::exists(path));
        ASSERT_EQ(PLOT_xportMe::instance(), dialog);
        Prompt::Script::answer(Prompt::Yes);
    }
    Prompt::Script::reset();
    if (!kanji)
        Prompt::Script::answer(Prompt::Yes);
    exportAs(dialog, true, path);
    EXPECT_EQ(Prompt::Script::texts(), kanji ? QStringList() : QStringList{question});
    const QByteArray wmf = TempProgram::readAll(path);
    ASSERT_GT(wmf.size(), 40);
    // Each letter beyond Latin-1 that a font holds is one set of outlines: alpha, the subscripts p
    // and 4, Delta, and the kanji where a font writes them.
    EXPECT_EQ(recordFunctions(wmf).count(0x0538), kanji ? 6 : 4);

    const QString svgPath = program->file(QStringLiteral("letters.svg"));
    QProcess convert;
    convert.start(wmf2svg, {QStringLiteral("-o"), svgPath, path});
    ASSERT_TRUE(convert.waitForFinished(30000));
    ASSERT_EQ(convert.exitCode(), 0) << convert.readAllStandardError().toStdString();
    const QString svg = QString::fromUtf8(TempProgram::readAll(svgPath));
    EXPECT_TRUE(svg.contains(QStringLiteral("pinene + OH")));
    EXPECT_TRUE(svg.contains(QStringLiteral("(J/K mol)")));
    // No letter became a question mark on the way.
    static const QRegularExpression text(QStringLiteral("<text[^>]*>([^<]*)</text>"));
    for (auto it = text.globalMatch(svg); it.hasNext();)
        EXPECT_FALSE(it.next().captured(1).contains(QLatin1Char('?'))) << svg.toStdString();
}

} // namespace
