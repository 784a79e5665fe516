/*
 * Plays one piece of music in a loop and the short effects, and keeps both in step with the menu
 * marks. FormLoad opens the first piece, ApplySettings decides whether music may play, and StartUp
 * may start it; they are meant to run in that order. The loop has two drivers, the player's
 * notification and the clock's tick, and both restart a piece when PieceAtEnd holds. Media,
 * PlayMusic and PlaySounds are the state the handlers share.
 */
#include "window/Music.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QWidget>

#include "platform/FileExists.h"

bool PieceAtEnd(const TMediaPlayer& media)
{
    // The test is exact: with start 500 and length 90000 it holds at position 90500 and not at
    // 90499.
    const std::int64_t start = media.Start();
    const std::int64_t length = media.Length();
    const std::int64_t position = media.Position();
    // A piece of length 0 stands at its end at its start too: restarting it would never stop,
    // each restart bringing two notifications that restart it again.
    return length > 0 && start + length == position;
}

// The application object must exist already, since applicationDirPath depends on it. The
// notification handler captures this, so the object has to stay at one address; its copy
// operations are deleted.
TMusic::TMusic(const TMusicItems& musicItems, MessageSink message, TileRedraw redraw,
               std::unique_ptr<TSoundEffects> effects)
    : Audio(std::move(effects)),
      ProgramFolder(QCoreApplication::applicationDirPath().toStdString()),
      items(musicItems),
      showMessage(std::move(message)),
      redrawTile(std::move(redraw))
{
    // The window description binds the player's notification to MediaNotify.
    Media.OnNotify = [this](TMediaPlayer& sender) { MediaNotify(sender); };
    ShowError = [](const std::exception& e) {
        QMessageBox::warning(nullptr, QApplication::applicationName(), QString::fromLocal8Bit(e.what()));
    };
}

void TMusic::FormLoad()
{
    Media.FileName = MusicPieces[0].FileName;
    // Launched from another folder, the piece is taken from beside the program instead of failing.
    if (!QFileInfo::exists(QString::fromStdString(Media.FileName)))
        Media.FileName = (QDir(QString::fromStdString(ProgramFolder)).filePath(MusicPieces[0].FileName)).toStdString();
    // If the music fails to open, the exception leaves here and the sound effects are not opened.
    Media.Open();
    Audio->Open(ProgramFolder);
}

void TMusic::ApplySettings(bool playMusic, bool playSounds)
{
    PlayMusic = playMusic;
    PlaySounds = playSounds;
    // Items may be null, as an edition can lack one; the flags are set regardless.
    if (items.Playmusic1) items.Playmusic1->setChecked(PlayMusic);
    if (items.Playsounds1) items.Playsounds1->setChecked(PlaySounds);
    if (!Media.CanPlay()) {
        PlayMusic = false;  // the item keeps the stored mark
    } else if (PlayMusic) {
        // The buttons may be attached before or after this step: a widget already there is enabled
        // now, a later one takes Media.Enabled in AttachButtons.
        Media.Enabled = true;
        if (mediaWidget) mediaWidget->setEnabled(true);
        Media.SetNotify(true);
    }
}

void TMusic::StartUp()
{
    // The start-up mark alone decides here; PlayMusic is not asked.
    if (items.StartMusic && items.StartMusic->isChecked() && Media.IsOpen()) Media.Play();
}

void TMusic::ShutDown()
{
    if (!PlayMusic) return;
    // Detached before Close, so that a notification during closing cannot reach MediaNotify and
    // restart the piece.
    Media.OnNotify = nullptr;
    Media.Close();
}

void TMusic::MusicItemClick(int piece)
{
    // piece indexes MusicPieces directly and must be 0 to 3.
    SelectedMusic(MusicPieces[piece].FileName);
    if (showMessage) showMessage(MusicPieces[piece].StatusText);
}

void TMusic::SelectedMusic(const std::string& fileName)
{
    // The pieces are named without a folder, so the process's current folder is moved to the
    // program's first. This happens, and can throw, even with music off.
    if (!QDir::setCurrent(QString::fromStdString(ProgramFolder)))
        throw EMediaError("The program folder " + ProgramFolder + " cannot be made the current folder.");
    if (!FileExists(QString::fromStdString(fileName)) || !PlayMusic) return;
    // The open piece is closed before the name changes. An error from Open or Play leaves before
    // the marks move.
    Media.Close();
    Media.FileName = fileName;
    Media.Open();
    Media.Play();
    // A name outside the table matches no entry and clears all four marks.
    for (int i = 0; i < MusicPieceCount; ++i)
        if (items.Pieces[i]) items.Pieces[i]->setChecked(fileName == MusicPieces[i].FileName);
}

