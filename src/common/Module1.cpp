/*
 * Shared helpers for every window: warnings and the message form, the open, save, colour and font
 * dialogs on one shared CommonDialog, file name splitting, deletion and read-only checks, and the
 * number locale. Each dialog helper turns the dialog's Cancelled exception into its cancelled
 * output. Flag outputs use -1 for yes and 0 for no. The dialog helpers set cancelError and flags
 * on the shared dialog every time, because settings left behind by an earlier caller would
 * otherwise carry over.
 */
#include "common/Module1.h"

#include "common/CommonDialog.h"
#include "common/ErrorTrap.h"
#include "common/Globals.h"
#include "common/MSGFORM.h"
#include "common/Prompt.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <clocale>
#include <cmath>

namespace {

// Values for the int flag outputs cancelled and failed.
constexpr int True = -1;
constexpr int False = 0;

// The mouse pointer back to the default: every override cursor is dropped.
void defaultPointer() {
    // Pops until the stack is empty, however many callers pushed a cursor.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

// Looks only at the owner's write bit, not at what this process could actually do to the file.
bool ownerMayWrite(const QFileInfo &info) { return info.permission(QFileDevice::WriteOwner); }

} // namespace

void Module1::ShowWarning(const QString &text) {
    // Each step is wrapped on its own, so a failure while resetting the pointer still lets the
    // warning show.
    ErrorTrap::skip([] { defaultPointer(); });
    ErrorTrap::skip([&] { Prompt::msgBox(text, Prompt::OKOnly, Prompt::Exclamation, Prompt::AppTitle); });
}

void Module1::ShowMessageForm(const QString &text1, const QString &text2, const QString &text3, long option) {
    // The form lives on the stack, so its destructor restores the mouse pointer when this function
    // returns.
    MSGFORM form(QApplication::activeWindow());
    form.Label1->setText(text1);
    form.Label2->setText(text2);
    form.Label3->setText(text3);
    form.setOption(option);
    form.fitTexts();
    Prompt::exec(&form);
}

void Module1::ShowOpenDialog(QString &path, long filterIndex, const QString &initialName, int &cancelled,
                             const QString &filter) {
    CommonDialog &dialog = CommonDialog::shared();
    dialog.cancelError = true;
    cancelled = False;
    // Any error other than Cancelled is dropped: path keeps its value and cancelled stays False.
    try {
        dialog.flags = CommonDialog::HideReadOnly;
        dialog.filterIndex = filterIndex;
        dialog.filter = filter;
        dialog.fileName = initialName;
        dialog.showOpen();
        path = dialog.fileName;
    } catch (const CommonDialog::Cancelled &) {
        cancelled = True;
    } catch (...) {
    }
}

void Module1::ShowOpenDialogAllTypes(QString &path, long filterIndex, const QString &initialName,
                                     int &cancelled) {
    ShowOpenDialog(path, filterIndex, initialName, cancelled, AllTypesFilter);
}

void Module1::ShowSaveDialog(long mode, QString &path, long filterIndex, int &cancelled,
                             const QString &filter) {
    CommonDialog &dialog = CommonDialog::shared();
    dialog.cancelError = true;
    cancelled = False;
    try {
        // Any mode other than 0 or 1 leaves the flags the shared dialog last held.
        if (mode == 0)
            dialog.flags = CommonDialog::HideReadOnly;
        else if (mode == 1)
            dialog.flags = CommonDialog::HideReadOnly | CommonDialog::OverwritePrompt;
        dialog.filter = filter;
        dialog.filterIndex = filterIndex;
        dialog.showSave();
        path = dialog.fileName;
    } catch (const CommonDialog::Cancelled &) {
        cancelled = True;
    } catch (...) {
    }
}

void Module1::ShowColorDialog(long &colour, double &red, double &green, double &blue, int &cancelled,
                              const QVariant &initialColour) {
    CommonDialog &dialog = CommonDialog::shared();
    dialog.cancelError = true;
    cancelled = False;
    try {
        dialog.flags = CommonDialog::RgbInit;
        // A value that is absent or null keeps the dialog's current colour; a value that does not
        // convert to a number raises an error, which the catch-all below drops.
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
    } catch (const CommonDialog::Cancelled &) {
        cancelled = True;
    } catch (...) {
    }
}

void Module1::ShowFontDialog(long freeSize, int &bold, int &italic, float &size, QString &fontName,
                             int &cancelled, bool boldIn, bool italicIn, const QVariant &sizeIn,
                             const QVariant &fontNameIn) {
    CommonDialog &dialog = CommonDialog::shared();
    cancelled = False;
    dialog.cancelError = true;
    try {
        dialog.flags = 0x12003;
        if (fontNameIn.isValid() && !fontNameIn.isNull())
            dialog.fontName = fontNameIn.toString();
        dialog.fontBold = boldIn;
        dialog.fontItalic = italicIn;
        // A nonzero freeSize allows sizes 0 to 28 and starts at sizeIn when one is given; zero
        // pins the size to 10.
        if (freeSize != 0) {
            dialog.max = 28;
            dialog.min = 0;
            if (sizeIn.isValid() && !sizeIn.isNull())
                dialog.fontSize = sizeIn.toFloat();
        } else {
            dialog.max = 10;
            dialog.min = 10;
            dialog.fontSize = 10;
        }
        dialog.showFont();
        fontName = dialog.fontName;
        size = dialog.fontSize;
        bold = dialog.fontBold ? True : False;
        italic = dialog.fontItalic ? True : False;
    } catch (...) {
        cancelled = True;
    }
}

void Module1::SplitFileName(const QString &path, QString &fileName, QString &extension, long &count) {
    ErrorTrap::run("Mod1#003. ", [&] {
        fileName.clear();
        // Only spaces are trimmed, not tabs or line ends.
        QString trimmed = path;
        while (trimmed.startsWith(QLatin1Char(' ')))
            trimmed.remove(0, 1);
        while (trimmed.endsWith(QLatin1Char(' ')))
            trimmed.chop(1);
        const qsizetype slash = trimmed.lastIndexOf(QLatin1Char('/'));
        // The name runs after the last "/"; with no slash, lastIndexOf gives -1 and the whole
        // trimmed path is kept. For "  /data/a.b.txt " the name is "a.b.txt", the count is 8 and
        // the extension is "txt".
        fileName = trimmed.mid(slash + 1);
        count = static_cast<long>(fileName.size()) + 1;
        const qsizetype point = fileName.lastIndexOf(QLatin1Char('.'));
        // The extension starts after the last point, so a name without a point has an empty
        // extension.
        extension = point < 0 ? QString() : fileName.mid(point + 1);
    });
}

// A file without owner write permission is refused even where the file system would let the
// process unlink it (as it does for root): read-only means the same to every user.
void Module1::DeleteFile(const QString &path, int &failed) {
    // An empty path fails without touching the file system.
    if (path.isEmpty()) {
        failed = True;
        return;
    }
    failed = False;
    const QFileInfo info(path);
    // A folder or a missing path fails because isFile is false.
    if (!info.isFile() || !ownerMayWrite(info) || !QFile::remove(path))
        failed = True;
}

void Module1::CheckReadOnly(const QString &path, long &code, QString &message, bool clear) {
    message.clear();
    // The result codes are: NoPath for an empty path, Writable for a writable or missing file,
    // ReadOnly with the message set, or Cleared.
    code = NoPath;
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    if (!info.exists()) {
        // A file that does not exist yet counts as writable, since creating it is the caller's
        // business.
        code = Writable;
        return;
    }
    code = ownerMayWrite(info) ? Writable : ReadOnly;
    if (code != ReadOnly)
        return;
    const QString complaint =
        QStringLiteral("File '") + path +
        QStringLiteral("' is read-only, remove this attribute. The program is terminated. ");
    if (clear) {
        // Only a file that did become writable is reported as cleared.
        if (QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner)) {
            code = Cleared;
            return;
        }
    }
    message = complaint;
}

