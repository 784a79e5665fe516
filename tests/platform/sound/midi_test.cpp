// Times of a MIDI file: the tempo map, time-code divisions, several tracks, damaged data.
#include <gtest/gtest.h>

#include <bitset>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/sound/MidiFile.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Track(const Bytes& events)
{
    Bytes t = {'M', 'T', 'r', 'k', 0, 0, 0, static_cast<std::uint8_t>(events.size())};
    t.insert(t.end(), events.begin(), events.end());
    return t;
}

Bytes File(std::uint16_t division, const std::vector<Bytes>& tracks)
{
    Bytes f = {'M',
               'T',
               'h',
               'd',
               0,
               0,
               0,
               6,
               0,
               1,
               0,
               static_cast<std::uint8_t>(tracks.size()),
               static_cast<std::uint8_t>(division >> 8),
               static_cast<std::uint8_t>(division)};
    for (const Bytes& t : tracks)
        f.insert(f.end(), t.begin(), t.end());
    return f;
}

const Bytes kEnd = {0xFF, 0x2F, 0x00};

TEST(MidiTiming, TempoChangesAreSummedSegmentBySegment)
{
    // 96 ticks a beat; 120 bpm for one beat, then 60 bpm; the notes end at beat 3 on a second track.
    const Bytes tempo = Track({0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,  // 500 ms a beat
                               0x60, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40,  // 1000 ms a beat from tick 96
                               0x00, 0xFF, 0x2F, 0x00});
    const Bytes notes = Track({0x00, 0x90, 60, 90, 0x81, 0x40, 0x80, 60, 0, 0x60, 0xFF, 0x2F, 0x00});
    const TMidiTiming t = TMidiTiming::Read(File(96, {tempo, notes}));
    EXPECT_EQ(t.TotalTicks(), 288);
    EXPECT_EQ(t.Milliseconds(0), 0);
    EXPECT_EQ(t.Milliseconds(48), 250);
    EXPECT_EQ(t.Milliseconds(96), 500);
    EXPECT_EQ(t.Milliseconds(192), 1500);
    EXPECT_EQ(t.Milliseconds(288), 2500);
}

TEST(MidiTiming, WithoutATempoABeatIsHalfASecond)
{
    const TMidiTiming t = TMidiTiming::Read(File(480, {Track({0x83, 0x60, 0xFF, 0x2F, 0x00})}));
    EXPECT_EQ(t.TotalTicks(), 480);
    EXPECT_EQ(t.Milliseconds(480), 500);
}

TEST(MidiTiming, TimeCodeDivisionCountsFramesAndTicks)
{
    // 25 frames a second, 40 ticks a frame: 1000 ticks a second.
    const std::uint16_t division = static_cast<std::uint16_t>((0x100 - 25) << 8 | 40);
    const TMidiTiming t = TMidiTiming::Read(File(division, {Track({0x87, 0x68, 0xFF, 0x2F, 0x00})}));
    EXPECT_EQ(t.TotalTicks(), 1000);
    EXPECT_EQ(t.Milliseconds(1000), 1000);
}

TEST(MidiTiming, RunningStatusSysExAndOneByteEventsAreStepped)
{
    const Bytes events = {0x00, 0xC0, 5,                           // program: one data byte
                          0x00, 0xF0, 0x03, 0x7E, 0x7F, 0xF7,      // system exclusive
                          0x00, 0x90, 60,   90,   0x10, 64,   90,  // running status
                          0x10, 0xD0, 40,                          // channel pressure: one data byte
                          0x10, 0xFF, 0x2F, 0x00};
    EXPECT_EQ(TMidiTiming::Read(File(480, {Track(events)})).TotalTicks(), 0x30);
}

TEST(MidiTiming, TheChannelsWithNotesAreThoseWithANoteOnInAnyTrack)
{
    const Bytes first = Track({0x00, 0xC3, 5,                        // a program alone
                               0x00, 0xB5, 7,    100,                // a controller alone
                               0x00, 0x87, 60,   0,                  // a note-off alone
                               0x00, 0x90, 60,   90,  0x10, 64, 90,  // running status
                               0x00, 0x99, 36,   100,                // the drums
                               0x10, 0xFF, 0x2F, 0x00});
    const Bytes second = Track({0x00, 0x9F, 72, 1, 0x10, 0xFF, 0x2F, 0x00});
    EXPECT_EQ(TMidiTiming::Read(File(480, {first, second})).NoteChannels(), (1u << 0) | (1u << 9) | (1u << 15));
    EXPECT_EQ(TMidiTiming::Read(File(480, {Track({0x00, 0xFF, 0x2F, 0x00})})).NoteChannels(), 0u);
}