void TMusic::MediaNotify(TMediaPlayer&)
{
    // Other notifications arrive too, such as one for a stop midway; only one at the end of the
    // piece rewinds and plays.
    if (Media.IsOpen() && PieceAtEnd(Media)) {
        Media.Previous();
        Media.Play();
    }
    // Notification is requested anew each time, whether or not the piece was restarted.
    Media.SetNotify(true);
}

void TMusic::KeepLooping()
{
    // A player left closed by a failed open was reported once (LoopMusic does not come here): the
    // step does not raise at every tick.
    Media.SetNotify(true);
    Media.OnNotify = [this](TMediaPlayer& sender) { MediaNotify(sender); };
    // Polling the position as well keeps the loop going when no notification came for the end.
    if (PieceAtEnd(Media)) {
        Media.Previous();
        Media.Play();
    }
}

void TMusic::Playmusic1Click()
{
    if (!items.Playmusic1) return;
    items.Playmusic1->setChecked(!items.Playmusic1->isChecked());
    PlayMusic = items.Playmusic1->isChecked();
    // The flag and mark change even when no piece is open; only the player is left alone.
    if (!Media.IsOpen()) return;
    if (PlayMusic)
        Media.Play();
    else
        Media.Stop();
}

void TMusic::StartMusicClick()
{
    if (items.StartMusic) items.StartMusic->setChecked(!items.StartMusic->isChecked());
}

void TMusic::Playsounds1Click()
{
    if (!items.Playsounds1) return;
    items.Playsounds1->setChecked(!items.Playsounds1->isChecked());
    PlaySounds = items.Playsounds1->isChecked();
}

void TMusic::PlayEffect(TSoundEffect effect)
{
    // The one gate for all effects, so callers need not look at PlaySounds.
    if (PlaySounds) Audio->Play(effect);
}

void TMusic::SonOK(std::uint8_t tile)
{
    PlayEffect(sfSelect);
    // Tile 0 gives the sound without a repaint. The repaint does not depend on PlaySounds, so a
    // selection shows with sounds off as well.
    if (tile > 0 && redrawTile) redrawTile(tile);
}

void TMusic::SonBip() { PlayEffect(sfRefuse); }

void TMusic::SonRemove() { PlayEffect(sfRemove); }

namespace {

// The Play and Pause glyphs, drawn here so they look the same on every desktop and start-up does
// not search the icon themes for them.
QIcon MediaGlyph(bool play)
{
    // Transparent around the glyph, so the button's own face shows through.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1F, 0x1F, 0x1F));
    if (play) {
        const QPointF triangle[] = {{3.2, 1.25}, {3.2, 13.75}, {13.6, 7.5}};
        painter.drawPolygon(triangle, 3);
    } else {
        // The bars span 3.16 to 6.84 and 9.23 to 12.89, leaving a gap of 2.39 between them.
        painter.drawRect(QRectF(3.16, 2.95, 3.68, 10.05));
        painter.drawRect(QRectF(9.23, 2.95, 3.66, 10.05));
    }
    return QIcon(pixmap);
}

}  // namespace

void TMusic::AttachButtons(QWidget* media)
{
    mediaWidget = media;
    // Two buttons 28 wide with a spacing of 1 and no margins fill exactly 57 by 25.
    auto* row = new QHBoxLayout(media);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    const auto button = [&](bool play, const char* name, auto command) {
        auto* b = new QToolButton(media);
        b->setObjectName(QString::fromLatin1(name));
        b->setIcon(MediaGlyph(play));
        b->setAutoRaise(false);
        b->setFixedSize(28, 25);
        // With media as context the connection ends when that widget is destroyed. The lambda also
        // uses this object, which must live as long as the buttons can be clicked. Errors are
        // caught inside, because an exception must not pass out of a slot into Qt's event loop.
        QObject::connect(b, &QToolButton::clicked, media, [this, command] {
            if (!Media.IsOpen()) return;
            try {
                (Media.*command)();
            } catch (const std::exception& e) {
                if (ShowError) ShowError(e);
            }
        });
        row->addWidget(b);
    };
    button(true, "MediaPlay", &TMediaPlayer::Play);
    button(false, "MediaPause", &TMediaPlayer::Pause);
    media->setEnabled(Media.Enabled);
}
