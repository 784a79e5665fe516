/*
 * Makes FluidSynth load only some programs of a SoundFont by showing it a shorter file than the
 * one on disk. MakeSoundFontSubset rebuilds the preset table with just the kept bank 0 presets and
 * their instruments; what lies before the table is still read from the file. NewSubsetLoader
 * stores the kept programs and installs the file callbacks, so it must run before a name from
 * SubsetName is opened. For such a name Open attaches a view, which Read, Seek and Tell present as
 * one continuous file. The kept programs and finished views are shared by the whole process under
 * RegistryLock.
 */
#include "platform/sound/SoundFontSubset.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t U16(const std::uint8_t* p) { return p[0] | p[1] << 8; }
std::uint32_t U32(const std::uint8_t* p) { return U16(p) | U16(p + 2) << 16; }
void Put16(std::uint8_t* p, std::uint32_t v)
{
    p[0] = v & 0xFF;
    p[1] = (v >> 8) & 0xFF;
}
void Append32(Bytes& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back((v >> (8 * i)) & 0xFF);
}
void AppendTag(Bytes& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }
void AppendRecord(Bytes& out, const std::uint8_t* record, std::size_t size)
{
    out.insert(out.end(), record, record + size);
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

bool ReadAt(std::FILE* f, std::uint64_t at, void* buffer, std::size_t size)
{
    return ::fseeko(f, static_cast<off_t>(at), SEEK_SET) == 0 && std::fread(buffer, 1, size, f) == size;
}

// The preset table's nine sub-chunks, as records of their fixed sizes.
struct Table {
    const std::uint8_t* Data = nullptr;
    std::size_t Count = 0;  // records, the closing one included
    std::size_t RecordSize = 0;
    const std::uint8_t* At(std::size_t i) const { return Data + i * RecordSize; }
};

// One level of the table: headers (presets or instruments) with their zones, each zone with its
// generators and modulators.
struct Level {
    Table Headers, Bags, Mods, Gens;
    std::size_t BagField;  // offset of the first-zone index in a header
    // The zones of header h run from Bag(h) up to Bag(h + 1); the closing record gives the last
    // real header its end.
    std::uint32_t Bag(std::size_t header) const { return U16(Headers.At(header) + BagField); }
    // Lets the copying loops index without checks of their own: indices never fall, and the
    // closing ones lie inside the next table, so those before them do too. The zone test is strict
    // because the record at the closing index is read as well. Each table needs at least one
    // record, or Count - 1 wraps; the caller sees to that.
    bool Valid() const
    {
        for (std::size_t h = 0; h + 1 < Headers.Count; ++h)
            if (Bag(h) > Bag(h + 1)) return false;
        for (std::size_t b = 0; b + 1 < Bags.Count; ++b)
            if (U16(Bags.At(b)) > U16(Bags.At(b + 1)) || U16(Bags.At(b) + 2) > U16(Bags.At(b + 1) + 2)) return false;
        return Bag(Headers.Count - 1) < Bags.Count && U16(Bags.At(Bags.Count - 1)) < Gens.Count &&
               U16(Bags.At(Bags.Count - 1) + 2) < Mods.Count;
    }
};

// Copies the headers `kept` (in their order) with their zones; a generator `linkOperator` has its
// amount renumbered through `link` (the instrument a preset zone plays).
struct LevelBytes {
    Bytes Headers, Bags, Mods, Gens;
};
// Indices are rebuilt from the output's size just before each append: if the headers copied so far
// brought 3 zones, the next header's first zone is 3. `kept` must name each header once; then no
// table outgrows its source and every index still fits 16 bits.
LevelBytes CopyLevel(const Level& from, const std::vector<std::size_t>& kept, int linkOperator,
                     const std::vector<int>& link)
{
    LevelBytes out;
    auto& [headers, bags, mods, gens] = out;
    for (std::size_t h : kept) {
        const std::size_t at = headers.size();
        AppendRecord(headers, from.Headers.At(h), from.Headers.RecordSize);
        Put16(&headers[at + from.BagField], static_cast<std::uint32_t>(bags.size() / 4));
        for (std::uint32_t b = from.Bag(h); b < from.Bag(h + 1); ++b) {
            Bytes bag(4);
            Put16(&bag[0], static_cast<std::uint32_t>(gens.size() / 4));
            Put16(&bag[2], static_cast<std::uint32_t>(mods.size() / 10));
            AppendRecord(bags, bag.data(), 4);
            for (std::uint32_t m = U16(from.Bags.At(b) + 2); m < U16(from.Bags.At(b + 1) + 2); ++m)
                AppendRecord(mods, from.Mods.At(m), 10);
            for (std::uint32_t g = U16(from.Bags.At(b)); g < U16(from.Bags.At(b + 1)); ++g) {
                // An offset, not a pointer, since appending may move the buffer.
                const std::size_t gat = gens.size();
                AppendRecord(gens, from.Gens.At(g), 4);
                // `link` must hold a new number for each instrument met here; the caller has
                // marked every one that a kept preset uses.
                if (static_cast<int>(U16(from.Gens.At(g))) == linkOperator)
                    Put16(&gens[gat + 2], static_cast<std::uint32_t>(link[U16(from.Gens.At(g) + 2)]));
            }
        }
    }
    // The closing records, pointing past the last zone.
    const std::size_t at = headers.size();
    AppendRecord(headers, from.Headers.At(from.Headers.Count - 1), from.Headers.RecordSize);
    Put16(&headers[at + from.BagField], static_cast<std::uint32_t>(bags.size() / 4));
    Bytes bag(4);
    Put16(&bag[0], static_cast<std::uint32_t>(gens.size() / 4));
    Put16(&bag[2], static_cast<std::uint32_t>(mods.size() / 10));
    AppendRecord(bags, bag.data(), 4);
    AppendRecord(mods, from.Mods.At(from.Mods.Count - 1), 10);
    AppendRecord(gens, from.Gens.At(from.Gens.Count - 1), 4);
    return out;
}

constexpr int kInstrumentOperator = 41;
constexpr std::uint64_t kMostPresetBytes = 16u << 20;

}  // namespace

