#pragma once
// A paint device that records what is painted on it as a placeable Windows metafile: pens,
// brushes and fonts as created objects, lines as polylines, filled shapes as polygons, text as
// TextOut records, and letters beyond Latin-1 as their filled outlines. Painting is in pixels of `pixels`; the metafile's own units are hundredths of
// a millimetre, so the picture has the physical size `hundredths` (width x height).

#include <QByteArray>
#include <QPaintDevice>
#include <QSize>

#include <memory>

class WmfEngine;

class WmfDevice : public QPaintDevice {
public:
    WmfDevice(const QSize &pixels, const QSize &hundredths);
    ~WmfDevice() override;

    QPaintEngine *paintEngine() const override;
    // The finished metafile, placeable header first; valid once the painter has ended.
    QByteArray bytes() const;
    // The letters of the painted text that no font on this computer holds, each once: the
    // metafile leaves them out.
    QString undrawable() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize pixels;
    QSize hundredths;
    std::unique_ptr<WmfEngine> engine;
};

namespace Wmf {
// The checksum of a placeable header: the XOR of its first ten 16-bit words.
quint16 headerChecksum(const QByteArray &header);
} // namespace Wmf
