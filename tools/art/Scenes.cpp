/*
 * Paints the larger pictures: two table backgrounds, side panels, a full theme sheet, player
 * hands, cursors, a jewel, the splash and the icon. Big scenes start from an opaque canvas, lay
 * down a gradient, then add shapes, grain and darkened corners in an order that differs by scene.
 * Small sprites go through a supersampled sketch or a pixel silhouette instead. Random placement
 * uses fixed seeds, so repeated runs of the same build give the same picture. A painter has to be
 * finished before another one opens on its image or the pixels are written directly.
 */
#include "Scenes.h"

#include "ArtKit.h"
#include "Tileset.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace art {

namespace {

// Qt falls back to another family when one of these is missing, which changes the shapes and
// widths of the lettering below.
const QString kCjk = QStringLiteral("WenQuanYi Micro Hei");
const QString kSerif = QStringLiteral("Liberation Serif");
const QString kSans = QStringLiteral("Liberation Sans");

// The format has 32 bits per pixel and no transparency. grain() depends on that layout when it
// treats a scan line as an array of QRgb.
QImage opaque(int w, int h, const QColor& c)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

// Soft grain so large areas do not look flat; `amount` in colour steps.
void grain(QImage& img, uint32_t seed, double amount, double cell)
{
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // The weights add up to 1 and the 0.5 centres the sum, so noise between 0 and 1 gives
            // n between -0.5 and 0.5. An amount of 10 thus shifts a pixel by at most 5 steps up or
            // down.
            const double n = valueNoise(x, y, cell, seed) * 0.7 + hashNoise(x, y, seed + 1) * 0.3 - 0.5;
            const int d = static_cast<int>(std::lround(n * amount));
            // One shift is applied to all three channels, which changes brightness more than hue.
            // The clamp is needed because qRgb() keeps just the low eight bits: 3 - 5 would wrap
            // round to 254.
            line[x] = qRgb(std::clamp(qRed(line[x]) + d, 0, 255), std::clamp(qGreen(line[x]) + d, 0, 255),
                           std::clamp(qBlue(line[x]) + d, 0, 255));
        }
    }
}

// Replaces the whole canvas, so it has to come before anything that should remain visible.
void verticalGradient(QImage& img, const QColor& top, const QColor& bottom)
{
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, img.height());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(img.rect(), g);
}

void vignette(QImage& img, double strength)
{
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The radius is half the diagonal, which puts the last stop exactly in the corners. On 704 x
    // 468 it is about 423, so darkening begins 254 pixels from the centre: the middles of the top
    // and bottom edges stay clear, those of the left and right do not.
    QRadialGradient g(img.width() / 2.0, img.height() / 2.0, std::hypot(img.width(), img.height()) / 2.0);
    g.setColorAt(0.0, QColor(0, 0, 0, 0));
    g.setColorAt(0.6, QColor(0, 0, 0, 0));
    g.setColorAt(1.0, QColor(0, 0, 0, static_cast<int>(255 * strength)));
    p.fillRect(img.rect(), g);
}

// ---------------------------------------------------------------- kanji

void scatteredCharacters(QImage& img, const QStringList& chars, uint32_t seed, double minSize, double maxSize,
                         int columns, int rows, const QColor& colour)
{
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // The picture is divided into a grid with one character in each cell. Placing them at random
    // within cells, not over the whole area, spreads them evenly.
    const double cw = img.width() / double(columns), ch = img.height() / double(rows);
    int k = 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // Odd rows move half a cell to the right, like bricks. The last character of such a
            // row may be cut by the picture's edge.
            const double offset = (r % 2) * cw * 0.5;
            const double cx = c * cw + offset + cw * (0.3 + 0.4 * unit(rng));
            const double cy = r * ch + ch * (0.3 + 0.4 * unit(rng));
            const double size = minSize + (maxSize - minSize) * unit(rng);
            // This is the fourth draw for a character, after x, y and size. Adding or removing a
            // draw would shift the random sequence and move everything placed later.
            const double turn = -12 + 24 * unit(rng);
            p.save();
            p.translate(cx, cy);
            p.rotate(turn);
            // The text is centred on the origin, so the rotation turns it about its own middle.
            // The list runs on across rows and wraps at its end, and it must not be empty: 12
            // characters in 11 columns start the second row with the twelfth.
            p.fillPath(textPath(chars[k++ % chars.size()], kCjk, size, 0, 0), colour);
            p.restore();
        }
    }
}

}  // namespace

// Small, faint characters lie beneath a few large ones. Grain comes after both so that they share
// the texture of the ground, and the vignette darkens everything last.
QImage kanjiBackground()
{
    QImage img = opaque(704, 468, Qt::black);
    verticalGradient(img, QColor(14, 84, 80), QColor(8, 58, 62));
    scatteredCharacters(img, {"風", "竹", "雲", "山", "月", "松", "花", "水", "鶴", "雪", "福", "龍"}, 11u, 26, 40, 11,
                        6, QColor(255, 255, 255, 16));
    scatteredCharacters(img, {"麻", "雀", "龍", "鳳", "春", "秋", "東", "西", "南", "北"}, 7u, 96, 130, 5, 3,
                        QColor(170, 230, 210, 30));
    grain(img, 3u, 10, 3.0);
    vignette(img, 0.35);
    return img;
}

