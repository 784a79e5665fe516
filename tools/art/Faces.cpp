#include "Faces.h"

#include <QPainterPath>
#include <QPen>

#include <array>
#include <cmath>
#include <numbers>

namespace art {

namespace {

const QString kCjk = QStringLiteral("WenQuanYi Micro Hei");

const QColor kBrown(112, 70, 40);
const QColor kSunRed(204, 30, 30);

void disc(QPainter& p, double cx, double cy, double r, const QColor& c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QPointF(cx, cy), r, r);
}

void ring(QPainter& p, double cx, double cy, double outer, double inner, const QColor& c)
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.addEllipse(QPointF(cx, cy), outer, outer);
    path.addEllipse(QPointF(cx, cy), inner, inner);
    p.fillPath(path, c);
}

void ink(QPainter& p, const QPainterPath& path, const QColor& c, double weight)
{
    p.fillPath(path, c);
    if (weight > 0)
        p.strokePath(path, QPen(c, weight, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void character(QPainter& p, const QString& text, double size, double cx, double cy, const QColor& c,
               double weight)
{
    ink(p, textPath(text, kCjk, size, cx, cy), c, weight);
}

// One circle of the dots suit: a ring with a solid centre.
void dot(QPainter& p, double cx, double cy, double r, const QColor& c)
{
    ring(p, cx, cy, r, r * 0.62, c);
    disc(p, cx, cy, r * 0.34, c);
}

void bigDot(QPainter& p, const Inks& k)
{
    const double cx = 20, cy = 28;
    ring(p, cx, cy, 15.5, 13.4, k.blue);
    for (int i = 0; i < 12; ++i) {
        const double a = i * std::numbers::pi / 6;
        disc(p, cx + 10.8 * std::cos(a), cy + 10.8 * std::sin(a), 1.45, k.green);
    }
    ring(p, cx, cy, 8.4, 6.6, k.red);
    disc(p, cx, cy, 4.6, k.blue);
    disc(p, cx, cy, 1.8, QColor(250, 250, 250));
}

// One stick of the bamboos suit, centred on (cx, cy), turned by `angle` degrees.
void stick(QPainter& p, double cx, double cy, double len, double w, const QColor& c, double angle = 0)
{
    p.save();
    p.translate(cx, cy);
    p.rotate(angle);
    const QColor dark = mix(c, Qt::black, 0.45);
    const QColor light = mix(c, Qt::white, 0.5);
    QPainterPath body;
    body.addRoundedRect(QRectF(-w / 2, -len / 2, w, len), w * 0.35, w * 0.35);
    p.fillPath(body, c);
    p.strokePath(body, QPen(dark, 0.55));
    // Joints: at both ends and in the middle, a little wider than the stalk.
    for (double y : {-len / 2 + 0.9, 0.0, len / 2 - 0.9}) {
        QPainterPath joint;
        joint.addRoundedRect(QRectF(-w / 2 - 0.45, y - 0.75, w + 0.9, 1.5), 0.6, 0.6);
        p.fillPath(joint, dark);
    }
    p.fillRect(QRectF(-w / 2 + 1.0, -len / 2 + 2.0, 0.9, len / 2 - 3.0), light);
    p.fillRect(QRectF(-w / 2 + 1.0, 1.2, 0.9, len / 2 - 3.2), light);
    p.restore();
}

QPainterPath leaf(QPointF from, QPointF to, double width)
{
    const QPointF d = to - from;
    const QPointF n(-d.y(), d.x());
    const double len = std::hypot(d.x(), d.y());
    const QPointF side = n * (width / len);
    QPainterPath path(from);
    path.cubicTo(from + d * 0.3 + side, from + d * 0.7 + side * 0.8, to);
    path.cubicTo(from + d * 0.7 - side * 0.8, from + d * 0.3 - side, from);
    return path;
}

void bird(QPainter& p, const Inks& k)
{
    const QColor body = k.green;
    const QColor wing = mix(k.green, Qt::black, 0.35);
    // Perch.
    stick(p, 20, 45.5, 30, 3.6, mix(k.green, k.gold, 0.35), 90);
    // A fan of tail feathers behind the body, each with an eye near its tip.
    const double angles[] = {-80, -56, -32, -8};
    const double lengths[] = {21, 18, 13.5, 11};
    for (int i = 0; i < 4; ++i) {
        const double a = angles[i] * std::numbers::pi / 180;
        const QPointF base(26.5, 32), dir(std::cos(a), std::sin(a));
        const QPointF tip = base + dir * lengths[i];
        p.fillPath(leaf(base, tip, 3.2), i % 2 == 0 ? k.blue : mix(k.green, Qt::black, 0.1));
        const QPointF eye = base + dir * (lengths[i] - 3.6);
        disc(p, eye.x(), eye.y(), 1.7, k.gold);
        disc(p, eye.x(), eye.y(), 0.95, k.red);
    }
    // Legs.
    p.setPen(QPen(k.gold, 1.3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(18.5, 37), QPointF(17.5, 43.5));
    p.drawLine(QPointF(22.5, 37), QPointF(23.5, 43.5));
    p.setPen(Qt::NoPen);
    // Body and wing.
    p.setBrush(body);
    p.drawEllipse(QPointF(20.5, 28.5), 8.2, 9.5);
    p.setBrush(mix(k.green, k.gold, 0.7));
    p.drawEllipse(QPointF(17.0, 29.5), 4.0, 6.3);
    QPainterPath w;
    w.moveTo(18.5, 22.5);
    w.cubicTo(27, 21, 30, 30, 27.5, 36.5);
    w.cubicTo(24, 34, 20.5, 29, 18.5, 22.5);
    p.fillPath(w, wing);
    // Head with crest, beak and eye.
    disc(p, 15.5, 16.5, 5.6, k.red);
    p.setPen(QPen(k.red, 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(15.5, 11.5), QPointF(14.5, 7.8));
    p.drawLine(QPointF(17.0, 11.8), QPointF(18.2, 8.2));
    p.setPen(Qt::NoPen);
    QPainterPath beak;
    beak.moveTo(10.6, 15.0);
    beak.lineTo(5.2, 17.6);
    beak.lineTo(10.8, 19.0);
    beak.closeSubpath();
    p.fillPath(beak, k.gold);
    disc(p, 14.0, 15.6, 1.7, QColor(255, 255, 255));
    disc(p, 13.7, 15.7, 0.95, Qt::black);
}

void bamboos(QPainter& p, int n, const Inks& k)
{
    const QColor g = k.green, b = k.teal, r = k.red;
    const double L = 17, W = 5.6;
    switch (n) {
    case 1:
        bird(p, k);
        break;
    case 2:
        stick(p, 20, 18, L, W + 0.6, g);
        stick(p, 20, 39, L, W + 0.6, b);
        break;
    case 3:
        stick(p, 20, 18, L, W, g);
        stick(p, 12, 39, L, W, b);
        stick(p, 28, 39, L, W, b);
        break;
    case 4:
        stick(p, 12, 18, L, W, g);
        stick(p, 28, 18, L, W, b);
        stick(p, 12, 39, L, W, b);
        stick(p, 28, 39, L, W, g);
        break;
    case 5:
        stick(p, 10, 18, L, W - 0.4, g);
        stick(p, 30, 18, L, W - 0.4, b);
        stick(p, 10, 39, L, W - 0.4, b);
        stick(p, 30, 39, L, W - 0.4, g);
        stick(p, 20, 28.5, L, W - 0.4, r);
        break;
    case 6:
        for (double x : {10.5, 20.0, 29.5}) {
            stick(p, x, 18, L, W - 0.6, g);
            stick(p, x, 39, L, W - 0.6, b);
        }
        break;
    case 7:
        stick(p, 20, 15, 12.5, W - 0.6, r);
        for (double x : {10.5, 20.0, 29.5}) {
            stick(p, x, 29, 12.5, W - 0.6, g);
            stick(p, x, 42.5, 12.5, W - 0.6, b);
        }
        break;
    case 8:
        // Two rows of four: upright outer sticks, the inner pair leaning together.
        stick(p, 8, 18.5, 16, W - 1.2, g);
        stick(p, 16, 18.5, 16, W - 1.2, g, 16);
        stick(p, 24, 18.5, 16, W - 1.2, g, -16);
        stick(p, 32, 18.5, 16, W - 1.2, g);
        stick(p, 8, 38.5, 16, W - 1.2, b);
        stick(p, 16, 38.5, 16, W - 1.2, b, -16);
        stick(p, 24, 38.5, 16, W - 1.2, b, 16);
        stick(p, 32, 38.5, 16, W - 1.2, b);
        break;
    case 9:
        for (int row = 0; row < 3; ++row) {
            const double y = 15 + row * 13.6;
            stick(p, 10.5, y, 12.5, W - 0.6, g);
            stick(p, 20.0, y, 12.5, W - 0.6, r);
            stick(p, 29.5, y, 12.5, W - 0.6, b);
        }
        break;
    }
}

void dots(QPainter& p, int n, const Inks& k)
{
    const QColor g = k.green, b = k.blue, r = k.red;
    switch (n) {
    case 1:
        bigDot(p, k);
        break;
    case 2:
        dot(p, 20, 18, 8.6, g);
        dot(p, 20, 38.5, 8.6, b);
        break;
    case 3:
        dot(p, 11.5, 16.5, 6.8, b);
        dot(p, 20, 29, 6.8, r);
        dot(p, 28.5, 41.5, 6.8, g);
        break;
    case 4:
        dot(p, 11.5, 18, 7.2, b);
        dot(p, 28.5, 18, 7.2, g);
        dot(p, 11.5, 39, 7.2, g);
        dot(p, 28.5, 39, 7.2, b);
        break;
    case 5:
        dot(p, 11, 16, 6.4, b);
        dot(p, 29, 16, 6.4, g);
        dot(p, 20, 28.5, 6.4, r);
        dot(p, 11, 41, 6.4, g);
        dot(p, 29, 41, 6.4, b);
        break;
    case 6:
        dot(p, 12, 15.5, 5.6, g);
        dot(p, 28, 15.5, 5.6, g);
        for (double y : {30.0, 42.5}) {
            dot(p, 12, y, 5.6, r);
            dot(p, 28, y, 5.6, r);
        }
        break;
    case 7:
        dot(p, 11, 15, 4.8, g);
        dot(p, 20, 19, 4.8, g);
        dot(p, 29, 23, 4.8, g);
        for (double y : {33.5, 43.5}) {
            dot(p, 13, y, 4.8, r);
            dot(p, 27, y, 4.8, r);
        }
        break;
    case 8:
        for (int i = 0; i < 4; ++i) {
            dot(p, 13, 13.5 + i * 10.2, 4.9, b);
            dot(p, 27, 13.5 + i * 10.2, 4.9, b);
        }
        break;
    case 9: {
        const std::array<QColor, 3> rows = {b, r, g};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                dot(p, 9.5 + col * 10.5, 15 + row * 13.5, 5.1, rows[row]);
        break;
    }
    }
}

void craks(QPainter& p, int n, const Inks& k)
{
    static const QString numerals[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};
    character(p, numerals[n - 1], 17.5, 20, 12.5, k.ink, 0.45);
    character(p, "萬", 25, 20, 34.5, k.red, 0.35);
}

// Five petals round a centre.
void blossom(QPainter& p, double cx, double cy, double r, const QColor& petal, const QColor& heart, double turn)
{
    for (int i = 0; i < 5; ++i) {
        const double a = turn + i * 2 * std::numbers::pi / 5;
        disc(p, cx + r * 0.55 * std::cos(a), cy + r * 0.55 * std::sin(a), r * 0.5, petal);
    }
    disc(p, cx, cy, r * 0.3, heart);
}

void plum(QPainter& p)
{
    p.setPen(QPen(kBrown, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath branch(QPointF(6, 35));
    branch.cubicTo(12, 30, 17, 26, 22, 22);
    branch.cubicTo(26, 19, 30, 14, 34, 10);
    p.strokePath(branch, p.pen());
    p.setPen(QPen(kBrown, 1.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(20, 23.5), QPointF(27, 31));
    p.drawLine(QPointF(13, 29), QPointF(11, 21));
    p.setPen(Qt::NoPen);
    const QColor petal(222, 58, 96), heart(250, 210, 60);
    blossom(p, 26.5, 14.5, 8.0, petal, heart, 0.3);
    blossom(p, 12.5, 24.5, 7.0, petal, heart, 1.0);
    blossom(p, 28.5, 31.0, 6.4, petal, heart, 0.6);
    disc(p, 33.5, 9.5, 1.7, petal);
    disc(p, 11, 19.5, 1.6, petal);
}

void orchid(QPainter& p)
{
    const QColor leafColour(34, 120, 60);
    p.fillPath(leaf({20, 36}, {5, 13}, 2.2), leafColour);
    p.fillPath(leaf({20, 36}, {36, 17}, 2.2), leafColour);
    p.fillPath(leaf({20, 36}, {13, 9}, 1.8), mix(leafColour, Qt::black, 0.2));
    p.fillPath(leaf({21, 36}, {31, 30}, 1.8), mix(leafColour, Qt::black, 0.2));
    const QColor petal(150, 62, 176), heart(250, 220, 80);
    for (const QPointF c : {QPointF(25, 13), QPointF(15, 22)}) {
        for (int i = 0; i < 5; ++i) {
            const double a = -std::numbers::pi / 2 + i * 2 * std::numbers::pi / 5;
            p.fillPath(leaf(c, c + QPointF(6.2 * std::cos(a), 6.2 * std::sin(a)), 1.8), petal);
        }
        disc(p, c.x(), c.y(), 1.4, heart);
    }
}

void chrysanthemum(QPainter& p)
{
    const QColor leafColour(40, 128, 52);
    p.setPen(QPen(leafColour, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(20, 24), QPointF(20, 37));
    p.setPen(Qt::NoPen);
    p.fillPath(leaf({20, 33}, {9, 28}, 3.0), leafColour);
    p.fillPath(leaf({20, 31}, {31, 26}, 3.0), leafColour);
    const QColor outer(232, 140, 16), inner(246, 196, 40);
    const QPointF c(20, 17.5);
    for (int i = 0; i < 16; ++i) {
        const double a = i * std::numbers::pi / 8;
        p.fillPath(leaf(c, c + QPointF(11 * std::cos(a), 11 * std::sin(a)), 1.7), outer);
    }
    for (int i = 0; i < 12; ++i) {
        const double a = i * std::numbers::pi / 6 + 0.2;
        p.fillPath(leaf(c, c + QPointF(7 * std::cos(a), 7 * std::sin(a)), 1.6), inner);
    }
    disc(p, c.x(), c.y(), 2.4, QColor(168, 80, 10));
}

void bambooPlant(QPainter& p)
{
    const QColor stalk(60, 140, 60), leafColour(24, 104, 48);
    stick(p, 15, 24, 28, 3.6, stalk, 8);
    stick(p, 25, 26, 24, 3.0, mix(stalk, Qt::black, 0.15), -6);
    for (const auto& [from, to] : std::array<std::pair<QPointF, QPointF>, 6>{
             {{{16, 14}, {5, 10}}, {{16, 14}, {8, 19}}, {{24, 18}, {35, 13}},
              {{24, 18}, {34, 21}}, {{17, 26}, {7, 29}}, {{26, 28}, {36, 31}}}})
        p.fillPath(leaf(from, to, 1.9), leafColour);
}

void sprout(QPainter& p)
{
    QPainterPath soil(QPointF(7, 36));
    soil.cubicTo(12, 30, 28, 30, 33, 36);
    soil.closeSubpath();
    p.fillPath(soil, kBrown);
    p.setPen(QPen(QColor(60, 150, 50), 1.8, Qt::SolidLine, Qt::RoundCap));
    QPainterPath stem(QPointF(20, 33));
    stem.cubicTo(19, 25, 21, 19, 20, 12);
    p.strokePath(stem, p.pen());
    p.setPen(Qt::NoPen);
    p.fillPath(leaf({20, 24}, {7, 17}, 3.4), QColor(70, 166, 56));
    p.fillPath(leaf({20, 20}, {33, 12}, 3.4), QColor(50, 140, 46));
    blossom(p, 20, 10.5, 6.4, QColor(236, 120, 150), QColor(250, 214, 70), -0.3);
}

void sun(QPainter& p)
{
    const QPointF c(20, 21);
    const QColor rays(240, 150, 20);
    for (int i = 0; i < 12; ++i) {
        const double a = i * std::numbers::pi / 6;
        QPainterPath ray;
        ray.moveTo(c + QPointF(8.5 * std::cos(a - 0.22), 8.5 * std::sin(a - 0.22)));
        ray.lineTo(c + QPointF(14.5 * std::cos(a), 14.5 * std::sin(a)));
        ray.lineTo(c + QPointF(8.5 * std::cos(a + 0.22), 8.5 * std::sin(a + 0.22)));
        ray.closeSubpath();
        p.fillPath(ray, rays);
    }
    disc(p, c.x(), c.y(), 8.6, kSunRed);
    disc(p, c.x() - 2.2, c.y() - 2.2, 3.0, QColor(236, 90, 60));
}

void maple(QPainter& p)
{
    const QPointF c(20, 22);
    const QColor red(214, 68, 24), vein(150, 36, 12);
    p.setPen(QPen(vein, 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, c + QPointF(0, 14));
    p.setPen(Qt::NoPen);
    // Five lobes, each a pointed leaf from the centre.
    const double angles[] = {-90, -38, -142, 12, 168};
    const double lengths[] = {15, 13.5, 13.5, 10, 10};
    for (int i = 0; i < 5; ++i) {
        const double a = angles[i] * std::numbers::pi / 180;
        p.fillPath(leaf(c, c + QPointF(lengths[i] * std::cos(a), lengths[i] * std::sin(a)), 4.2), red);
    }
    disc(p, c.x(), c.y(), 4.5, red);
    p.setPen(QPen(vein, 0.9, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 5; ++i) {
        const double a = angles[i] * std::numbers::pi / 180;
        p.drawLine(c, c + QPointF(lengths[i] * 0.75 * std::cos(a), lengths[i] * 0.75 * std::sin(a)));
    }
    p.setPen(Qt::NoPen);
}

void snowflake(QPainter& p)
{
    const QPointF c(20, 22);
    const QColor ice(40, 110, 200);
    p.setPen(QPen(ice, 1.9, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 6; ++i) {
        const double a = i * std::numbers::pi / 3 - std::numbers::pi / 2;
        const QPointF dir(std::cos(a), std::sin(a));
        p.drawLine(c, c + dir * 14.0);
        for (double at : {6.5, 10.5}) {
            const double len = at < 8 ? 4.2 : 3.2;
            for (double side : {-1.0, 1.0}) {
                const double b = a + side * std::numbers::pi / 3.2;
                p.drawLine(c + dir * at, c + dir * at + QPointF(std::cos(b), std::sin(b)) * len);
            }
        }
    }
    p.setPen(Qt::NoPen);
    disc(p, c.x(), c.y(), 2.6, ice);
}

void bonus(QPainter& p, int face)
{
    // A little smaller than drawn, to leave the caption its own room.
    p.save();
    p.translate(20, 8);
    p.scale(0.9, 0.9);
    p.translate(-20, -8);
    switch (face - 28) {
    case 0: plum(p); break;
    case 1: orchid(p); break;
    case 2: chrysanthemum(p); break;
    case 3: bambooPlant(p); break;
    case 4: sprout(p); break;
    case 5: sun(p); break;
    case 6: maple(p); break;
    case 7: snowflake(p); break;
    }
    p.restore();
}

// Small captions are laid out by the font engine at their real size, where
// its hinting keeps the strokes apart; drawn on the averaged-down picture.
void caption(QImage& cover, int face)
{
    static const QString names[] = {"梅", "蘭", "菊", "竹", "春", "夏", "秋", "冬"};
    static const QColor colours[] = {QColor(190, 30, 70),  QColor(120, 40, 150), QColor(196, 104, 8),
                                     QColor(20, 110, 50),  QColor(40, 130, 50),  QColor(200, 40, 20),
                                     QColor(170, 60, 14),  QColor(30, 90, 180)};
    QPainter p(&cover);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    QFont font(kCjk);
    font.setPixelSize(13);
    font.setBold(face != 29); // the orchid's character is too dense for bold
    font.setHintingPreference(QFont::PreferFullHinting);
    p.setFont(font);
    p.setPen(colours[face - 28]);
    p.drawText(QRect(0, 34, 40, 14), Qt::AlignHCenter | Qt::AlignVCenter, names[face - 28]);
}

void whiteDragon(QPainter& p, const Inks& k)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(k.blue, 2.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawRect(QRectF(10, 11, 22, 34));
    p.setPen(QPen(k.blue, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawRect(QRectF(13.5, 14.5, 15, 27));
    p.setPen(Qt::NoPen);
}

void drawFace(QPainter& p, int face, const Inks& k)
{
    if (face <= 9)
        craks(p, face, k);
    else if (face <= 18)
        bamboos(p, face - 9, k);
    else if (face <= 27)
        dots(p, face - 18, k);
    else if (face <= 35)
        bonus(p, face);
    else if (face == 36)
        character(p, "中", 34, 20.5, 27, k.red, 0.5);
    else if (face == 37)
        character(p, "發", 31, 20.5, 27, k.green, 0.35);
    else if (face == 38)
        whiteDragon(p, k);
    else {
        static const QString winds[] = {"東", "南", "西", "北"};
        character(p, winds[face - 39], 29, 21, 27.5, k.ink, 0.5);
    }
}

// The index in the corner, for players who do not read the characters.
QString faceIndex(int face)
{
    if (face <= 27)
        return QString::number((face - 1) % 9 + 1);
    if (face <= 35)
        return QString::number((face - 28) % 4 + 1);
    static const QString honours[] = {"R", "G", "Wh", "E", "S", "W", "N"};
    return honours[face - 36];
}

} // namespace

Masked faceGlyph(int face, const QImage& plainFace, const Inks& k)
{
    Sketch sketch(plainFace.width(), plainFace.height());
    drawFace(sketch.painter(), face, k);
    QImage cover = sketch.result();
    if (face >= 28 && face <= 35)
        caption(cover, face);
    Masked m = cutOut(cover, plainFace, 0.42);
    const QColor indexColour = face >= 28 && face <= 35 ? k.red : k.ink;
    pixelText(m.image, 3, 3, faceIndex(face), indexColour.rgb(), &m.mask);
    return m;
}

} // namespace art