// Returns a default view when the file cannot be read, its structure does not hold together or it
// has none of the programs; Open asks Empty() whether to use the result.
TSoundFontSubset MakeSoundFontSubset(const std::string& path, const TProgramSet& keep)
{
    File file(std::fopen(path.c_str(), "rb"));
    if (!file || ::fseeko(file.get(), 0, SEEK_END) != 0) return {};
    const off_t end = ::ftello(file.get());
    if (end < 12) return {};
    const auto size = static_cast<std::uint64_t>(end);
    std::uint8_t riff[12];
    if (!ReadAt(file.get(), 0, riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "sfbk", 4) != 0)
        return {};

    // The preset table is the list named pdta among the file's chunks.
    std::uint64_t at = 12, listAt = 0, listSize = 0;
    while (at + 12 <= size) {
        std::uint8_t head[12];
        if (!ReadAt(file.get(), at, head, 12)) return {};
        const std::uint32_t length = U32(head + 4);
        if (std::memcmp(head, "LIST", 4) == 0 && std::memcmp(head + 8, "pdta", 4) == 0) {
            listAt = at;
            listSize = length;
            break;
        }
        // RIFF chunks are padded to an even length: one of 7 bytes moves on by 8 + 7 + 1 = 16. The
        // 64-bit sum cannot wrap on a huge claimed length.
        at += 8 + std::uint64_t{length} + (length & 1);
    }
    // listAt is 0 only when no table was found, as the search starts at 12. The list's size counts
    // its pdta tag, hence the minimum of 4 and the 4 taken off below.
    if (listAt == 0 || listSize < 4 || listSize > kMostPresetBytes || listAt + 8 + listSize > size) return {};
    Bytes list(listSize - 4);
    if (!ReadAt(file.get(), listAt + 12, list.data(), list.size())) return {};

    static constexpr struct {
        const char* Id;
        std::size_t RecordSize;
    } kParts[] = {{"phdr", 38}, {"pbag", 4},  {"pmod", 10}, {"pgen", 4}, {"inst", 22},
                  {"ibag", 4},  {"imod", 10}, {"igen", 4},  {"shdr", 46}};
    std::map<std::string, Table> parts;
    for (std::size_t pos = 0; pos + 8 <= list.size();) {
        const std::string id(reinterpret_cast<const char*>(&list[pos]), 4);
        const std::uint32_t length = U32(&list[pos + 4]);
        if (pos + 8 + length > list.size()) return {};
        parts[id] = {&list[pos + 8], 0, 0};
        for (const auto& part : kParts)
            if (id == part.Id) {
                if (length % part.RecordSize != 0 || length == 0) return {};
                parts[id] = {&list[pos + 8], length / part.RecordSize, part.RecordSize};
            }
        pos += 8 + length + (length & 1);
    }
    // Looking up an absent part creates it with Count 0, so this catches missing ones.
    for (const auto& part : kParts)
        if (parts[part.Id].Count == 0) return {};

    // The last number is where the first-zone index sits: after a 20-byte name, and in a preset
    // header also after program and bank.
    const Level presets{parts["phdr"], parts["pbag"], parts["pmod"], parts["pgen"], 24};
    const Level instruments{parts["inst"], parts["ibag"], parts["imod"], parts["igen"], 20};
    if (!presets.Valid() || !instruments.Valid()) return {};

    std::vector<std::size_t> keptPresets;
    // -1 means not used, 0 used by a kept preset; the numbering pass below turns the zeros into
    // new numbers. The closing record gets no entry.
    std::vector<int> link(instruments.Headers.Count - 1, -1);
    for (std::size_t p = 0; p + 1 < presets.Headers.Count; ++p) {
        const std::uint32_t program = U16(presets.Headers.At(p) + 20);
        const std::uint32_t bank = U16(presets.Headers.At(p) + 22);
        if (bank != 0 || program >= keep.size() || !keep[program]) continue;
        keptPresets.push_back(p);
        for (std::uint32_t g = U16(presets.Bags.At(presets.Bag(p))); g < U16(presets.Bags.At(presets.Bag(p + 1)));
             ++g) {
            if (static_cast<int>(U16(presets.Gens.At(g))) != kInstrumentOperator) continue;
            const std::uint32_t instrument = U16(presets.Gens.At(g) + 2);
            if (instrument >= link.size()) return {};
            link[instrument] = 0;
        }
    }
    if (keptPresets.empty()) return {};
    std::vector<std::size_t> keptInstruments;
    // Numbers the used instruments in file order: if only 2 and 5 are used, link[2] becomes 0 and
    // link[5] becomes 1.
    for (std::size_t i = 0; i < link.size(); ++i)
        if (link[i] == 0) {
            link[i] = static_cast<int>(keptInstruments.size());
            keptInstruments.push_back(i);
        }

    const LevelBytes p = CopyLevel(presets, keptPresets, kInstrumentOperator, link);
    // -1 matches no generator, so the instruments' generators are copied unchanged. Their sample
    // numbers stay right because the sample headers are copied whole.
    const LevelBytes i = CopyLevel(instruments, keptInstruments, -1, link);
    const Table& samples = parts["shdr"];
    const Bytes shdr(samples.Data, samples.Data + samples.Count * samples.RecordSize);

    TSoundFontSubset view;
    view.KeptEnd = listAt;
    AppendTag(view.Presets, "LIST");
    Append32(view.Presets, 0);
    AppendTag(view.Presets, "pdta");
    const Bytes* written[] = {&p.Headers, &p.Bags, &p.Mods, &p.Gens, &i.Headers, &i.Bags, &i.Mods, &i.Gens, &shdr};
    // `written` must stay in the order of kParts, which supplies the names. The record sizes are
    // all even, so no part needs a padding byte.
    for (std::size_t n = 0; n < 9; ++n) {
        const Bytes& part = *written[n];
        AppendTag(view.Presets, kParts[n].Id);
        Append32(view.Presets, static_cast<std::uint32_t>(part.size()));
        view.Presets.insert(view.Presets.end(), part.begin(), part.end());
    }
    const auto listLength = static_cast<std::uint32_t>(view.Presets.size() - 8);
    for (int n = 0; n < 4; ++n)
        view.Presets[4 + n] = (listLength >> (8 * n)) & 0xFF;
    AppendTag(view.Head, "RIFF");
    // A RIFF length leaves out the tag and the length field itself, 8 bytes. Head replaces the
    // file's first 12 bytes one for one, so everything up to KeptEnd keeps its place.
    Append32(view.Head, static_cast<std::uint32_t>(view.KeptEnd + view.Presets.size() - 8));
    AppendTag(view.Head, "sfbk");
    return view;
}

