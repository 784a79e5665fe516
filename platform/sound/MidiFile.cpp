/*
 * Turns a Standard MIDI File into what a player needs: its bytes and its timing. ReadMidiFile hops
 * from chunk header to chunk header to find where the last track ends, then loads only that much.
 * TMidiTiming::Read walks the events of the tracks through the bounds-checked Reader and gathers
 * the last tick, the tempo changes, the channels with notes and the programs chosen. Milliseconds
 * and ChoosesOnly then answer from these values without touching the bytes again.
 */
#include "platform/sound/MidiFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>

namespace {

// A cursor over bytes it does not own, so the data must outlive it. The position never passes the
// end, because Byte and Skip call Need before they move; Need's subtraction relies on that.
class Reader {
public:
    Reader(std::span<const std::uint8_t> d) : data(d) {}

    bool AtEnd() const { return pos >= data.size(); }
    std::size_t Pos() const { return pos; }
    std::uint8_t Byte()
    {
        Need(1);
        return data[pos++];
    }
    std::uint32_t Big(int bytes)
    {
        std::uint32_t v = 0;
        for (int i = 0; i < bytes; ++i)
            v = (v << 8) | Byte();
        return v;
    }
    // Seven bits a byte, the high bit set on all but the last: 0x81 0x48 gives 1 * 128 + 72 = 200.
    // Four bytes at most, so the result stays within 28 bits.
    std::uint32_t VarLen()
    {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const std::uint8_t b = Byte();
            v = (v << 7) | (b & 0x7F);
            if ((b & 0x80) == 0) return v;
        }
        throw TMidiFormatError("a length in the MIDI data is too long");
    }
    void Skip(std::size_t n)
    {
        Need(n);
        pos += n;
    }
    void Need(std::size_t n) const
    {
        if (n > data.size() - pos) throw TMidiFormatError("the MIDI data is cut short");
    }

private:
    std::span<const std::uint8_t> data;
    std::size_t pos = 0;
};

}  // namespace

std::vector<std::uint8_t> ReadMidiFile(const std::string& fileName)
{
    std::error_code ec;
    const std::uint64_t size = std::filesystem::file_size(fileName, ec);
    std::ifstream in(fileName, std::ios::binary);
    if (ec || !in) throw TMidiFormatError("the file cannot be read");
    // Only the chunk headers are read while the end of the last track is sought.
    const auto chunkAt = [&](std::uint64_t at, std::uint8_t(&head)[14], std::streamsize n) {
        if (at + static_cast<std::uint64_t>(n) > size) throw TMidiFormatError("the MIDI data is cut short");
        in.seekg(static_cast<std::streamoff>(at));
        in.read(reinterpret_cast<char*>(head), n);
        if (in.gcount() != n) throw TMidiFormatError("the file cannot be read");
    };
    const auto big = [](const std::uint8_t* b, int n) {
        std::uint64_t v = 0;
        for (int i = 0; i < n; ++i)
            v = v << 8 | b[i];
        return v;
    };
    std::uint8_t head[14];
    if (size < 14) throw TMidiFormatError("not a MIDI file");
    chunkAt(0, head, 14);
    const std::uint64_t trackCount = big(head + 10, 2);
    std::uint64_t end = std::max<std::uint64_t>(8 + big(head + 4, 4), 14);
    // `end` is where the next chunk starts: after a 14-byte header, a track of 20 bytes moves it
    // to 14 + 8 + 20 = 42. It grows by at least 8 each turn, so the loop ends even when tracks are
    // missing.
    for (std::uint64_t tracks = 0; tracks < trackCount && end <= size;) {
        chunkAt(end, head, 8);
        if (big(head, 4) == 0x4D54726B /* MTrk */) ++tracks;  // other chunks are skipped
        end += 8 + big(head + 4, 4);
        if (end <= size && end > kMaxMidiFileBytes) throw TMidiFormatError("its tracks take more than 64 MiB");
    }
    if (end > size) throw TMidiFormatError("the MIDI data is cut short");
    std::vector<std::uint8_t> bytes(end);
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(end));
    if (static_cast<std::uint64_t>(in.gcount()) != end) throw TMidiFormatError("the file cannot be read");
    return bytes;
}

