/*
 * Runs the shared dialog properties through the Prompt dialogs. Each show function builds a
 * request from the properties and writes the answer back. On cancel it throws Cancelled when
 * cancelError is set; otherwise it returns with the properties untouched.
 */
#include "common/widgets/CommonDialog.h"

#include "common/widgets/Prompt.h"

#include <QColor>

CommonDialog::Cancelled::Cancelled() : QuorvelError(QStringLiteral("Cancel was selected.")) {}

CommonDialog &CommonDialog::shared() {
    static CommonDialog dialog;
    return dialog;
}

// Assigns a freshly made dialog, so every property returns to its starting value.
void CommonDialog::reset() { *this = CommonDialog(); }

void CommonDialog::cancelled() {
    if (cancelError)
        throw Cancelled();
}

void CommonDialog::showFile(bool save) {
    Prompt::FileRequest request;
    request.save = save;
    request.filter = filter;
    // A filter index below 1 is asked for as 1.
    request.filterIndex = static_cast<int>(filterIndex < 1 ? 1 : filterIndex);
    request.fileName = fileName;
    // Overwrite is confirmed only when saving with OverwritePrompt set.
    request.confirmOverwrite = save && (flags & OverwritePrompt);
    request.title = dialogTitle;
    const auto answer = Prompt::fileDialog(request);
    if (!answer)
        return cancelled();
    fileName = answer->path;
    filterIndex = answer->filterIndex;
}

void CommonDialog::showOpen() { showFile(false); }

void CommonDialog::showSave() { showFile(true); }

void CommonDialog::showColor() {
    // Red sits in the low byte of color; without RgbInit the dialog starts at black.
    const QColor initial = (flags & RgbInit) ? QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF)
                                             : QColor(Qt::black);
    const auto answer = Prompt::colourDialog(initial);
    if (!answer)
        return cancelled();
    color = static_cast<long>(answer->red()) | (static_cast<long>(answer->green()) << 8) |
            (static_cast<long>(answer->blue()) << 16);
}

void CommonDialog::showFont() {
    Prompt::FontRequest request;
    request.family = fontName;
    request.size = fontSize;
    request.bold = fontBold;
    request.italic = fontItalic;
    request.minSize = min;
    request.maxSize = max;
    const auto answer = Prompt::fontDialog(request);
    if (!answer)
        return cancelled();
    fontName = answer->family;
    fontSize = static_cast<float>(answer->size);
    fontBold = answer->bold;
    fontItalic = answer->italic;
}
