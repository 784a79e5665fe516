// Loading and taking over pictures: a theme-sized BMP read from disk, and an
// image already in RGB32 taken as a bitmap.
#include "platform/Bitmap.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QTemporaryDir>

#include <random>

namespace {

QImage Noise(int width, int height)
{
    std::mt19937 rng(7);
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = 0xFF000000u | (rng() & 0xFFFFFFu);
    }
    return picture;
}

// A 24-bit theme picture of 704 x 1036, as oriental.bmp is.
void BM_LoadTheme704x1036(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("theme.bmp"));
    Noise(704, 1036).convertToFormat(QImage::Format_RGB888).save(path, "BMP");
    Bitmap bitmap;
    for (auto _ : state) {
        bitmap.LoadFromFile(path);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LoadTheme704x1036)->Unit(benchmark::kMillisecond);

void BM_AssignRgb32_704x1036(benchmark::State& state)
{
    const QImage picture = Noise(704, 1036);
    Bitmap bitmap;
    for (auto _ : state) {
        bitmap.Assign(picture);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_AssignRgb32_704x1036)->Unit(benchmark::kMillisecond);

}  // namespace
