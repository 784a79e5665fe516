/*
 * Draws the picture for a tile face numbered 1 to 42 and cuts it out against the plain face.
 * faceGlyph() opens a supersampled sketch, and drawFace() passes the number to a suit, bonus,
 * dragon or wind routine that paints in 40 x 50 picture coordinates. The averaged result gets a
 * caption for faces 28 to 35, becomes an image with a one-bit mask, and receives its corner index
 * last. Caption and index are set at final size, so they must come after the averaging. The
 * routines share one painter, whose pen and brush carry over between shapes.
 */
#include "Faces.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPen>

#include <array>
#include <cmath>
#include <numbers>

namespace art {

namespace {

// Qt substitutes another family when this one is not installed, and the sizes and stroke weights
// tuned below would then no longer fit the characters.
const QString kCjk = QStringLiteral("WenQuanYi Micro Hei");

const QColor kBrown(112, 70, 40);

// Leaves the painter with no pen and with c as its brush, so a caller that strokes lines
// afterwards has to set its pen again.
void disc(QPainter& p, double cx, double cy, double r, const QColor& c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QPointF(cx, cy), r, r);
}

// Points within the inner circle lie inside two outlines, so the odd-even rule leaves them
// unpainted and whatever is underneath shows through. fillPath() leaves the painter's pen and
// brush as they were.
void ring(QPainter& p, double cx, double cy, double outer, double inner, const QColor& c)
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.addEllipse(QPointF(cx, cy), outer, outer);
    path.addEllipse(QPointF(cx, cy), inner, inner);
    p.fillPath(path, c);
}

