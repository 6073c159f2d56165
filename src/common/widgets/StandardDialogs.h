#pragma once
// The common warning box, the question window and the common file, colour and font dialogs.
// Out parameters are references, as the callers pass their variables. Flags that the callers
// test as Integer Booleans hold True as -1.

#include <QString>
#include <QVariant>

namespace Module1 {

// Exclamation box titled "Quorvel-I"; resets the mouse pointer first; never throws.
void ShowWarning(const QString &text);

// Runs the question window modally; the answer is in Globals::MsgFormAnswer and
// Globals::MsgFormNoShow afterwards. option is the display attribute of Label2 (1: none).
void ShowMessageForm(const QString &text1, const QString &text2, const QString &text3, long option = 1);

// The fixed filter of ShowOpenDialogAllTypes.
inline const QString AllTypesFilter = QStringLiteral(
    "All Files (*.*)|*.*|Text files (*.txt)|*.txt|Databases (*.mdb)|*.mdb|Charts (*.pg)|*.pg");

// File dialogs: cancelled becomes -1 on cancel and path keeps its value. title says what the
// dialog does ("Open", "Save As" when empty).
void ShowOpenDialog(QString &path, long filterIndex, const QString &initialName, int &cancelled,
                    const QString &filter, const QString &title = QString());
void ShowOpenDialogAllTypes(QString &path, long filterIndex, const QString &initialName, int &cancelled);
// mode 0: plain save; 1: asks before overwriting; other modes keep the flags of the last use. The
// dialog proposes initialName (a name alone or a full path), or no name when it is empty.
void ShowSaveDialog(long mode, QString &path, long filterIndex, int &cancelled, const QString &filter,
                    const QString &title = QString(), const QString &initialName = QString());

// colour is a Windows colour value (0x00BBGGRR); red, green, blue 0..255. An invalid
// initialColour means none given.
void ShowColorDialog(long &colour, double &red, double &green, double &blue, int &cancelled,
                     const QVariant &initialColour = QVariant());

// freeSize 0 fixes the size at 10; otherwise sizes 0..28 and sizeIn preset. bold and italic
// come back as -1 / 0. Invalid sizeIn / fontNameIn mean none given.
void ShowFontDialog(long freeSize, int &bold, int &italic, float &size, QString &fontName, int &cancelled,
                    bool boldIn, bool italicIn, const QVariant &sizeIn = QVariant(),
                    const QVariant &fontNameIn = QVariant());

} // namespace Module1

namespace TextFileNames {

// The extension of a name chosen in the Save dialog for a text file: "pg", "mdb", "wmf", "bmp",
// "exe" and "dll" (in any letter case) are refused with the box "The file extension '" +
// extension + "' is not valid for text file." (OK and Cancel, exclamation icon). 0 for an
// extension that passes, else the answer of the box.
int refuseExtension(const QString &extension);

} // namespace TextFileNames
