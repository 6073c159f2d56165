#pragma once
// A grid column's width as designed, widened where its heading would not show whole: the design
// widths are the least a column takes.

#include <QFontMetrics>
#include <QHeaderView>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <algorithm>

inline int headerRoom(const QHeaderView *header, const QString &caption, int pixels) {
    if (caption.isEmpty() || pixels <= 0)
        return pixels;
    const QFontMetrics metrics(header->font());
    int words = 0;
    for (const QString &line : caption.split(QLatin1Char('\n')))
        words = std::max(words, metrics.horizontalAdvance(line));
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    return std::max(pixels, words + 2 * margin + 2);
}