TMidiTiming TMidiTiming::Read(std::span<const std::uint8_t> data)
{
    Reader r(data);
    if (data.size() < 14 || r.Big(4) != 0x4D546864 /* MThd */) throw TMidiFormatError("not a MIDI file");
    const std::uint32_t headerLength = r.Big(4);
    if (headerLength < 6) throw TMidiFormatError("the MIDI header is too short");
    r.Big(2);  // format: every track is read the same way
    const std::uint32_t trackCount = r.Big(2);
    const std::uint32_t division = r.Big(2);
    r.Skip(headerLength - 6);

    TMidiTiming timing;
    if (division & 0x8000) {
        // The high byte is a negative frame rate, the low byte the ticks a frame: 0xE728 is -25
        // and 40, so 25 * 40 = 1000 ticks a second. Only a low byte of zero can fail the test
        // below, since the high byte's top bit is set here.
        const int framesPerSecond = -static_cast<std::int8_t>(division >> 8);
        timing.smpteTicksPerSecond = framesPerSecond * static_cast<std::int64_t>(division & 0xFF);
        if (timing.smpteTicksPerSecond <= 0) throw TMidiFormatError("the MIDI time division is invalid");
    } else {
        if (division == 0) throw TMidiFormatError("the MIDI time division is invalid");
        timing.ticksPerQuarter = static_cast<std::int32_t>(division);
    }
    if (trackCount == 0) throw TMidiFormatError("the MIDI file has no track");

    for (std::uint32_t t = 0; t < trackCount; ++t) {
        const std::uint32_t id = r.Big(4);
        const std::uint32_t length = r.Big(4);
        r.Need(length);
        const std::size_t end = r.Pos() + length;
        if (id != 0x4D54726B /* MTrk */) {  // unknown chunks are skipped
            r.Skip(length);
            // Undoes the loop's increment, as only MTrk chunks count towards trackCount. At t = 0
            // the unsigned value wraps and the increment brings it back to 0.
            --t;
            continue;
        }
        std::int64_t tick = 0;
        std::uint8_t status = 0;
        while (r.Pos() < end) {
            tick += r.VarLen();
            std::uint8_t b = r.Byte();
            if (b == 0xFF) {
                const std::uint8_t kind = r.Byte();
                const std::uint32_t size = r.VarLen();
                if (kind == 0x2F) {
                    r.Skip(size);
                    break;
                }
                if (kind == 0x51 && size == 3) {
                    timing.tempos.push_back({tick, static_cast<std::int64_t>(r.Big(3))});
                } else {
                    r.Skip(size);
                }
                continue;
            }
            if (b == 0xF0 || b == 0xF7) {
                timing.otherChoices = true;  // may set up drums or banks of its own
                r.Skip(r.VarLen());
                continue;
            }
            std::uint8_t first;
            if (b & 0x80) {
                status = b;
                first = r.Byte();
            } else {
                // Running status: this byte was the first data byte of an event like the last one.
                if (status == 0) throw TMidiFormatError("a MIDI event has no status");
                first = b;
            }
            const std::uint8_t kind = status & 0xF0;
            const int channel = status & 0x0F;
            // Program change and channel pressure carry one data byte; reading a second would put
            // the events after it out of step.
            const std::uint8_t second = (kind == 0xC0 || kind == 0xD0) ? 0 : r.Byte();
            if (kind == 0x90) {
                timing.noteChannels |= static_cast<std::uint16_t>(1u << channel);
                if (channel == 9) timing.otherChoices = true;
            }
            if (kind == 0xB0 && (first == 0 || first == 32) && second != 0) timing.otherChoices = true;
            if (kind == 0xC0) timing.programs.set(first & 0x7F);
        }
        // The Reader guards only the end of the whole data, so an event may have read into the
        // next chunk. This must be caught before `end - r.Pos()`, which would wrap.
        if (r.Pos() > end) throw TMidiFormatError("a MIDI track runs past its end");
        r.Skip(end - r.Pos());
        timing.totalTicks = std::max(timing.totalTicks, tick);
    }
    // Tracks are read one after another, so their changes can arrive out of order, while
    // Milliseconds stops at the first one too late. The sort is stable, so of two changes at one
    // tick the one read later wins.
    std::stable_sort(timing.tempos.begin(), timing.tempos.end(),
                     [](const TempoChange& a, const TempoChange& b) { return a.Tick < b.Tick; });
    return timing;
}

bool TMidiTiming::ChoosesOnly(const std::bitset<128>& kept) const
{
    return !otherChoices && kept[0] && (programs & ~kept).none();
}

std::int64_t TMidiTiming::Milliseconds(std::int64_t tick) const
{
    // Ticks times tempo overflow 64 bits long before a file ends (28-bit delta times, a tempo of
    // 16.7 s a beat); 128 bits hold the exact sum for any file.
    __extension__ typedef __int128 Wide;
    const auto clamped = [](Wide ms) {
        return static_cast<std::int64_t>(std::min<Wide>(ms, std::numeric_limits<std::int64_t>::max()));
    };
    if (tick <= 0) return 0;
    // With a time-code division a tick has a fixed length, so the tempo map plays no part.
    if (smpteTicksPerSecond > 0) return clamped(Wide{tick} * 1000 / smpteTicksPerSecond);
    // Microseconds times ticks a beat, summed segment by segment between tempo changes.
    Wide scaledMicros = 0;
    std::int64_t at = 0;
    std::int64_t tempo = 500000;
    for (const TempoChange& change : tempos) {
        if (change.Tick >= tick) break;
        scaledMicros += Wide{change.Tick - at} * tempo;
        at = change.Tick;
        tempo = change.MicrosPerQuarter;
    }
    scaledMicros += Wide{tick - at} * tempo;
    // The only division comes last, so no rounding adds up. At 480 ticks a beat, tick 960 with a
    // change to 250000 at tick 480 gives 480 * 500000 + 480 * 250000 = 360000000, and over 480000
    // that is 750 ms.
    return clamped(scaledMicros / (Wide{ticksPerQuarter} * 1000));
}
