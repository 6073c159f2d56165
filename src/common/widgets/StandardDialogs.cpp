/*
 * Wraps the shared CommonDialog and the program's message boxes in calls that hand results back
 * through the caller's variables. The open, save and colour calls go through runDialog, which
 * clears the cancel flag, makes a cancel raise, and turns that raise into -1; the font call does
 * the same by hand but counts any failure as a cancel. Properties a call leaves unset keep what
 * the dialog held from its last use.
 */
#include "common/widgets/StandardDialogs.h"

#include "common/widgets/CommonDialog.h"
#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "common/widgets/MSGFORM.h"
#include "common/widgets/MousePointer.h"
#include "common/widgets/Prompt.h"

#include <QApplication>
#include <QLabel>
#include <QStringList>
#include <cmath>

namespace {

// Integer Booleans as the callers test them: True is -1, with all bits set.
constexpr int True = -1;
constexpr int False = 0;

// Runs a common dialog that reports its cancel: cancelled is -1 after a cancel, 0 otherwise; a
// failure of any other kind leaves the caller's values as they were.
template <class Show> void runDialog(int &cancelled, Show show) {
    CommonDialog &dialog = CommonDialog::shared();
    // Makes a cancel raise CommonDialog::Cancelled, which is how it is told apart from a normal
    // return.
    dialog.cancelError = true;
    cancelled = False;
    try {
        // When show raises, the outputs it assigns after the dialog returns are never reached, so
        // on a cancel or a failure the caller's path or colour stays as it was.
        show(dialog);
    } catch (const CommonDialog::Cancelled &) {
        cancelled = True;
    } catch (...) {
    }
}

} // namespace

void Module1::ShowWarning(const QString &text) {
    // Each step is trapped on its own, so the box is still tried if resetting the pointer fails.
    ErrorTrap::skip([] { MousePointer::normal(); });
    ErrorTrap::skip([&] { Prompt::msgBox(text, Prompt::OKOnly, Prompt::Exclamation, Prompt::AppTitle); });
}

void Module1::ShowMessageForm(const QString &text1, const QString &text2, const QString &text3, long option) {
    // Owned by the active window, which may be none; the form lives only for this modal run.
    MSGFORM form(QApplication::activeWindow());
    form.Label1->setText(text1);
    form.Label2->setText(text2);
    form.Label3->setText(text3);
    form.setOption(option);
    // Fitting comes after the three texts and the option are set, so it works on what will be
    // shown.
    form.fitTexts();
    Prompt::exec(&form);
}

void Module1::ShowOpenDialog(QString &path, long filterIndex, const QString &initialName, int &cancelled,
                             const QString &filter, const QString &title) {
    runDialog(cancelled, [&](CommonDialog &dialog) {
        // Flags are set on every call, so a save call's overwrite prompt never carries over into
        // an open.
        dialog.flags = CommonDialog::HideReadOnly;
        dialog.dialogTitle = title;
        dialog.filterIndex = filterIndex;
        dialog.filter = filter;
        dialog.fileName = initialName;
        dialog.showOpen();
        path = dialog.fileName;
    });
}

void Module1::ShowOpenDialogAllTypes(QString &path, long filterIndex, const QString &initialName,
                                     int &cancelled) {
    // The fixed AllTypesFilter, with an empty title.
    ShowOpenDialog(path, filterIndex, initialName, cancelled, AllTypesFilter);
}

void Module1::ShowSaveDialog(long mode, QString &path, long filterIndex, int &cancelled, const QString &filter,
                             const QString &title, const QString &initialName) {
    runDialog(cancelled, [&](CommonDialog &dialog) {
        dialog.dialogTitle = title;
        // The name of the window being saved, or none: never the file another window's dialog
        // left behind.
        dialog.fileName = initialName;
        // Any mode other than 0 or 1 sets no flags here, so the dialog keeps the flags its last
        // call left.
        if (mode == 0)
            dialog.flags = CommonDialog::HideReadOnly;
        else if (mode == 1)
            dialog.flags = CommonDialog::HideReadOnly | CommonDialog::OverwritePrompt;
        dialog.filter = filter;
        dialog.filterIndex = filterIndex;
        dialog.showSave();
        path = dialog.fileName;
    });
}

void Module1::ShowColorDialog(long &colour, double &red, double &green, double &blue, int &cancelled,
                              const QVariant &initialColour) {
    runDialog(cancelled, [&](CommonDialog &dialog) {
        dialog.flags = CommonDialog::RgbInit;
        // With no colour given, the dialog keeps its last colour. A number such as 255.6 rounds to
        // 256; a value that does not convert raises, runDialog swallows it, cancelled stays 0 and
        // all four outputs keep their values.
        if (initialColour.isValid() && !initialColour.isNull()) {
            bool ok = false;
            const double value = initialColour.toDouble(&ok);
            if (!ok)
                throw QuorvelError(QStringLiteral("Type mismatch"));
            dialog.color = std::lround(value);
        }
        dialog.showColor();
        colour = dialog.color;
        // 00BBGGRR: blue in the third byte, green in the second, red in the lowest.
        blue = static_cast<double>((colour >> 16) & 0xFF);
        green = static_cast<double>((colour >> 8) & 0xFF);
        red = static_cast<double>(colour & 0xFF);
    });
}

void Module1::ShowFontDialog(long freeSize, int &bold, int &italic, float &size, QString &fontName,
                             int &cancelled, bool boldIn, bool italicIn, const QVariant &sizeIn,
                             const QVariant &fontNameIn) {
    // Unlike runDialog, any failure here sets cancelled to -1, not only a cancel, and the outputs
    // assigned after showFont are left unchanged.
    CommonDialog &dialog = CommonDialog::shared();
    cancelled = False;
    dialog.cancelError = true;
    try {
        dialog.flags = 0x12003;
        // With no name given, the dialog keeps the name of its last use.
        if (fontNameIn.isValid() && !fontNameIn.isNull())
            dialog.fontName = fontNameIn.toString();
        dialog.fontBold = boldIn;
        dialog.fontItalic = italicIn;
        if (freeSize != 0) {
            dialog.max = 28;
            dialog.min = 0;
            // With no size given, the dialog keeps its last size.
            if (sizeIn.isValid() && !sizeIn.isNull())
                dialog.fontSize = sizeIn.toFloat();
        } else {
            // min equal to max pins the size at 10.
            dialog.max = 10;
            dialog.min = 10;
            dialog.fontSize = 10;
        }
        dialog.showFont();
        fontName = dialog.fontName;
        size = dialog.fontSize;
        // Converted to the callers' Integer Booleans, -1 or 0.
        bold = dialog.fontBold ? True : False;
        italic = dialog.fontItalic ? True : False;
    } catch (...) {
        cancelled = True;
    }
}

int TextFileNames::refuseExtension(const QString &extension) {
    static const QStringList refused = {"pg", "mdb", "wmf", "bmp", "exe", "dll"};
    // Compared in lower case, so "EXE" is refused like "exe"; an empty extension is not in the
    // list and passes with 0.
    if (!refused.contains(extension.toLower()))
        return 0;
    return Prompt::msgBox("The file extension '" + extension + "' is not valid for text file.", Prompt::OKCancel,
                          Prompt::Exclamation);
}
