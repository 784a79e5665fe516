// What the sound tests share: an event loop for the player's notifications, audio on SDL's disk
// driver into a file of each test's own, small MIDI files written on the spot.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace soundtest {

inline void EnsureApp()
{
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "tests_sound";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);  // the music tests build widgets
}

// Runs the event loop until `done` holds or `ms` have passed.
inline bool WaitFor(const std::function<bool()>& done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
    return true;
}

inline void Spin(int ms)
{
    WaitFor([] { return false; }, ms);
}

// A unique scratch folder, removed with the fixture.
class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmar-sound-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path = pattern;
    }
    ~TempFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string File(const std::string& name) const { return (path / name).string(); }
    std::filesystem::path path;
};

inline void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// One track at 120 beats a minute, 480 ticks a beat: a chord held for `beats`, so the piece lasts
// beats x 500 ms.
inline std::vector<std::uint8_t> TinyMidi(int beats = 2, std::uint8_t program = 0)
{
    const std::uint32_t ticks = 480u * static_cast<std::uint32_t>(beats);
    auto varLen = [](std::uint32_t n) {
        std::vector<std::uint8_t> out{static_cast<std::uint8_t>(n & 0x7F)};
        while (n >>= 7)
            out.insert(out.begin(), static_cast<std::uint8_t>(0x80 | (n & 0x7F)));
        return out;
    };
    std::vector<std::uint8_t> track = {0x00, 0xFF, 0x51,    0x03, 0x07, 0xA1, 0x20,  // tempo 500000
                                       0x00, 0xC0, program, 0x00, 0x90, 60,   100,
                                       0x00, 64,   100,     0x00, 67,   100};  // running status
    auto delta = varLen(ticks);
    track.insert(track.end(), delta.begin(), delta.end());
    track.insert(track.end(), {0x80, 60, 0, 0x00, 0x80, 64, 0, 0x00, 0x80, 67, 0, 0x00, 0xFF, 0x2F, 0x00});
    std::vector<std::uint8_t> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0, 'M', 'T', 'r', 'k'};
    const auto n = static_cast<std::uint32_t>(track.size());
    file.insert(file.end(), {static_cast<std::uint8_t>(n >> 24), static_cast<std::uint8_t>(n >> 16),
                             static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n)});
    file.insert(file.end(), track.begin(), track.end());
    return file;
}

// A valid piece of length 0: one track holding only its end.
inline std::vector<std::uint8_t> EmptyMidi()
{
    return {'M',  'T', 'h', 'd', 0,   0, 0, 6, 0, 0,    0,    1,    0x01,
            0xE0, 'M', 'T', 'r', 'k', 0, 0, 0, 4, 0x00, 0xFF, 0x2F, 0x00};
}

// 36 bytes lasting 4,503,599,342,157 ms: one tick a beat, 16.7 s a beat, the longest delta time.
inline std::vector<std::uint8_t> SlowMidi()
{
    return {'M', 'T', 'h', 'd', 0,    0,    0,    6,    0,    0,    0,    1,    0x00, 0x01, 'M',  'T',  'r',  'k',
            0,   0,   0,   14,  0x00, 0xFF, 0x51, 0x03, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0x2F, 0x00};
}
inline constexpr std::int64_t kSlowMidiMs = 4503599342157;

// SDL's audio threads in this process (SDL names them SDLAudioP<n> and SDLAudioC<n>).
inline int AudioThreads()
{
    int count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream in(task.path() / "comm");
        std::string name;
        std::getline(in, name);
        if (name.rfind("SDLAudio", 0) == 0) ++count;
    }
    return count;
}

// Audio goes to a file of this test's own through SDL's disk driver.
class AudioFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApp();
        diskFile = temp.File("audio.raw");
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", diskFile.c_str(), 1);
    }

    // Largest absolute sample written to the disk file so far.
    int Loudest() const
    {
        std::ifstream in(diskFile, std::ios::binary);
        int loudest = 0;
        std::int16_t s;
        while (in.read(reinterpret_cast<char*>(&s), sizeof s))
            loudest = std::max(loudest, std::abs(int(s)));
        return loudest;
    }

    TempFolder temp;
    std::string diskFile;
};

}  // namespace soundtest
