// Small drawing kit shared by the picture generators: supersampled vector
// drawing, one-bit masking against a known background, a hand-made pixel font.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cstdint>
#include <vector>

namespace art {

// Every vector drawing is made this many times larger, then averaged down.
constexpr int kSuper = 8;

// A transparent canvas kSuper times the size of the picture, painted in the
// picture's own pixel coordinates.
class Sketch {
public:
    Sketch(int width, int height, int scale = kSuper);
    Sketch(const Sketch&) = delete;
    Sketch& operator=(const Sketch&) = delete;
    ~Sketch();

    QPainter& painter() { return painter_; }
    // Averages the canvas down to the picture size (premultiplied ARGB).
    QImage result();

private:
    int scale_;
    QImage big_;
    QPainter painter_;
};

// Box filter from a canvas `factor` times larger.
QImage downsample(const QImage& big, int factor);

// src (premultiplied ARGB) over an opaque base, same size.
QImage over(const QImage& base, const QImage& src);

// A picture drawn masked: wherever mask is white the picture is black.
struct Masked {
    QImage image;  // RGB32
    QImage mask;   // RGB32, only black and white
};

// Turns coverage into a one-bit mask. Pixels covered at least `threshold`
// become opaque, their colour blended against `background` so edges stay
// smooth without a fringe; the rest become transparent.
Masked cutOut(const QImage& cover, const QImage& background, double threshold);

// Text as a path, its ink centred on (cx, cy) at the given pixel size.
QPainterPath textPath(const QString& text, const QString& family, double pixelSize, double cx, double cy,
                      int weight = QFont::Normal);

// The hand-made pixel font: digits, a few capitals and 'h'. Sets pixels
// directly (no smoothing); where `mask` is given its pixels turn black too.
int pixelTextWidth(const QString& text);
void pixelText(QImage& img, int x, int y, const QString& text, QRgb colour, QImage* mask = nullptr);

// A closed polygon through the points in order.
QPainterPath polygon(const std::vector<QPointF>& points);

QColor mix(const QColor& a, const QColor& b, double t);
QRgb mixRgb(QRgb a, QRgb b, double t);

// Deterministic noise: the same (x, y, seed) always gives the same value in [0, 1).
double hashNoise(int x, int y, uint32_t seed);
// Smooth value noise with the given cell size; wraps with period (wrapX, wrapY) cells when they are > 0.
double valueNoise(double x, double y, double cell, uint32_t seed, int wrapX = 0, int wrapY = 0);

bool saveBmp(const QImage& img, const QString& path);
bool savePng(const QImage& img, const QString& path);

}  // namespace art