namespace {

constexpr char kSubsetMark[] = "\x01subset:";

// What FluidSynth holds as an open file. Pos counts only with a View; without one the position is
// Plain's own. The shared View stays alive for this handle even when Views() is cleared.
struct Handle {
    File Plain;
    std::shared_ptr<const TSoundFontSubset> View;
    std::uint64_t Pos = 0;
};

std::mutex& RegistryLock()
{
    static std::mutex lock;
    return lock;
}
TProgramSet& KeptPrograms()
{
    static TProgramSet keep;
    return keep;
}
// Views already made, by file: FluidSynth opens the file again whenever it loads samples.
std::map<std::string, std::shared_ptr<const TSoundFontSubset>>& Views()
{
    static std::map<std::string, std::shared_ptr<const TSoundFontSubset>> views;
    return views;
}

void* Open(const char* name)
{
    auto handle = std::make_unique<Handle>();
    std::string path = name;
    const bool subset = path.rfind(kSubsetMark, 0) == 0;
    if (subset) path.erase(0, sizeof kSubsetMark - 1);
    handle->Plain.reset(std::fopen(path.c_str(), "rb"));
    if (!handle->Plain) return nullptr;
    if (subset) {
        // Held while the view is made, so a second thread opening the same file waits and shares
        // it.
        std::lock_guard guard(RegistryLock());
        auto& view = Views()[path];
        // An empty view is stored too, so a file that yields none is not parsed again; its handles
        // read the plain file.
        if (!view) view = std::make_shared<const TSoundFontSubset>(MakeSoundFontSubset(path, KeptPrograms()));
        if (!view->Empty()) handle->View = view;
    }
    return handle.release();
}

// Delivers exactly `count` bytes or fails. With a view the loop joins the pieces: with KeptEnd at
// 1000, reading 20 bytes at 990 takes 10 from the file and 10 from the start of Presets.
int Read(void* buffer, fluid_long_long_t count, void* opened)
{
    auto& h = *static_cast<Handle*>(opened);
    if (count < 0) return FLUID_FAILED;
    auto* out = static_cast<std::uint8_t*>(buffer);
    auto left = static_cast<std::uint64_t>(count);
    if (!h.View) return std::fread(out, 1, left, h.Plain.get()) == left ? FLUID_OK : FLUID_FAILED;
    const TSoundFontSubset& v = *h.View;
    if (h.Pos + left > v.Size()) return FLUID_FAILED;
    while (left > 0) {
        std::uint64_t n;
        if (h.Pos < v.Head.size()) {
            n = std::min<std::uint64_t>(left, v.Head.size() - h.Pos);
            std::memcpy(out, v.Head.data() + h.Pos, n);
        } else if (h.Pos < v.KeptEnd) {
            // The view's bytes here are the file's at the same place.
            n = std::min<std::uint64_t>(left, v.KeptEnd - h.Pos);
            if (!ReadAt(h.Plain.get(), h.Pos, out, n)) return FLUID_FAILED;
        } else {
            n = left;
            std::memcpy(out, v.Presets.data() + (h.Pos - v.KeptEnd), n);
        }
        out += n;
        left -= n;
        h.Pos += n;
    }
    return FLUID_OK;
}

int Seek(void* opened, fluid_long_long_t offset, int origin)
{
    auto& h = *static_cast<Handle*>(opened);
    if (!h.View) return ::fseeko(h.Plain.get(), static_cast<off_t>(offset), origin) == 0 ? FLUID_OK : FLUID_FAILED;
    const auto size = static_cast<fluid_long_long_t>(h.View->Size());
    const fluid_long_long_t base = origin == SEEK_SET   ? 0
                                   : origin == SEEK_CUR ? static_cast<fluid_long_long_t>(h.Pos)
                                                        : size;
    if (origin != SEEK_SET && origin != SEEK_CUR && origin != SEEK_END) return FLUID_FAILED;
    const fluid_long_long_t to = base + offset;
    // The end itself is a valid position; a refused seek leaves Pos alone.
    if (to < 0 || to > size) return FLUID_FAILED;
    h.Pos = static_cast<std::uint64_t>(to);
    return FLUID_OK;
}

fluid_long_long_t Tell(void* opened)
{
    auto& h = *static_cast<Handle*>(opened);
    if (!h.View) return ::ftello(h.Plain.get());
    return static_cast<fluid_long_long_t>(h.Pos);
}

// Takes back the handle that Open released to FluidSynth; the file closes with it through
// FileCloser.
int Close(void* opened)
{
    delete static_cast<Handle*>(opened);
    return FLUID_OK;
}

}  // namespace

std::string SubsetName(const std::string& soundFont) { return kSubsetMark + soundFont; }

fluid_sfloader_t* NewSubsetLoader(fluid_settings_t* settings, const TProgramSet& keep)
{
    {
        std::lock_guard guard(RegistryLock());
        // Views are stored by path alone, so those made for another set of programs must go. The
        // set is one for the process: the latest call decides for every view made afterwards.
        if (KeptPrograms() != keep) Views().clear();
        KeptPrograms() = keep;
    }
    fluid_sfloader_t* loader = new_fluid_defsfloader(settings);
    // Only the file access is replaced; FluidSynth's default loader still does the parsing.
    if (loader) fluid_sfloader_set_callbacks(loader, Open, Read, Seek, Tell, Close);
    return loader;
}
