#pragma once
// Line ends of texts read from files and the clipboard, which may come from any system: CR LF,
// a lone LF or a lone CR, mixed within one text. Inside the program a text holds LF only; files
// the program writes for other programs end their lines with CR LF.

#include <QString>
#include <QStringList>
#include <QStringView>

namespace LineEnds {

// Every CR LF and every lone CR becomes LF.
QString toLf(QString text);

// The lines of the text, without their line ends. A line end at the very end starts no further
// line, so "a\r\n" is one line and an empty text has none; an empty line in between stays.
QStringList lines(QStringView text);

// The lines of a text one at a time, as lines() cuts them, without copying them: for long texts
// read once from start to end. The text must outlive the reader.
class Reader {
public:
    explicit Reader(QStringView text) : text_(text) {}
    // The next line; false at the end of the text.
    bool next(QStringView &line);

private:
    QStringView text_;
    qsizetype at_ = 0;
};

// Every line end (CR LF, LF or lone CR) becomes CR LF.
QString toCrLf(QString text);

// Each line followed by CR LF, as the program writes files for other programs; no lines give an
// empty text.
QString crLfText(const QStringList &lines);

} // namespace LineEnds
