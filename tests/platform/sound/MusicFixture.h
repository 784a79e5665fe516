// The window's music and sound logic on tiny pieces in a program folder of the test's own: the
// fixture of the cases both editions run and of those only the full edition's clips can.
#pragma once

#include <QAction>
#include <QDir>

#include <memory>
#include <string>
#include <vector>

#include "platform/sound/SoundLib.h"
#include "tests/platform/sound/SoundFixture.h"
#include "window/Music.h"

namespace soundtest {

class MusicTest : public AudioFixture {
protected:
    // Whether this program is linked with the full edition's effects.
    static bool WithEffects() { return MakeSoundEffects()->Available(); }
    void SetUp() override
    {
        AudioFixture::SetUp();
        // ferral lasts 1 s, gokuraku 1.5 s, velmar 2 s, gisors 20 s.
        const int beats[MusicPieceCount] = {2, 3, 4, 40};
        for (int i = 0; i < MusicPieceCount; ++i)
            WriteFile(temp.File(MusicPieces[i].FileName), TinyMidi(beats[i]));
        if (WithEffects())
            for (const char* clip : TSoundLib::ClipFiles)
                std::filesystem::copy_file(std::string(VELMAR_RESOURCES) + "/" + clip, temp.File(clip));
        for (int i = 0; i < MusicPieceCount; ++i)
            items.Pieces[i] = Checkable(MusicPieces[i].Item);
        items.Pieces[0]->setChecked(true);
        items.Playmusic1 = Checkable("Playmusic1");
        items.StartMusic = Checkable("StartMusic");
        if (WithEffects()) items.Playsounds1 = Checkable("Playsounds1");
        QDir::setCurrent(QString::fromStdString(temp.path.string()));
        music = std::make_unique<TMusic>(
            items, [this](std::string_view text) { messages.emplace_back(text); },
            [this](std::uint8_t tile) { redrawn.push_back(tile); });
        music->ProgramFolder = temp.path.string();
    }
    void TearDown() override
    {
        music.reset();
        for (QAction* a : actions)
            delete a;
        QDir::setCurrent(QDir::tempPath());
    }
    QAction* Checkable(const char* name)
    {
        auto* a = new QAction(QString::fromLatin1(name));
        a->setCheckable(true);
        actions.push_back(a);
        return a;
    }
    // Form loading and the music part of start-up, as the window runs them.
    void Start(bool playMusic, bool playSounds = false)
    {
        music->FormLoad();
        music->ApplySettings(playMusic, playSounds);
        music->StartUp();
    }
    std::vector<bool> Marks() const
    {
        std::vector<bool> marks;
        for (QAction* a : items.Pieces)
            marks.push_back(a->isChecked());
        return marks;
    }
    bool AtEnd() const { return PieceAtEnd(music->Media); }

    TMusicItems items;
    std::vector<QAction*> actions;
    std::unique_ptr<TMusic> music;
    std::vector<std::string> messages;
    std::vector<std::uint8_t> redrawn;
};

}  // namespace soundtest
