#include "platform/colours.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

#include <cmath>

#include "platform/flexgrid.h"

namespace platform {

namespace {

double channel(int v)
{
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c)
{
    const QColor rgb = c.toRgb();
    return 0.2126 * channel(rgb.red()) + 0.7152 * channel(rgb.green()) + 0.0722 * channel(rgb.blue());
}

// The lightness (0..255) between `from` and `to`, nearest `from`, at which the colour of hue h and
// saturation s reaches the contrast needed on back; -1 when even `to` does not. Lightness moves the
// three channels one way, so the contrast changes one way along the search.
int lightnessFor(int h, int s, int from, int to, const QColor& back)
{
    auto passes = [&](int l) { return contrastRatio(QColor::fromHsl(h, s, l), back) >= kMinContrast; };
    if (!passes(to)) return -1;
    int lo = from, hi = to;   // passes(hi); the answer lies between
    while (lo != hi) {
        const int mid = lo < hi ? lo + (hi - lo) / 2 : lo - (lo - hi) / 2;
        if (passes(mid)) hi = mid;
        else lo = lo < hi ? mid + 1 : mid - 1;
    }
    return hi;
}

// The background a widget's text is measured on. A style paints frames and group boxes a shade
// off the window's colour (Fusion's group box panel is some 6 levels darker), so the text is made
// readable on a background 10 % further from it than the palette's colour.
QColor paintedBack(const QColor& paletteBack)
{
    return paletteBack.lightness() >= 128 ? paletteBack.darker(110) : paletteBack.lighter(110);
}

}  // namespace

quint32 positionMark(int i)
{
    static constexpr quint32 b[7] = {0, 42, 85, 128, 170, 212, 255};
    return i >= 1 && i <= 6 ? b[i] << 16 : 0;
}

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableText(const QColor& text, const QColor& back)
{
    if (contrastRatio(text, back) >= kMinContrast) return text;
    const QColor black(0, 0, 0), white(255, 255, 255);
    const bool darken = contrastRatio(black, back) >= contrastRatio(white, back);
    const QColor hsl = text.toHsl();
    const int h = hsl.hslHue(), s = hsl.hslSaturation(), l = hsl.lightness();
    if (h < 0 || s == 0) return darken ? black : white;
    // Away from the background first; the other way where that cannot reach the contrast.
    int found = lightnessFor(h, s, l, darken ? 0 : 255, back);
    if (found < 0) found = lightnessFor(h, s, l, darken ? 255 : 0, back);
    if (found < 0) return darken ? black : white;
    return QColor::fromHsl(h, s, found).toRgb();
}

void setTextColour(QWidget* widget, quint32 value)
{
    const QColor shown = readableText(vbColor(value), paintedBack(widget->palette().color(widget->backgroundRole())));
    QPalette p = widget->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        p.setColor(role, shown);
    widget->setPalette(p);
}

void applyReadablePalette()
{
    QPalette p = QApplication::palette();
    // What a disabled text stands on: the disabled window, base and button colours, each as a
    // frame paints it.
    const QColor backs[3] = {paintedBack(p.color(QPalette::Disabled, QPalette::Window)),
                             paintedBack(p.color(QPalette::Disabled, QPalette::Base)),
                             paintedBack(p.color(QPalette::Disabled, QPalette::Button))};
    auto readsOnAll = [&](int level) {
        const QColor grey(level, level, level);
        for (const QColor& back : backs)
            if (contrastRatio(grey, back) < kMinContrast) return false;
        return true;
    };
    // The grey nearest the middle that reads on all of them, darker than the window on a light
    // palette and lighter on a dark one (the side of black or white, whichever stands out more), so
    // that a disabled text stays fainter than an enabled one; the other side where that one has none.
    const bool darken = contrastRatio(QColor(0, 0, 0), backs[0]) >= contrastRatio(QColor(255, 255, 255), backs[0]);
    auto search = [&](bool down) {
        for (int level = 128; level >= 0 && level <= 255; level += down ? -1 : 1)
            if (readsOnAll(level)) return level;
        return -1;
    };
    int level = search(darken);
    if (level < 0) level = search(!darken);
    if (level < 0) level = darken ? 0 : 255;
    const QColor grey(level, level, level);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, grey);
    QApplication::setPalette(p);
}

QString textColourRule(quint32 value)
{
    const QColor shown = readableText(vbColor(value), paintedBack(QPalette().color(QPalette::Window)));
    return QStringLiteral("color: %1").arg(shown.name());
}

}  // namespace platform