// The stroke straddles the outline, so a weight of 0.45 fattens the shape by about 0.22 pixel on
// either side. The test for zero is needed because Qt takes a pen of width 0 as a cosmetic line
// one device pixel wide, not as no line.
void ink(QPainter& p, const QPainterPath& path, const QColor& c, double weight)
{
    p.fillPath(path, c);
    if (weight > 0) p.strokePath(path, QPen(c, weight, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// Size and centre are in picture pixels. The centring is by the ink of the text, not by its font
// box, so the positions given by callers are true visual centres.
void character(QPainter& p, const QString& text, double size, double cx, double cy, const QColor& c, double weight)
{
    ink(p, textPath(text, kCjk, size, cx, cy), c, weight);
}

// One circle of the dots suit: a ring with a solid centre.
void dot(QPainter& p, double cx, double cy, double r, const QColor& c)
{
    // The radii leave an open band between ring and centre: for r = 8.6 the ring runs from 8.6 in
    // to 5.3 and the disc stops at 2.9.
    ring(p, cx, cy, r, r * 0.62, c);
    disc(p, cx, cy, r * 0.34, c);
}

// The parts are nested by radius. The beads sit at 10.8 with radius 1.45, so they span 9.35 to
// 12.25 and stay clear of the blue ring, which ends at 13.4, and of the red one, which starts at
// 8.4.
void bigDot(QPainter& p, const Inks& k)
{
    const double cx = 20, cy = 28;
    ring(p, cx, cy, 15.5, 13.4, k.blue);
    for (int i = 0; i < 12; ++i) {
        // Twelve beads at steps of 30 degrees lie about 5.6 apart, nearly twice their diameter of
        // 2.9, so they read as separate dots.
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
    // Everything below is drawn round the origin in the stick's own turned frame. The save and
    // restore pair keeps that frame from leaking into the next shape.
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
        // A joint is 1.5 high and its centre lies 0.9 from the end, so it stops 0.15 short of the
        // tip and the rounded end still shows.
        QPainterPath joint;
        joint.addRoundedRect(QRectF(-w / 2 - 0.45, y - 0.75, w + 0.9, 1.5), 0.6, 0.6);
        p.fillPath(joint, dark);
    }
    // The two highlights are cut to fit between the joints. With len = 17 they run from -6.5 to
    // -1.0 and from 1.2 to 6.5, while the middle joint covers -0.75 to 0.75. A len below about 6.4
    // would give them a negative height.
    p.fillRect(QRectF(-w / 2 + 1.0, -len / 2 + 2.0, 0.9, len / 2 - 3.0), light);
    p.fillRect(QRectF(-w / 2 + 1.0, 1.2, 0.9, len / 2 - 3.2), light);
    p.restore();
}

// Builds a pointed shape from two curves, out along one side and back along the other. The bulge
// is about two thirds of `width` on either side, so a width of 2.0 gives a leaf some 2.7 across.
QPainterPath leaf(QPointF from, QPointF to, double width)
{
    const QPointF d = to - from;
    const QPointF n(-d.y(), d.x());
    const double len = std::hypot(d.x(), d.y());
    // n is as long as d, so dividing by len makes side exactly `width` long. The two points must
    // differ, or this divides by zero.
    const QPointF side = n * (width / len);
    QPainterPath path(from);
    path.cubicTo(from + d * 0.3 + side, from + d * 0.7 + side * 0.8, to);
    path.cubicTo(from + d * 0.7 - side * 0.8, from + d * 0.3 - side, from);
    return path;
}

// Painted from back to front: perch, tail, legs, body, wing, head. Each later part hides the roots
// of the earlier ones, so the order is part of the drawing.
void bird(QPainter& p, const Inks& k)
{
    const QColor body = k.green;
    const QColor wing = mix(k.green, Qt::black, 0.35);
    // Perch.
    stick(p, 20, 45.5, 30, 3.6, mix(k.green, k.gold, 0.35), 90);
    // A fan of tail feathers behind the body, each with an eye near its tip.
    const double angles[] = {-80, -56, -32, -8};
    // Paired by index with the angles above, which are negative because y grows downwards. The
    // first feather, at -80 degrees and 21 long, ends near (30.1, 11.3), the highest point of the
    // fan.
    const double lengths[] = {21, 18, 13.5, 11};
    for (int i = 0; i < 4; ++i) {
        const double a = angles[i] * std::numbers::pi / 180;
        const QPointF base(26.5, 32), dir(std::cos(a), std::sin(a));
        const QPointF tip = base + dir * lengths[i];
        p.fillPath(leaf(base, tip, 3.2), i % 2 == 0 ? k.blue : mix(k.green, Qt::black, 0.1));
        // The eye sits 3.6 back from the tip along the same direction, so it stays on its feather
        // when a length or angle is changed.
        const QPointF eye = base + dir * (lengths[i] - 3.6);
        disc(p, eye.x(), eye.y(), 1.7, k.gold);
        disc(p, eye.x(), eye.y(), 0.95, k.red);
    }
    // Legs.
    p.setPen(QPen(k.gold, 1.3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(18.5, 37), QPointF(17.5, 43.5));
    p.drawLine(QPointF(22.5, 37), QPointF(23.5, 43.5));
    // Without this the body and breast ellipses would be outlined with the gold pen of the legs.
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
    // The tip lies at x = 5.2, left of both other corners, so the bird looks to the left.
    beak.moveTo(10.6, 15.0);
    beak.lineTo(5.2, 17.6);
    beak.lineTo(10.8, 19.0);
    beak.closeSubpath();
    p.fillPath(beak, k.gold);
    disc(p, 14.0, 15.6, 1.7, QColor(255, 255, 255));
    disc(p, 13.7, 15.7, 0.95, Qt::black);
}

// Accepts 1 to 9 and paints nothing for other values. Two rows of length 17 centred at 18 and 39
// cover y 9.5 to 26.5 and 30.5 to 47.5. Sticks get thinner as more stand side by side, and
// three-row layouts shorten them to 12.5.
void bamboos(QPainter& p, int n, const Inks& k)
{
    const QColor g = k.green, b = k.teal, r = k.red;
    const double L = 17, W = 5.6;
    switch (n) {
    case 1: bird(p, k); break;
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
        // The red stick spans y 20 to 37 and so overlaps both rows in height. It fits because it
        // stands alone in the middle column, 10 away from its neighbours.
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
        // A positive angle turns clockwise on the screen, so this top moves right and the next
        // one's moves left. The lower row swaps the signs, and the two pairs lean in opposite
        // ways, closed at the top above and at the bottom below.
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
            // Rows are 13.6 apart and the sticks 12.5 long, which leaves a gap of 1.1. The last
            // row ends at 48.45, just inside the 50-pixel height.
            const double y = 15 + row * 13.6;
            stick(p, 10.5, y, 12.5, W - 0.6, g);
            stick(p, 20.0, y, 12.5, W - 0.6, r);
            stick(p, 29.5, y, 12.5, W - 0.6, b);
        }
        break;
    }
}

// Accepts 1 to 9 and paints nothing for other values. The radius shrinks with the count so that
// neighbours do not touch, and the spacing is tight enough that a larger radius also needs new
// positions.
void dots(QPainter& p, int n, const Inks& k)
{
    const QColor g = k.green, b = k.blue, r = k.red;
    switch (n) {
    case 1: bigDot(p, k); break;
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
        // The three green dots step down by 4 for every 9 across. Their centres are 9.85 apart
        // against a diameter of 9.6, so only a quarter of a pixel parts them.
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
        // One colour for each row. Columns are 10.5 apart and dots 10.2 wide, the closest fit
        // after the seven.
        const std::array<QColor, 3> rows = {b, r, g};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                dot(p, 9.5 + col * 10.5, 15 + row * 13.5, 5.1, rows[row]);
        break;
    }
    }
}

// n must be 1 to 9, as it indexes the numerals without a check. The numeral is smaller than the
// character below it and gets a slightly heavier stroke to keep its thin bars visible.
void craks(QPainter& p, int n, const Inks& k)
{
    static const QString numerals[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};
    character(p, numerals[n - 1], 17.5, 20, 12.5, k.ink, 0.45);
    character(p, "萬", 25, 20, 34.5, k.red, 0.35);
}

// Flowers stand free on the face as single blooms; seasons are small
// landscapes in a framed window. Index, frame and caption carry one colour per
// family (flowers red, seasons blue), so the two families part at a glance.

// Five petals round a centre.
void blossom(QPainter& p, double cx, double cy, double r, const QColor& petal, const QColor& heart, double turn)
{
    // Petal centres lie at 0.55 r with radius 0.5 r, so neighbours overlap and the bloom reaches
    // 1.05 r. The heart is painted last to cover the place where the petals meet.
    for (int i = 0; i < 5; ++i) {
        const double a = turn + i * 2 * std::numbers::pi / 5;
        disc(p, cx + r * 0.55 * std::cos(a), cy + r * 0.55 * std::sin(a), r * 0.5, petal);
    }
    disc(p, cx, cy, r * 0.3, heart);
}

void plum(QPainter& p)
{
    p.setPen(QPen(kBrown, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath twig(QPointF(4, 31));
    twig.cubicTo(9, 27, 14, 23, 20, 17);
    twig.cubicTo(25, 12, 29, 8, 33, 4);
    p.strokePath(twig, p.pen());
    p.setPen(Qt::NoPen);
    const QColor petal(214, 48, 86), crease(160, 24, 56);
    disc(p, 33.5, 4.5, 2.3, petal);
    const QPointF c(19.5, 17);
    // A turn of minus a quarter circle points the first petal straight up.
    const double r = 12.5, turn = -std::numbers::pi / 2;
    blossom(p, c.x(), c.y(), r, petal, QColor(252, 226, 214), turn);
    p.setPen(QPen(crease, 0.9, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 5; ++i) {
        // The half step puts each crease between two petals. It runs from 4 to 10 pixels out from
        // the centre, starting just inside the edge of the heart.
        const double a = turn + (i + 0.5) * 2 * std::numbers::pi / 5;
        p.drawLine(c + QPointF(r * 0.32 * std::cos(a), r * 0.32 * std::sin(a)),
                   c + QPointF(r * 0.8 * std::cos(a), r * 0.8 * std::sin(a)));
    }
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 8; ++i) {
        const double a = i * std::numbers::pi / 4 + 0.2;
        disc(p, c.x() + 3.3 * std::cos(a), c.y() + 3.3 * std::sin(a), 0.8, QColor(236, 170, 20));
    }
}

void orchid(QPainter& p)
{
    const QColor leafColour(34, 120, 60);
    p.fillPath(leaf({19, 32}, {3, 18}, 2.0), leafColour);
    p.fillPath(leaf({21, 32}, {37, 21}, 2.0), leafColour);
    p.fillPath(leaf({20, 32}, {29, 26}, 1.6), mix(leafColour, Qt::black, 0.2));
    const QPointF c(20.5, 14);
    p.setPen(QPen(leafColour, 1.3, Qt::SolidLine, Qt::RoundCap));
    // The stem ends 6 below the bloom's centre. The lip ellipse painted later covers that end, so
    // the two meet without a gap.
    p.drawLine(QPointF(20, 31), c + QPointF(0, 6));
    p.setPen(Qt::NoPen);
    // Three narrow sepals behind, two broad petals, the dark lip below the column.
    const QColor sepal(184, 118, 206), petal(150, 62, 176), lip(100, 26, 124);
    for (const QPointF tip : {QPointF(20.5, 1.5), QPointF(8, 23), QPointF(33, 23)})
        p.fillPath(leaf(c, tip, 2.4), sepal);
    for (const QPointF tip : {QPointF(9.5, 8), QPointF(31.5, 8)})
        p.fillPath(leaf(c, tip, 3.6), petal);
    // Sepals, petals, lip and column are painted in that order because the leaves all start at the
    // same centre, and the lip and the yellow disc hide where they converge.
    p.setBrush(lip);
    p.drawEllipse(QPointF(c.x(), c.y() + 5), 3.4, 3.8);
    disc(p, c.x(), c.y(), 1.9, QColor(250, 224, 90));
}

void chrysanthemum(QPainter& p)
{
    const QColor leafColour(40, 128, 52);
    p.setPen(QPen(leafColour, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(20, 24), QPointF(20, 31));
    p.setPen(Qt::NoPen);
    p.fillPath(leaf({20, 30}, {8, 29}, 2.8), leafColour);
    p.fillPath(leaf({20, 30}, {32, 29}, 2.8), leafColour);
    const QPointF c(20, 15);
    // Listed from the longest ring to the shortest, since later rings are painted on top.
    // Reversed, the 13-pixel petals would bury the inner ones. The small turns keep petals of
    // different rings from lining up.
    const struct {
        int count;
        double length, width, turn;
        QColor colour;
    } rings[] = {{20, 13, 1.7, 0.0, QColor(226, 128, 12)},
                 {14, 9, 1.6, 0.2, QColor(242, 170, 28)},
                 {10, 5.5, 1.4, 0.1, QColor(250, 208, 64)}};
    // Inside this loop `ring` is a row of the table and hides the function of the same name.
    for (const auto& ring : rings)
        for (int i = 0; i < ring.count; ++i) {
            const double a = ring.turn + i * 2 * std::numbers::pi / ring.count;
            p.fillPath(leaf(c, c + QPointF(ring.length * std::cos(a), ring.length * std::sin(a)), ring.width),
                       ring.colour);
        }
    disc(p, c.x(), c.y(), 2.2, QColor(168, 80, 10));
}

void bambooSprig(QPainter& p)
{
    const QColor stalk(60, 140, 60), leafColour(24, 104, 48);
    // Leaning 12 degrees clockwise, the stalk passes close to (19, 9) and (16, 22), where the two
    // groups of leaves are attached. Changing the angle or centre means moving those points too.
    stick(p, 18, 17, 29, 4.0, stalk, 12);
    for (const auto& [from, to] : std::array<std::pair<QPointF, QPointF>, 6>{{{{19, 9}, {35, 4}},
                                                                              {{19, 9}, {36, 11}},
                                                                              {{19, 10}, {31, 17}},
                                                                              {{16, 22}, {3, 16}},
                                                                              {{16, 22}, {3, 24}},
                                                                              {{16, 23}, {9, 30}}}})
        p.fillPath(leaf(from, to, 2.0), leafColour);
}

// A season's window: the scene is drawn clipped to it, then framed.
const QRectF kWindow(9, 3, 28, 27);

// The gradient ends at horizonY, and the fill below it keeps the horizon colour. The fill has
// square corners, which the clip set in season() rounds off.
void sky(QPainter& p, const QColor& top, const QColor& horizon, double horizonY)
{
    QLinearGradient g(0, kWindow.top(), 0, horizonY);
    g.setColorAt(0, top);
    g.setColorAt(1, horizon);
    p.fillRect(kWindow, g);
}

QPainterPath ground(std::initializer_list<QPointF> ridge)
{
    // A ridge from the window's left edge to its right, closed along the bottom.
    std::vector<QPointF> outline{{kWindow.left() - 1, kWindow.bottom() + 1}};
    // The outline overshoots the window by one pixel at the sides and bottom, and the clip trims
    // it. A ridge that stops early simply slopes away: one ending at (18, 18) continues in a
    // straight line to (38, 31).
    outline.insert(outline.end(), ridge);
    outline.emplace_back(kWindow.right() + 1, kWindow.bottom() + 1);
    return polygon(outline);
}

// Two humps joined by a valley at the mean of the peaks, lowered by 2. The peak heights are
// control points the curve does not reach: for the values 21, 15, 15, 31, 17, 19 the first crest
// lies near y = 16 and the valley at (23, 18).
QPainterPath hills(double y0, double peak1X, double peak1Y, double peak2X, double peak2Y, double y1)
{
    QPainterPath path(QPointF(kWindow.left() - 1, kWindow.bottom() + 1));
    path.lineTo(kWindow.left() - 1, y0);
    path.cubicTo(peak1X - 5, peak1Y, peak1X + 3, peak1Y, (peak1X + peak2X) / 2, (peak1Y + peak2Y) / 2 + 2);
    path.cubicTo(peak2X - 3, peak2Y, peak2X + 5, peak2Y, kWindow.right() + 1, y1);
    path.lineTo(kWindow.right() + 1, kWindow.bottom() + 1);
    path.closeSubpath();
    return path;
}

void swallow(QPainter& p, double cx, double cy, double s, const QColor& c)
{
    QPainterPath b(QPointF(-7, -2));
    b.quadTo(-3, -1.6, 0, 1);
    b.quadTo(3, -1.6, 7, -2);
    b.quadTo(3, 0.6, 0.9, 3);
    b.lineTo(2.6, 6.8);
    b.lineTo(0, 4.4);
    b.lineTo(-2.6, 6.8);
    b.lineTo(-0.9, 3);
    b.quadTo(-3, 0.6, -7, -2);
    // The scaling acts on the points before the shift, so s changes the size about the bird's own
    // origin. At s = 0.6 the 14-pixel wingspan becomes 8.4.
    QTransform t;
    t.translate(cx, cy);
    t.scale(s, s);
    p.fillPath(t.map(b), c);
}

void spring(QPainter& p)
{
    sky(p, QColor(104, 178, 232), QColor(206, 234, 246), 22);
    p.fillPath(hills(21, 15, 15, 31, 17, 19), QColor(150, 206, 118));
    p.fillPath(hills(28, 12, 24, 30, 22, 25), QColor(64, 156, 64));
    swallow(p, 21, 9, 1.0, QColor(24, 32, 70));
    swallow(p, 31.5, 14.5, 0.6, QColor(24, 32, 70));
}

void summer(QPainter& p)
{
    sky(p, QColor(26, 92, 196), QColor(120, 190, 240), 22);
    disc(p, 29, 10, 6.6, QColor(250, 232, 130));
    disc(p, 29, 10, 4.8, QColor(252, 196, 30));
    p.fillPath(ground({{9, 21}, {13, 15.5}, {17, 17}, {21, 22}}), QColor(40, 128, 76));
    // The sea is painted over the lower part of the island and hides its sloping foot below y =
    // 22.
    p.fillRect(QRectF(kWindow.left(), 22, kWindow.width(), kWindow.bottom() - 22), QColor(18, 78, 168));
    p.setPen(QPen(QColor(236, 246, 255), 1.0, Qt::SolidLine, Qt::RoundCap));
    for (const auto& [y, shift] : {std::pair{25.0, 0.0}, std::pair{28.5, 3.0}}) {
        QPainterPath wave;
        // An arc of 4 is followed by a gap of 4, and the shift staggers the second row. Both rows
        // start left of the window, so the clip cuts them instead of leaving a bare margin.
        for (double x = kWindow.left() - 4 + shift; x < kWindow.right(); x += 8) {
            wave.moveTo(x, y + 0.8);
            wave.quadTo(x + 2, y - 1.2, x + 4, y + 0.8);
        }
        p.strokePath(wave, p.pen());
    }
    p.setPen(Qt::NoPen);
}

void autumn(QPainter& p)
{
    sky(p, QColor(124, 72, 142), QColor(248, 176, 92), 24);
    disc(p, 29.5, 10, 4.4, QColor(255, 248, 222));
    p.fillPath(ground({{9, 20}, {15, 14}, {20, 19}, {26, 15.5}, {34, 21}, {37, 19}}), QColor(176, 88, 54));
    p.fillPath(ground({{9, 26}, {16, 21}, {24, 26}, {31, 22}, {37, 25}}), QColor(92, 36, 30));
    p.setPen(QPen(QColor(70, 28, 20), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const QPointF g : {QPointF(14, 8), QPointF(19, 10.5)}) {
        QPainterPath v(g + QPointF(-2.2, -1.4));
        v.lineTo(g);
        v.lineTo(g + QPointF(2.2, -1.4));
        p.strokePath(v, p.pen());
    }
    p.setPen(Qt::NoPen);
}

void winter(QPainter& p)
{
    sky(p, QColor(98, 124, 164), QColor(190, 204, 224), 24);
    const QColor rock(76, 96, 132), snow(246, 249, 253);
    p.fillPath(ground({{9, 21}, {14, 16}, {18, 18}}), mix(rock, Qt::white, 0.3));
    p.fillPath(ground({{12, 27}, {23, 9}, {36, 26}}), rock);
    // The cap shares its top (23, 9) with the rock above, and its lowest side points lie just
    // inside the rock's slopes. Move the two together, or snow will hang in the air.
    p.fillPath(polygon({{23, 9}, {27.3, 16}, {25, 15}, {23, 17}, {21, 15}, {18.7, 16.6}}), snow);
    p.fillPath(ground({{9, 27}, {17, 25.5}, {27, 27.5}, {37, 26}}), snow);
    for (const QPointF f : {QPointF(12.5, 6.5), QPointF(17.5, 10), QPointF(30, 6), QPointF(34, 12.5), QPointF(13, 14),
                            QPointF(31.5, 19), QPointF(24, 4.5)})
        disc(p, f.x(), f.y(), 0.75, snow);
}

void season(QPainter& p, int which, const QColor& frame)
{
    QPainterPath window;
    window.addRoundedRect(kWindow, 2, 2);
    p.save();
    p.setClipPath(window);
    switch (which) {
    case 0: spring(p); break;
    case 1: summer(p); break;
    case 2: autumn(p); break;
    case 3: winter(p); break;
    }
    // Ends the clip before the frame is stroked. The 2-pixel pen lies half inside the window and
    // half outside, so it covers the cut edge of the scene; clipped, it would lose its outer half.
    p.restore();
    p.strokePath(window, QPen(frame, 2.0));
}

// The family colour of a flower or a season.
QColor familyColour(int face, const Inks& k) { return face <= 31 ? k.red : k.blue; }

void bonus(QPainter& p, int face, const Inks& k)
{
    // Faces 28 to 31 are handled here, and 32 to 35 fall to the default as seasons 0 to 3.
    switch (face - 28) {
    case 0: plum(p); break;
    case 1: orchid(p); break;
    case 2: chrysanthemum(p); break;
    case 3: bambooSprig(p); break;
    default: season(p, face - 32, familyColour(face, k)); break;
    }
}

// The captions are rasterised unsmoothed at a size where the font keeps its
// strokes apart (at 15 and 16 pixels 蘭 and 夏 close up), then set on the
// averaged-down picture: every stroke pixel is full ink, none a blend that the
// one-bit mask would thicken or drop.
void caption(QImage& cover, int face, const Inks& k)
{
    static const QString names[] = {"梅", "蘭", "菊", "竹", "春", "夏", "秋", "冬"};
    QFont font(kCjk);
    font.setPixelSize(17);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setStyleStrategy(QFont::NoAntialias);
    QImage glyph(32, 32, QImage::Format_ARGB32_Premultiplied);
    glyph.fill(Qt::transparent);
    {
        // The inner block ends this painter before the pixels are read back below.
        QPainter g(&glyph);
        g.setFont(font);
        g.setPen(mix(familyColour(face, k), Qt::black, 0.15));
        g.drawText(glyph.rect(), Qt::AlignCenter, names[face - 28]);
    }
    // Starts empty and grows to the tight box round the painted pixels, as uniting an empty
    // rectangle with another gives the other. This makes the placement independent of the font's
    // margins.
    QRect ink;
    for (int y = 0; y < glyph.height(); ++y)
        for (int x = 0; x < glyph.width(); ++x)
            if (qAlpha(glyph.pixel(x, y)) > 0) ink |= QRect(x, y, 1, 1);
    // Centred under the bloom or under the season's window, its foot on row 48.
    const int centre = face <= 31 ? 20 : 23;
    QPainter p(&cover);
    // Ink 16 wide and 16 high under a flower goes to x = 12 and y = 33, and so fills rows 33 to
    // 48. The season centre of 23 is the middle of the window, 9 + 28 / 2.
    p.drawImage(centre - ink.width() / 2, 49 - ink.height(), glyph, ink.x(), ink.y(), ink.width(), ink.height());
}

void whiteDragon(QPainter& p, const Inks& k)
{
    p.setBrush(Qt::NoBrush);
    // The coordinates suit the pen widths: a 2-pixel line centred on 10 covers 9 to 11, and a
    // 1-pixel line on 13.5 covers 13 to 14. The frame lines therefore fill whole pixels and stay
    // crisp after averaging.
    p.setPen(QPen(k.blue, 2.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawRect(QRectF(10, 11, 22, 34));
    p.setPen(QPen(k.blue, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawRect(QRectF(13.5, 14.5, 15, 27));
    p.setPen(Qt::NoPen);
}

// The limits are tested in rising order, and each branch turns the face into a number within its
// group: face 23 becomes the five of dots. Faces above 42 would read past the winds table.
void drawFace(QPainter& p, int face, const Inks& k)
{
    if (face <= 9)
        craks(p, face, k);
    else if (face <= 18)
        bamboos(p, face - 9, k);
    else if (face <= 27)
        dots(p, face - 18, k);
    else if (face <= 35)
        bonus(p, face, k);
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
    // The suits repeat every 9 faces and the bonus tiles every 4, so face 14 gives 5 and face 33
    // gives 2.
    if (face <= 27) return QString::number((face - 1) % 9 + 1);
    if (face <= 35) return QString::number((face - 28) % 4 + 1);
    static const QString honours[] = {"R", "G", "Wh", "E", "S", "W", "N"};
    return honours[face - 36];
}

}  // namespace

// plainFace sets the size of the sketch, but the drawings use fixed coordinates, so it has to be
// 40 x 50.
Masked faceGlyph(int face, const QImage& plainFace, const Inks& k)
{
    Sketch sketch(plainFace.width(), plainFace.height());
    drawFace(sketch.painter(), face, k);
    QImage cover = sketch.result();
    if (face >= 28 && face <= 35) caption(cover, face, k);
    // A pixel needs 42 percent coverage to stay, a little under half, which favours thin strokes.
    Masked m = cutOut(cover, plainFace, 0.42);
    const QColor indexColour = face >= 28 && face <= 35 ? familyColour(face, k) : k.ink;
    // Written after the cut so its pixels keep their exact colour, and to the mask as well so they
    // become opaque.
    pixelText(m.image, 3, 3, faceIndex(face), indexColour.rgb(), &m.mask);
    return m;
}

}  // namespace art
