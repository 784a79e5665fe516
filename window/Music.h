// The music and sound effects of the main window: the Music menu, the endless loop of the piece,
// the music and sound options, and the select, refuse and pair sounds. The main window owns one
// and calls it from its handlers; the clips are those of the edition linked (SoundEffects.h).
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/sound/MediaPlayer.h"
#include "platform/sound/SoundEffects.h"

class QAction;
class QWidget;

// A piece of the Music menu: its item, its file beside the program, its status text.
struct TMusicPiece {
    const char* Item;
    const char* FileName;
    const char* StatusText;
};

inline constexpr int MusicPieceCount = 4;
inline constexpr TMusicPiece MusicPieces[MusicPieceCount] = {
    {"FerralMus", "ferral.mid", "Music FERRAL selected."},
    {"GokurakuMus", "gokuraku.mid", "Music GOKURAKU selected."},
    {"VelmarMus", "velmar.mid", "Music VELMAR selected."},
    {"GisorsMus", "gisors.mid", "Music GISORS selected."},
};

// The end test of the loop: the three values read in the order start, length, position. Never
// true for a piece of length 0, which is not looped.
bool PieceAtEnd(const TMediaPlayer& media);

// The menu items whose check marks the music and sound handlers move and read.
struct TMusicItems {
    QAction* Pieces[MusicPieceCount] = {};  // FerralMus, GokurakuMus, VelmarMus, GisorsMus
    QAction* Playmusic1 = nullptr;
    QAction* StartMusic = nullptr;
    QAction* Playsounds1 = nullptr;  // none in the music-only edition
};

class TMusic {
public:
    using MessageSink = std::function<void(std::string_view)>;
    using TileRedraw = std::function<void(std::uint8_t)>;
    using ErrorSink = std::function<void(const std::exception&)>;

    // showMessage writes the message panel; redrawTile repaints a tile (SonOK); effects are the
    // linked edition's unless the caller has made them already.
    TMusic(const TMusicItems& items, MessageSink showMessage, TileRedraw redrawTile,
           std::unique_ptr<TSoundEffects> effects = MakeSoundEffects());
    TMusic(const TMusic&) = delete;
    TMusic& operator=(const TMusic&) = delete;

    TMediaPlayer Media;
    const std::unique_ptr<TSoundEffects> Audio;
    // Music on (settings key PlayMusic); sound effects on (settings key PlaySounds).
    bool PlayMusic = false;
    bool PlaySounds = false;
    // The folder of the program file; the pieces and clips lie there.
    std::string ProgramFolder;
    // Shows an error raised by the player's buttons (default: a warning box).
    ErrorSink ShowError;

    // ---- start-up and shut-down
    // Loading the form: "ferral.mid" from the folder current at launch (or, when it is not
    // there, from the program folder); with sound effects, the sound device and the three clips.
    // Throws EMediaError or ESoundError: the program cannot start.
    void FormLoad();
    // Init steps 15 and 16: the check marks from the stored options, then music availability.
    void ApplySettings(bool playMusic, bool playSounds);
    // Init step 28: plays the piece when "Run music automatically at startup" is checked.
    void StartUp();
    // The close: with music on, the notification handler is detached and the player closed.
    void ShutDown();

    // ---- handlers
    // The Music items' OnClick: SelectedMusic, then the status text (not written when it throws).
    void MusicItemClick(int piece);
    void FerralMusClick() { MusicItemClick(0); }
    void GokurakuMusClick() { MusicItemClick(1); }
    void VelmarMusClick() { MusicItemClick(2); }
    void GisorsMusClick() { MusicItemClick(3); }
    void SelectedMusic(const std::string& fileName);
    void MediaNotify(TMediaPlayer& sender);
    // The clock's step, at every tick: nothing more than a look at the flag while music is off.
    void LoopMusic()
    {
        if (PlayMusic && Media.IsOpen()) KeepLooping();
    }
    void Playmusic1Click();
    void StartMusicClick();
    void Playsounds1Click();

    // ---- the sounds of the rules
    void SonOK(std::uint8_t tile);
    void SonBip();
    // The pair sound, right after TilesLeft has dropped by two.
    void SonRemove();

    // Puts the player's Play and Pause buttons into `media` (57 x 25); they act on the player
    // directly and change neither PlayMusic nor any check mark.
    void AttachButtons(QWidget* media);

private:
    void PlayEffect(TSoundEffect effect);
    // The step of a playing player: a piece at its end starts again.
    void KeepLooping();

    TMusicItems items;
    MessageSink showMessage;
    TileRedraw redrawTile;
    QWidget* mediaWidget = nullptr;
};