// ---------------------------------------------------------------- dragons

namespace {

// A cloud scroll: a few spirals on a curling base line.
void cloud(QPainter& p, QPointF at, double size, const QColor& c)
{
    // The line width follows the size, so clouds of different sizes keep the same proportions.
    p.setPen(QPen(c, size * 0.09, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    for (int k = 0; k < 3; ++k) {
        const QPointF centre = at + QPointF((k - 1) * size * 0.55, k == 1 ? -size * 0.25 : 0);
        const double r0 = size * (k == 1 ? 0.32 : 0.25);
        QPainterPath spiral;
        for (int i = 0; i <= 60; ++i) {
            const double t = i / 60.0;
            // The angle covers 2.3 half turns, a little over one full circle, while the radius
            // shrinks to a quarter.
            const double a = t * 2.3 * std::numbers::pi + (k == 2 ? std::numbers::pi : 0);
            const double r = r0 * (1 - 0.75 * t);
            // For the third spiral the half-turn start and the negated cosine cancel in x but flip
            // y. It therefore winds the opposite way to the other two.
            const QPointF pt = centre + QPointF(r * std::cos(a) * (k == 2 ? -1 : 1), r * std::sin(a));
            if (i == 0)
                spiral.moveTo(pt);
            else
                spiral.lineTo(pt);
        }
        p.drawPath(spiral);
    }
    p.drawLine(at + QPointF(-size * 0.9, size * 0.3), at + QPointF(size * 0.9, size * 0.3));
}

// A long dragon along a wave, its head at the end of the curve.
void dragon(QPainter& p, QPointF start, double length, double amplitude, double waves, double phase, double thickness,
            const QColor& gold, const QColor& shade, bool facingLeft)
{
    // The body is sampled at 241 points, and all parts below are placed by index into spine and
    // width. The loops' start values and end margins are counted in these steps, so they need
    // adjusting if this number changes.
    const int steps = 240;
    std::vector<QPointF> spine(steps + 1);
    std::vector<double> width(steps + 1);
    const double dir = facingLeft ? -1 : 1;
    for (int i = 0; i <= steps; ++i) {
        const double s = i / double(steps);
        // Index 0 is the tail and `steps` the head. x advances evenly, so `length` is the
        // horizontal reach, not the length along the wave.
        spine[i] = start + QPointF(dir * s * length, amplitude * std::sin(2 * std::numbers::pi * waves * s + phase));
        const double tail = std::min(1.0, s / 0.35);
        // The width grows from 0.15 of the thickness at the tail to the full value at 35 percent
        // of the way, then swells by up to 16 percent at the head. A thickness of 34 gives about 5
        // at the tail, 34 along the body and 39 at the neck.
        width[i] = thickness * (0.15 + 0.85 * std::sqrt(tail)) * (s > 0.92 ? 1.0 + (s - 0.92) * 2 : 1.0);
    }
    auto normalAt = [&](int i) {
        // Takes the direction from the neighbours on both sides, clamped at the two ends. The
        // difference is not zero as long as length is not zero, because x changes at each step.
        const QPointF d = spine[std::min(i + 1, steps)] - spine[std::max(i - 1, 0)];
        const double len = std::hypot(d.x(), d.y());
        // Pointing down the belly side whichever way the dragon faces.
        return QPointF(-d.y() / len, d.x() / len) * dir;
    };
    // Dorsal fins first, so the body covers their roots.
    for (int i = 20; i < steps - 16; i += 8) {
        const QPointF n = normalAt(i);
        const QPointF base = spine[i] - n * width[i] * 0.45;
        // Four steps towards the head. A fin reaches this far to both sides of its base and the
        // fins are eight steps apart, so they join into an unbroken crest.
        const QPointF along = (spine[i + 4] - spine[i]);
        QPainterPath fin(base - along);
        fin.lineTo(base - n * width[i] * 0.75 + along * 0.6);
        fin.lineTo(base + along);
        fin.closeSubpath();
        p.fillPath(fin, shade);
    }
    // Legs with three claws.
    for (double at : {0.3, 0.36, 0.64, 0.7}) {
        const int i = static_cast<int>(at * steps);
        const QPointF n = normalAt(i);
        // The hip lies inside the body, whose edge is at 0.5 of the width. The body is filled
        // later and hides the joint.
        const QPointF hip = spine[i] + n * width[i] * 0.3;
        const QPointF knee = hip + n * width[i] * 0.75 - QPointF(dir * width[i] * 0.35, 0);
        const QPointF foot = knee + QPointF(dir * width[i] * 0.55, width[i] * 0.2);
        p.setPen(QPen(gold, width[i] * 0.32, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(std::array<QPointF, 3>{hip, knee, foot}.data(), 3);
        p.setPen(QPen(gold, width[i] * 0.1, Qt::SolidLine, Qt::RoundCap));
        for (int c = -1; c <= 1; ++c)
            p.drawLine(foot, foot + QPointF(dir * width[i] * 0.35, c * width[i] * 0.3));
    }
    p.setPen(Qt::NoPen);
    // Body.
    QPainterPath body;
    // Walks the belly side from tail to head, and the next loop returns along the back. Going back
    // in reverse order keeps the outline from crossing itself.
    for (int i = 0; i <= steps; ++i) {
        const QPointF pt = spine[i] + normalAt(i) * width[i] * 0.5;
        if (i == 0)
            body.moveTo(pt);
        else
            body.lineTo(pt);
    }
    for (int i = steps; i >= 0; --i)
        body.lineTo(spine[i] - normalAt(i) * width[i] * 0.5);
    body.closeSubpath();
    p.fillPath(body, gold);
    // Scales: rows of small arcs along the body.
    p.setPen(QPen(shade, 1.0));
    p.setBrush(Qt::NoBrush);
    for (int i = 6; i < steps - 10; i += 3) {
        const QPointF n = normalAt(i);
        for (double off : {-0.25, 0.0, 0.25}) {
            const QPointF c = spine[i] + n * width[i] * off;
            // The lower limit keeps scales visible on the thin tail, where 12 percent of the width
            // would be well under a pixel.
            const double r = std::max(1.2, width[i] * 0.12);
            // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock.
            // Starting at 90 gives the left half circle and at -90 the right half, so the scales
            // bulge towards the head either way.
            p.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), facingLeft ? 90 * 16 : -90 * 16, 180 * 16);
        }
    }
    // Belly line.
    QPainterPath belly;
    for (int i = 10; i < steps - 8; ++i) {
        const QPointF pt = spine[i] + normalAt(i) * width[i] * 0.36;
        if (i == 10)
            belly.moveTo(pt);
        else
            belly.lineTo(pt);
    }
    p.setPen(QPen(shade, 1.6));
    p.drawPath(belly);
    // Head.
    const QPointF neck = spine[steps];
    const double hw = width[steps];
    const QPointF fwd(dir, 0);
    p.setPen(Qt::NoPen);
    // Mane: flame-like tufts streaming back from the head and along the neck.
    for (int k = 0; k < 6; ++k) {
        const int i = steps - 4 - k * 7;
        const QPointF n = normalAt(i);
        const QPointF root = spine[i] - n * width[i] * 0.35;
        // Points from the root towards the tail over 14 steps, so the tufts follow the curve of
        // the neck.
        const QPointF back = spine[std::max(0, i - 14)] - spine[i];
        QPainterPath tuft(root + fwd * hw * 0.25);
        tuft.quadTo(root - n * hw * 0.9 + back * 0.2, root - n * hw * 1.15 + back * 0.9);
        tuft.quadTo(root - n * hw * 0.35 + back * 0.5, root - fwd * hw * 0.25);
        tuft.closeSubpath();
        p.fillPath(tuft, k % 2 == 0 ? gold : shade);
    }
    // Beard under the jaw.
    for (int k = 0; k < 3; ++k) {
        const QPointF root = neck + fwd * hw * (0.6 + 0.25 * k) + QPointF(0, hw * 0.5);
        QPainterPath tuft(root - fwd * hw * 0.15);
        tuft.quadTo(root + QPointF(0, hw * 0.6), root - fwd * hw * 0.4 + QPointF(0, hw * 0.95));
        tuft.quadTo(root + QPointF(0, hw * 0.3), root + fwd * hw * 0.15);
        tuft.closeSubpath();
        p.fillPath(tuft, gold);
    }
    // The skull is filled after mane and beard to cover their roots. It has no outline because the
    // pen was switched off before the mane.
    p.setBrush(gold);
    p.drawEllipse(neck + fwd * hw * 0.4, hw * 0.9, hw * 0.62);
    QPainterPath snout(neck + fwd * hw * 0.8 + QPointF(0, -hw * 0.4));
    snout.lineTo(neck + fwd * hw * 1.9 + QPointF(0, -hw * 0.15));
    snout.lineTo(neck + fwd * hw * 1.7 + QPointF(0, hw * 0.1));
    snout.lineTo(neck + fwd * hw * 0.8 + QPointF(0, hw * 0.05));
    snout.closeSubpath();
    p.fillPath(snout, gold);
    // The jaw starts at 0.25 hw below the neck line while the snout ends at 0.1 hw or higher. The
    // wedge left between them is the open mouth.
    QPainterPath jaw(neck + fwd * hw * 0.7 + QPointF(0, hw * 0.25));
    jaw.lineTo(neck + fwd * hw * 1.6 + QPointF(0, hw * 0.55));
    jaw.lineTo(neck + fwd * hw * 0.7 + QPointF(0, hw * 0.55));
    jaw.closeSubpath();
    p.fillPath(jaw, gold);
    p.setBrush(shade);
    p.drawEllipse(neck + fwd * hw * 0.75 + QPointF(0, -hw * 0.22), hw * 0.13, hw * 0.11);
    p.drawEllipse(neck + fwd * hw * 1.75 + QPointF(0, -hw * 0.2), hw * 0.06, hw * 0.05);
    // Brow ridge over the eye and a row of teeth.
    p.setPen(QPen(shade, hw * 0.07, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawLine(neck + fwd * hw * 0.55 + QPointF(0, -hw * 0.42), neck + fwd * hw * 1.0 + QPointF(0, -hw * 0.36));
    p.setPen(Qt::NoPen);
    for (int t = 0; t < 3; ++t) {
        // The teeth hang from 0.07 to 0.23 hw, which keeps them within the gap of the mouth. At x
        // = 1.0 hw the upper edge of the jaw lies at 0.35.
        const QPointF at = neck + fwd * hw * (1.0 + 0.22 * t) + QPointF(0, hw * 0.07);
        QPainterPath tooth(at);
        tooth.lineTo(at + fwd * hw * 0.16);
        tooth.lineTo(at + fwd * hw * 0.08 + QPointF(0, hw * 0.16));
        tooth.closeSubpath();
        p.fillPath(tooth, shade);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(gold, hw * 0.12, Qt::SolidLine, Qt::RoundCap));
    for (double k : {0.0, 0.35}) {
        // The second horn starts slightly further forward and ends further forward too, so the
        // pair shows side by side.
        QPainterPath horn(neck + fwd * hw * (0.2 + k * 0.3) + QPointF(0, -hw * 0.45));
        horn.quadTo(neck - fwd * hw * (0.4 - k) + QPointF(0, -hw * 1.3),
                    neck - fwd * hw * (1.1 - k) + QPointF(0, -hw * 1.2));
        p.drawPath(horn);
    }
    p.setPen(QPen(gold, hw * 0.07, Qt::SolidLine, Qt::RoundCap));
    for (double k : {-1.0, 1.0}) {
        QPainterPath whisker(neck + fwd * hw * 1.7 + QPointF(0, -hw * 0.1));
        // k mirrors the curve in height: -1 sends one whisker up and 1 sends the other down from
        // the same point on the snout.
        whisker.cubicTo(neck + fwd * hw * 2.6 + QPointF(0, k * hw * 0.9),
                        neck + fwd * hw * 1.6 + QPointF(0, k * hw * 1.6),
                        neck + fwd * hw * 2.8 + QPointF(0, k * hw * 2.0));
        p.drawPath(whisker);
    }
    // The pearl drawn after the dragons relies on this, as it sets a brush but no pen.
    p.setPen(Qt::NoPen);
}

}  // namespace

QImage dragonsBackground()
{
    QImage img = opaque(704, 468, Qt::black);
    verticalGradient(img, QColor(120, 18, 22), QColor(78, 8, 14));
    grain(img, 5u, 9, 2.5);

    // Clouds, dragons and pearl are painted at full strength on their own layer, which is then
    // laid over the ground once at 26 percent. Drawn straight onto the ground with faint colours,
    // overlapping parts would show through each other.
    QImage layer(img.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor gold(232, 178, 70), shade(150, 84, 26);
        std::mt19937 rng(17u);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        for (int i = 0; i < 14; ++i)
            cloud(p, QPointF(30 + unit(rng) * 650, 20 + unit(rng) * 430), 22 + unit(rng) * 16, gold);
        // The first dragon runs right from x = -20 to 590, the second left from 730 to 130. Both
        // tails begin outside the picture.
        dragon(p, QPointF(-20, 120), 610, 55, 1.6, 0.4, 34, gold, shade, false);
        dragon(p, QPointF(730, 340), 600, 60, 1.4, 2.2, 34, gold, shade, true);
        // A pearl between them.
        QRadialGradient pearl(QPointF(352, 232), 26);
        // The gradient's radius of 26 is larger than the pearl's 22, so the rim does not quite
        // reach the colour of the dragons and still stands out.
        pearl.setColorAt(0, QColor(255, 240, 200));
        pearl.setColorAt(1, QColor(232, 178, 70));
        p.setBrush(pearl);
        p.drawEllipse(QPointF(352, 232), 22, 22);
    }
    {
        QPainter p(&img);
        p.setOpacity(0.26);
        p.drawImage(0, 0, layer);
    }
    vignette(img, 0.4);
    return img;
}

// ---------------------------------------------------------------- side panels

namespace {

void panelFrame(QImage& img, const QColor& gold)
{
    QPainter p(&img);
    p.setPen(gold);
    // drawRect() with a 1-pixel pen paints one pixel beyond the given width. On a panel 92 wide
    // the line therefore falls on columns 2 and 89, two pixels from either side.
    p.drawRect(2, 2, img.width() - 5, img.height() - 5);
    p.setPen(mix(gold, Qt::black, 0.45));
    p.drawRect(5, 5, img.width() - 11, img.height() - 11);
    // Corner knots.
    p.setRenderHint(QPainter::Antialiasing);
    // The knots are centred on the corner pixels of the inner frame. Smoothing is switched on just
    // for them, since it would smear the straight lines above over two pixel rows.
    p.setPen(QPen(gold, 1.2));
    p.setBrush(Qt::NoBrush);
    for (QPointF c : {QPointF(5.5, 5.5), QPointF(img.width() - 5.5, 5.5), QPointF(5.5, img.height() - 5.5),
                      QPointF(img.width() - 5.5, img.height() - 5.5)})
        p.drawEllipse(c, 3.2, 3.2);
}

}  // namespace

QImage hallPanel()
{
    QImage img = opaque(92, 468, Qt::black);
    verticalGradient(img, QColor(54, 14, 18), QColor(26, 6, 10));
    grain(img, 9u, 8, 2.0);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor gold(206, 160, 64);
    // A red seal at the top and a faint dragon character at the foot.
    p.setBrush(QColor(170, 30, 30));
    p.setPen(QPen(QColor(120, 16, 16), 1));
    p.drawRoundedRect(QRectF(34, 12, 24, 24), 4, 4);
    // (46, 24) is the centre of the seal, 34 + 12 and 12 + 12, so the two have to be moved
    // together.
    p.fillPath(textPath("龍", kCjk, 17, 46, 24), QColor(246, 220, 200));
    p.fillPath(textPath("名人", kCjk, 26, 46, 436), QColor(206, 160, 64, 90));
    // A faint chain of lozenges down both sides, clear of the texts.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(206, 160, 64, 70));
    for (int y = 50; y <= 400; y += 10)
        for (double x : {9.5, 82.5}) {
            const QPointF c(x, y);
            // A lozenge 4 wide and 6 high. The columns at 9.5 and 82.5 are equally far from the
            // middle at 46.
            const QPointF pts[] = {c + QPointF(0, -3), c + QPointF(2, 0), c + QPointF(0, 3), c + QPointF(-2, 0)};
            p.drawPolygon(pts, 4);
        }
    // panelFrame() opens its own painter on the image, and an image takes one painter at a time.
    p.end();
    panelFrame(img, gold);
    return img;
}

// ---------------------------------------------------------------- theme

namespace {

// A ridge line of mountains from smooth noise.
void mountains(QPainter& p, int width, double base, double height, double cell, uint32_t seed, const QColor& c)
{
    QPainterPath path(QPointF(0, 468));
    for (int x = 0; x <= width; x += 2) {
        // Broad noise gives the mountains and noise of a third of the cell size the crags. The
        // weights add up to 1, so with noise between 0 and 1 the ridge stays between base - height
        // and base. The 468 used for the lower corners is the height of the landscape.
        const double n = valueNoise(x, 0, cell, seed) * 0.65 + valueNoise(x, 0, cell / 3, seed + 7) * 0.35;
        path.lineTo(x, base - height * n);
    }
    path.lineTo(width, 468);
    path.closeSubpath();
    p.fillPath(path, c);
}

QImage nightLandscape()
{
    QImage img = opaque(704, 468, Qt::black);
    verticalGradient(img, QColor(16, 22, 58), QColor(40, 34, 74));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Stars.
    std::mt19937 rng(23u);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 90; ++i) {
        // The stars reach down to y = 230, and the hills painted later hide those behind them.
        // Alpha runs from 40 to 150, which gives stars of differing brightness.
        const double x = unit(rng) * 704, y = unit(rng) * 230, a = 40 + unit(rng) * 110;
        p.setBrush(QColor(255, 255, 230, static_cast<int>(a)));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(x, y), 0.9, 0.9);
    }
    // Moon with its halo.
    QRadialGradient halo(QPointF(540, 110), 120);
    halo.setColorAt(0, QColor(255, 240, 200, 90));
    halo.setColorAt(1, QColor(255, 240, 200, 0));
    p.setBrush(halo);
    p.drawEllipse(QPointF(540, 110), 120, 120);
    // Painted over the halo, which is strongest at the centre and fades out at radius 120.
    p.setBrush(QColor(250, 238, 206));
    p.drawEllipse(QPointF(540, 110), 44, 44);
    p.setBrush(QColor(236, 222, 188));
    p.drawEllipse(QPointF(526, 100), 9, 7);
    p.drawEllipse(QPointF(556, 124), 6, 5);
    // Layers of hills, nearer ones darker, with mist between.
    const std::array<QColor, 4> hills = {QColor(58, 58, 104), QColor(44, 44, 86), QColor(30, 30, 64),
                                         QColor(18, 18, 42)};
    for (int i = 0; i < 4; ++i) {
        // With each layer the base drops by 55 and the ridge gets lower and more finely broken:
        // from base 250, height 120, cell 150 to base 415, height 75, cell 75. A new seed gives
        // each a different outline.
        mountains(p, 704, 250 + i * 55, 120 - i * 15, 150 - i * 25, 31u + i, hills[i]);
        QLinearGradient mist(0, 250 + i * 55, 0, 300 + i * 55);
        mist.setColorAt(0, QColor(200, 200, 240, 0));
        mist.setColorAt(1, QColor(200, 200, 240, 22));
        // This strip is laid before the next ridge is drawn, so that ridge rises in front of the
        // mist and hides its lower part.
        p.fillRect(QRectF(0, 240 + i * 55, 704, 70), mist);
    }
    // A blossoming branch from the top-left corner.
    p.setPen(QPen(QColor(20, 12, 20), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath branch(QPointF(-10, 30));
    branch.cubicTo(60, 40, 120, 70, 190, 60);
    p.drawPath(branch);
    p.setPen(QPen(QColor(20, 12, 20), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(90, 52), QPointF(130, 100));
    p.drawLine(QPointF(150, 64), QPointF(175, 30));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 22; ++i) {
        // t serves twice: it places the blossom along the branch and it also turns its petals, so
        // neighbours do not look alike.
        const double t = unit(rng);
        const QPointF c(10 + t * 180 + unit(rng) * 20 - 10, 35 + t * 25 + unit(rng) * 50 - 22);
        const double r = 3 + unit(rng) * 3;
        for (int k = 0; k < 5; ++k) {
            const double a = k * 2 * std::numbers::pi / 5 + t * 3;
            p.setBrush(QColor(240, 170, 196, 210));
            p.drawEllipse(c + QPointF(r * 0.6 * std::cos(a), r * 0.6 * std::sin(a)), r * 0.5, r * 0.5);
        }
        p.setBrush(QColor(255, 230, 140));
        p.drawEllipse(c, r * 0.25, r * 0.25);
    }
    // The painter must be closed here because grain() writes to the image's scan lines directly.
    p.end();
    grain(img, 41u, 6, 2.0);
    return img;
}

QImage themePanel()
{
    QImage img = opaque(92, 468, Qt::black);
    verticalGradient(img, QColor(18, 22, 56), QColor(10, 10, 30));
    grain(img, 43u, 6, 2.0);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 238, 206));
    p.drawEllipse(QPointF(46, 24), 11, 11);
    // The crescent comes from covering the moon with a disc in the gradient's top colour. Near the
    // top the ground has hardly changed from it, so the disc does not show. If that colour
    // changes, this one has to follow.
    p.setBrush(QColor(18, 22, 56));
    p.drawEllipse(QPointF(51, 21), 10, 10);
    p.fillPath(textPath("月", kCjk, 30, 46, 436), QColor(200, 180, 120, 80));
    p.end();
    panelFrame(img, QColor(196, 164, 90));
    return img;
}

}  // namespace

QImage orientalTheme()
{
    QImage img = opaque(704, 1036, QColor(12, 14, 36));
    QPainter p(&img);
    // The positions fit together exactly: the panel at x = 612 is 92 wide and ends at 704, and
    // from y = 100 it reaches 568, where the landscape starts and fills the remaining 468 rows.
    p.drawImage(0, 0, tilesetPicture(orientalStyle()));
    p.drawImage(612, 100, themePanel());
    p.drawImage(0, 568, nightLandscape());
    return img;
}

// ---------------------------------------------------------------- hands

namespace {

// The silhouette of a hand pointing up with its index finger, 32 x 32 pixels,
// the three other fingers folded, the thumb out to the left, a cuff below.
void handShape(QPainter& p)
{
    // The parts overlap and share one colour, so they merge into a single silhouette.
    // handSilhouette() reads just the coverage, and the white itself does not appear in the
    // pictures.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(9, 0.5, 6.5, 20), 3.2, 3.2);    // index finger
    p.drawRoundedRect(QRectF(15, 9.5, 5.8, 12), 2.8, 2.8);   // middle finger, folded
    p.drawRoundedRect(QRectF(20.2, 11, 5.4, 11), 2.6, 2.6);  // ring finger
    p.drawRoundedRect(QRectF(25, 13, 4.8, 9), 2.4, 2.4);     // little finger
    p.drawRoundedRect(QRectF(9, 16.5, 20.8, 12.5), 4, 4);    // palm
    p.drawRect(QRectF(11, 27, 17.5, 4.5));                   // cuff
    p.save();
    p.translate(8.5, 21.5);
    p.rotate(-38);
    p.drawRoundedRect(QRectF(-7, -3.3, 11, 6.6), 3.2, 3.2);  // thumb
    p.restore();
}

// The creases between the folded fingers.
void handCreases(QPainter& p, const QColor& c)
{
    // Both callers paint without smoothing, so the creases come out as single-pixel columns.
    p.setPen(QPen(c, 1.0));
    p.drawLine(QPointF(15.5, 11), QPointF(15.5, 19));
    p.drawLine(QPointF(20.5, 12.5), QPointF(20.5, 19));
    p.drawLine(QPointF(25.5, 14.5), QPointF(25.5, 19));
}

// Indexed by row first, as inside[y][x].
struct Shape {
    bool inside[32][32];
};

// Reduces the smooth drawing to yes or no per pixel, with the line at half coverage. Hands, mask
// and hand cursor all use this result, so their outlines match pixel for pixel.
Shape handSilhouette()
{
    Sketch s(32, 32);
    handShape(s.painter());
    const QImage cover = s.result();
    Shape shape{};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            shape.inside[y][x] = qAlpha(cover.pixel(x, y)) >= 128;
    return shape;
}

bool edge(const Shape& s, int x, int y)
{
    // Positions off the 32 x 32 grid count as outside, so a hand pixel on the border is an edge.
    // The pixel itself is not tested, which is why callers check inside[y][x] first.
    auto in = [&](int u, int v) { return u >= 0 && v >= 0 && u < 32 && v < 32 && s.inside[v][u]; };
    return !in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1);
}

// A hand filled with a shaded colour and outlined in black; outside black too.
QImage paintHand(const Shape& s, const QColor& light, const QColor& dark, const QString& label, QRgb labelColour)
{
    // The canvas starts black, and edge pixels are simply left unpainted, which gives the outline.
    // The shade depends on x + y: pure light up to a sum of 12, halfway at 30 and pure dark from
    // 48.
    QImage img = opaque(32, 32, Qt::black);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (s.inside[y][x] && !edge(s, x, y))
                img.setPixel(x, y, mix(light, dark, std::clamp((x + y - 12) / 36.0, 0.0, 1.0)).rgb());
    // Creases drawn crisp, only inside the hand.
    QImage creases = opaque(32, 32, Qt::black);
    {
        // The lines go to a scratch image first. Copying them pixel by pixel makes it possible to
        // skip those that fall on the outline or outside the hand.
        QPainter p(&creases);
        handCreases(p, Qt::white);
    }
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (s.inside[y][x] && !edge(s, x, y) && qRed(creases.pixel(x, y)) > 128)
                img.setPixel(x, y, mix(dark, Qt::black, 0.45).rgb());
    // A white cuff, parted from the hand by a dark line.
    for (int y = 27; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (s.inside[y][x] && !edge(s, x, y))
                img.setPixel(x, y, y == 27 ? mix(dark, Qt::black, 0.45).rgb() : qRgb(236, 236, 228));
    // Comes last so that neither shading nor creases run over the label.
    pixelText(img, 15, 20, label, labelColour);
    return img;
}

}  // namespace

Hands hands()
{
    const Shape s = handSilhouette();
    Hands h;
    h.hand1 = paintHand(s, QColor(150, 250, 120), QColor(20, 150, 30), "P1", qRgb(255, 255, 255));
    h.hand2 = paintHand(s, QColor(170, 255, 255), QColor(0, 150, 176), "P2", qRgb(0, 40, 80));
    // White means transparent here, so the hand itself is set to black. One mask serves both
    // players because they share the same silhouette.
    h.mask = opaque(32, 32, Qt::white);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (s.inside[y][x]) h.mask.setPixel(x, y, qRgb(0, 0, 0));
    return h;
}

// ---------------------------------------------------------------- jewel, cursors

QImage jewel()
{
    Sketch s(15, 15);
    QPainter& p = s.painter();
    p.setBrush(QColor(0, 70, 24));
    p.drawEllipse(QPointF(7.5, 7.5), 7.2, 7.2);
    // The gradient's centre lies up and left of the middle, as if lit from there. The body is 1
    // pixel smaller in radius than the disc beneath, which remains as a dark rim.
    QRadialGradient body(QPointF(6, 5.5), 8);
    body.setColorAt(0, QColor(170, 255, 160));
    body.setColorAt(0.45, QColor(40, 200, 70));
    body.setColorAt(1, QColor(0, 110, 40));
    p.setBrush(body);
    p.drawEllipse(QPointF(7.5, 7.5), 6.2, 6.2);
    // Facets: a smaller ring and a bright glint.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(200, 255, 200, 110), 0.6));
    p.drawEllipse(QPointF(7.5, 7.5), 3.6, 3.6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 220));
    p.drawEllipse(QPointF(5.4, 4.8), 2.0, 1.4);
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawEllipse(QPointF(10.2, 10.4), 0.9, 0.9);
    // The sketch yields premultiplied colours; the caller gets plain ARGB.
    return s.result().convertToFormat(QImage::Format_ARGB32);
}

Cursor technoCursor()
{
    Sketch s(32, 32);
    QPainter& p = s.painter();
    const QPainterPath arrow =
        polygon({{1.5, 1.5}, {1.5, 22.5}, {6.2, 17.2}, {10.2, 26.5}, {14, 24.8}, {10, 15.8}, {17, 15.8}});
    // A soft cyan glow, a black rim, a steel-blue body with a bright edge.
    p.strokePath(arrow, QPen(QColor(0, 230, 255, 70), 4.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Strokes go from wide to narrow, each covering the middle of the one before. Outside the
    // arrow, the bright edge shows to 0.4 pixel, black to 1 and the glow to 2.
    p.strokePath(arrow, QPen(Qt::black, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QLinearGradient steel(QPointF(1, 1), QPointF(14, 24));
    steel.setColorAt(0, QColor(120, 230, 255));
    steel.setColorAt(0.5, QColor(30, 90, 200));
    steel.setColorAt(1, QColor(20, 30, 90));
    p.fillPath(arrow, steel);
    p.strokePath(arrow, QPen(QColor(190, 250, 255), 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(QPointF(4, 9), 1.0, 3.2);
    // The hot spot is the pixel that contains the arrow's tip at (1.5, 1.5).
    return {s.result().convertToFormat(QImage::Format_ARGB32), QPoint(1, 1)};
}

Cursor handCursor()
{
    // The players' hand silhouette as a white glove with a black rim.
    const Shape s = handSilhouette();
    // Pixels here are either fully opaque or fully transparent, so the glove's edge is hard,
    // unlike that of the arrow cursor.
    QImage out(32, 32, QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (s.inside[y][x]) out.setPixel(x, y, edge(s, x, y) ? qRgba(0, 0, 0, 255) : qRgba(255, 255, 255, 255));
    QPainter c(&out);
    handCreases(c, QColor(90, 90, 90));
    c.end();
    // The hot spot lies at the top of the index finger, which spans x 9 to 15.5 and starts at y =
    // 0.5.
    return {out, QPoint(12, 1)};
}

// ---------------------------------------------------------------- splash, icon

QImage splash()
{
    QImage img = opaque(253, 128, Qt::black);
    {
        QPainter p(&img);
        QRadialGradient g(QPointF(126, 50), 170);
        g.setColorAt(0, QColor(150, 16, 22));
        g.setColorAt(1, QColor(70, 4, 10));
        p.fillRect(img.rect(), g);
    }
    // Added before the lettering so the text stays free of speckles, and after the inner block has
    // closed the first painter.
    grain(img, 51u, 6, 2.0);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // A large faint character behind the lettering.
    p.fillPath(textPath("雀", kCjk, 120, 205, 66), QColor(255, 255, 255, 22));
    const QColor white(255, 255, 255);
    // The lettering is centred on 126.5, half of the 253-pixel width. The rule from 52 to 201 has
    // the same middle, and its y of 80.5 makes the 1-pixel line fill exactly row 80.
    p.fillPath(textPath("ヴェルマー麻雀", kCjk, 15, 126.5, 17), white);
    p.fillPath(textPath("Velmar", kSerif, 44, 126.5, 54, QFont::Bold), white);
    p.setPen(QPen(QColor(255, 255, 255, 190), 1));
    p.drawLine(QPointF(52, 80.5), QPointF(201, 80.5));
    p.setPen(Qt::NoPen);
    p.fillPath(textPath("by the Velmar developers", kSans, 11, 126.5, 93), white);
    p.fillPath(textPath("2026", kSans, 11, 126.5, 111, QFont::Bold), white);
    return img;
}

QImage icon(int size)
{
    // Drawn on a unit square of 64, scaled to the size asked for.
    Sketch s(size, size);
    QPainter& p = s.painter();
    p.scale(size / 64.0, size / 64.0);
    // Placed to leave room for the thickness: shifted 9 left and down and grown by 1 for the dark
    // rim, the tile reaches x = 5 and y = 64, the very edge of the square.
    const QRectF face(15, 3, 45, 51);
    // The tile's thickness: the face shifted down-left step by step.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 30, 24));
    for (double i = 0; i <= 9.0; i += 0.25)
        p.drawRoundedRect(face.translated(-i, i).adjusted(-1, -1, 1, 1), 7, 7);
    // Runs from the deepest layer to the front, so nearer layers cover those behind and a thin
    // strip of each stays visible. Shifts above 4 form the green back, the rest the pale body.
    for (double i = 8.0; i >= 0; i -= 0.25) {
        p.setBrush(i > 4 ? QColor(34, 124, 92) : QColor(214, 204, 178));
        p.drawRoundedRect(face.translated(-i, i), 6, 6);
    }
    QLinearGradient ivory(face.topLeft(), face.bottomRight());
    ivory.setColorAt(0, QColor(255, 253, 244));
    ivory.setColorAt(1, QColor(236, 228, 204));
    p.setBrush(ivory);
    const QColor red(198, 24, 30);
    // The pen is scaled with the drawing. At 16 pixels a width of 4 becomes one full pixel, where
    // 1.6 would fade to less than half of one.
    p.setPen(QPen(QColor(52, 44, 36), size <= 16 ? 4.0 : 1.6));
    p.drawRoundedRect(face, 6, 6);
    p.setPen(Qt::NoPen);
    if (size > 16) {
        const QPainterPath mark = textPath("中", kCjk, 40, face.center().x(), face.center().y());
        p.fillPath(mark, red);
        p.strokePath(mark, QPen(red, 1.2));
    }
    QImage img = s.result().convertToFormat(QImage::Format_ARGB32);
    if (size <= 16) {
        // Too small for the font: the character set pixel by pixel.
        QPainter px(&img);
        // Two bars and two sides make the box, columns 6 to 13 and rows 4 to 8, and the last call
        // adds the stem through it. The positions are real pixels for a size of 16 and do not
        // scale.
        px.fillRect(6, 4, 8, 1, red);
        px.fillRect(6, 8, 8, 1, red);
        px.fillRect(6, 4, 1, 5, red);
        px.fillRect(13, 4, 1, 5, red);
        px.fillRect(9, 2, 2, 9, red);
    }
    return img;
}

}  // namespace art