void Module1::UseCNumberLocale() {
    QLocale::setDefault(QLocale::c());
    // QApplication has set the C library to the user's locale; strtod and printf must not
    // read or write a decimal comma.
    std::setlocale(LC_NUMERIC, "C");
}

// The test value is 1234567890 / 7 - 1234567890, which the C locale writes as "-1058201048.57143".
// A decimal comma appears as ",", a missing "-" sign fails the second test, and a grouping point
// that survives gives two or more points.
QString Module1::CheckNumberFormat() {
    // Written as the program would write a number in its own number locale: its decimal
    // symbol and negative sign, no grouping, 15 significant digits.
    const double x = 1234567890.0 / 7.0 - 1234567890.0;
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    const QString s = locale.toString(x, 'g', 15).trimmed();
    QString complaint;
    if (s.contains(QLatin1Char(',')))
        complaint =
            QStringLiteral("Decimal symbol of the number format isn't recognized; Quorvel requires the "
                           "point as the decimal symbol.");
    else if (!s.startsWith(QLatin1Char('-')))
        complaint =
            QStringLiteral("Negative sign of the number format isn't recognized; set the ' - ' symbol as "
                           "negative sign.");
    else if (s.count(QLatin1Char('.')) >= 2)
        complaint =
            QStringLiteral("In the number format, the digit grouping is used; delete this format feature.");
    if (complaint.isEmpty())
        return complaint;
    // The pointer goes back to the default before the complaint is returned for the caller to
    // show.
    defaultPointer();
    return complaint +
           QStringLiteral(" The next message contains an information about setting the number format.");
}
