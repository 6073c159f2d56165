// The chart window's side of printing and export: the sizes it reports, the picture of the chart
// at the size of a printed page, and the graph control's export arguments.

#include "charts/PLOT.h"
#include "charts/PgSetupMod.h"
#include "common/frame/MainWindowServices.h"
#include "charts/Pesgoa.h"
#include "common/state/ErrorTrap.h"
#include "common/text/Masks.h"
#include "common/widgets/Prompt.h"

#include <cmath>

namespace {

constexpr double TwipsPerPixel = 15;
// Hundredths of a millimetre per twip: 567 twips to the centimetre.
constexpr double HundredthsPerTwip = 1000.0 / 567.0;

// A size in hundredths of a millimetre as the graph control takes it: a whole 16-bit number.
int sixteenBit(double value) {
    const double whole = Masks::roundHalfEven(value);
    if (whole > 32767 || whole < -32768)
        throw ChartOverflow();
    return int(whole);
}

} // namespace

void PLOT::PrePrint() {
    MainWindowServices *main = MainWindowServices::instance();
    PgSetupMod dialog(main ? main->mainWidget() : this);
    Prompt::exec(&dialog);
}

void PLOT::PRINT_CHART(float &height, float &width) {
    ErrorTrap::run("Plot#088. ", [&] {
        height = float(height * HundredthsPerTwip);
        width = float(width * HundredthsPerTwip);
        const int w = sixteenBit(width), h = sixteenBit(height);
        // Drawn at the screen's 96 pixels to the inch; the page scales the picture to its size.
        const QSize pixels(std::max(1, int(std::lround(w / 2540.0 * 96))),
                           std::max(1, int(std::lround(h / 2540.0 * 96))));
        PrintPicture = Pesgoa1->picture(pixels);
        PrintPictureSize = QSize(w, h);
    });
}

void PLOT::GetChartSize_Twips(float &height, float &width) const {
    height = float(Pesgoa1->height() * TwipsPerPixel);
    width = float(Pesgoa1->width() * TwipsPerPixel);
}

void PLOT::GetChartSize_Pix(float &height, float &width) const {
    GetChartSize_Twips(height, width);
    height = float(height / TwipsPerPixel);
    width = float(width / TwipsPerPixel);
}

void PLOT::ChartWidth(long &w) const { w = std::lround(Pesgoa1->width() * TwipsPerPixel); }

void PLOT::ChartHeight(long &h) const { h = std::lround(Pesgoa1->height() * TwipsPerPixel); }

void PLOT::PoltSize(bool &failed, float &height, float &width, long &action) {
    failed = false;
    try {
        Pesgoa1->PEnarg1 = width;
        Pesgoa1->PEnarg2 = height;
        Pesgoa1->PEactions(action);
    } catch (const ChartOverflow &) {
        Prompt::msgBox(QStringLiteral("Plot is oversized."), Prompt::OKOnly, Prompt::Exclamation,
                       Prompt::Title);
        failed = true;
    } catch (const std::exception &e) {
        Prompt::msgBox(QString::fromUtf8(e.what()), Prompt::OKOnly, Prompt::Exclamation, Prompt::Title);
        failed = true;
    }
}
