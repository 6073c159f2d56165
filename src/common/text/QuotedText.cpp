/*
 * Clips a quoted text to MaxQuoted characters, stepping back one where the cut would split a
 * surrogate pair.
 */
#include "common/text/QuotedText.h"

namespace QuotedText {

QString clipped(QStringView text) {
    if (text.size() <= MaxQuoted)
        return text.toString();
    qsizetype cut = MaxQuoted;
    if (text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.first(cut).toString() + QStringLiteral("...");
}

} // namespace QuotedText