// The instruments a piece can sound with decide whether the SoundFont's subset serves it.
TEST(MidiTiming, APieceChoosesOnlyTheKeptProgramsWhenNothingElseCanChooseAnInstrument)
{
    std::bitset<128> kept;
    kept.set(0).set(48).set(107);
    struct Case {
        const char* What;
        Bytes Events;
        bool Only;
    } cases[] = {
        {"kept programs, running status", {0x00, 0xC0, 48, 0x00, 0xC1, 107, 0x00, 0x90, 60, 90, 0x10, 64, 90}, true},
        {"no program change at all", {0x00, 0x93, 60, 90}, true},
        {"bank select 0 and volume", {0x00, 0xB0, 0, 0, 0x00, 0xB0, 32, 0, 0x00, 0xB0, 7, 100}, true},
        {"a program not kept", {0x00, 0xC0, 48, 0x00, 0xC5, 24}, false},
        {"a bank other than 0", {0x00, 0xB2, 0, 1, 0x00, 0xC2, 48}, false},
        {"a bank LSB other than 0", {0x00, 0xB2, 32, 8}, false},
        {"a note on the drum channel", {0x00, 0x99, 36, 100}, false},
        {"a system exclusive message", {0x00, 0xF0, 0x03, 0x7E, 0x7F, 0xF7}, false},
    };
    for (const Case& c : cases) {
        Bytes events = c.Events;
        events.insert(events.end(), {0x10, 0xFF, 0x2F, 0x00});
        EXPECT_EQ(TMidiTiming::Read(File(480, {Track(events)})).ChoosesOnly(kept), c.Only) << c.What;
    }
    // Without program 0 a channel that never changes its program is not served.
    EXPECT_FALSE(TMidiTiming::Read(File(480, {Track({0x00, 0xC0, 48, 0x00, 0xFF, 0x2F, 0x00})}))
                     .ChoosesOnly(std::bitset<128>().set(48)));
}

TEST(MidiTiming, DamagedFilesAreRefused)
{
    Bytes cut = File(480, {Track({0x00, 0x90, 60, 90, 0x60, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00})});
    cut.resize(cut.size() - 5);
    const Bytes cases[] = {
        {'R', 'I', 'F', 'F', 0, 0, 0, 6, 0, 1, 0, 1, 1, 0xE0},      File(0, {Track(kEnd)}), File(480, {}), cut,
        File(480, {Track({0x00, 60, 90, 0x00, 0xFF, 0x2F, 0x00})}),  // data before any status
    };
    for (const Bytes& c : cases)
        EXPECT_THROW(TMidiTiming::Read(c), TMidiFormatError);
}

TEST(MidiTiming, TimesBeyond32BitsAreExactAndBeyond64BitsClamped)
{
    // One tick a beat at 16.7 s a beat; every event 2^28 - 1 ticks after the last.
    const Bytes tempo = {0x00, 0xFF, 0x51, 0x03, 0xFF, 0xFF, 0xFF};
    const Bytes longest = {0xFF, 0xFF, 0xFF, 0x7F};
    const auto piece = [&](std::size_t notes) {
        Bytes events = tempo;
        events.insert(events.end(), longest.begin(), longest.end());
        events.insert(events.end(), {0x90, 60, 90});
        for (std::size_t i = 1; i < notes; ++i) {
            events.insert(events.end(), longest.begin(), longest.end());
            events.insert(events.end(), {60, 90});  // running status
        }
        events.insert(events.end(), {0x00, 0xFF, 0x2F, 0x00});
        const auto n = static_cast<std::uint32_t>(events.size());
        Bytes f = {'M',
                   'T',
                   'h',
                   'd',
                   0,
                   0,
                   0,
                   6,
                   0,
                   0,
                   0,
                   1,
                   0,
                   1,
                   'M',
                   'T',
                   'r',
                   'k',
                   static_cast<std::uint8_t>(n >> 24),
                   static_cast<std::uint8_t>(n >> 16),
                   static_cast<std::uint8_t>(n >> 8),
                   static_cast<std::uint8_t>(n)};
        f.insert(f.end(), events.begin(), events.end());
        return TMidiTiming::Read(f);
    };
    const std::int64_t tick = 0x0FFFFFFF;
    const TMidiTiming one = piece(1);
    EXPECT_EQ(one.Milliseconds(one.TotalTicks()), 4503599342157);  // beyond 32 bits
    // 2.5 million of them, a file of 15 MB: more milliseconds than 64 bits hold.
    const TMidiTiming many = piece(2500000);
    EXPECT_EQ(many.TotalTicks(), 2500000 * tick);
    EXPECT_EQ(many.Milliseconds(many.TotalTicks()), std::numeric_limits<std::int64_t>::max());
    // 2^39 ticks of 16,777,215 us: exact where a double would round.
    EXPECT_EQ(many.Milliseconds(std::int64_t{1} << 39), 9223371487098961);
}

}  // namespace
