// The options kept in section "Velmar" of the settings file: the 22 keys in the order in which
// start-up reads them and the close writes them, with their defaults.
#pragma once

#include "platform/IniFile.h"

#include <QList>
#include <QString>

#include <array>
#include <cstdint>

inline const QString kSettingsSection = QStringLiteral("Velmar");

struct TSettings {
    std::int32_t Highlight = 1;
    bool ShowMoves = true;
    bool PlayMusic = true;
    bool PlaySounds = true;
    bool NeverWarn = false;
    QString CurrentPlayer1 = QStringLiteral("Player1");
    std::int32_t Background = 1;
    std::int32_t BoardNumber = 1;
    bool SetRes800 = false;
    bool StartDirectly = true;
    std::int32_t Tileset = 1;
    QString LastLoadedTileset;
    QString LastLoadedLayout;
    QString LastLoadedBackground;
    // Default: the program folder followed by "oriental.bmp".
    QString LastLoadedTheme;
    std::int32_t KeyboardLayout = 0;
    bool StartMusic = true;
    bool ShowHallOfFame = true;
    bool CoolMouse = true;
    bool UseTheme = true;
    bool ShowTime = true;
    bool EnableHall = true;
};

// The key names in file order.
extern const std::array<const char*, 22> kSettingsKeys;

// The one list of the options, in file order: f(key, s.Field...) for each field, over one or more
// structs with the fields of TSettings (the same field of each at once).
template <typename F, typename... S>
void EachKey(F&& f, S&... s)
{
    f(kSettingsKeys[0], s.Highlight...);
    f(kSettingsKeys[1], s.ShowMoves...);
    f(kSettingsKeys[2], s.PlayMusic...);
    f(kSettingsKeys[3], s.PlaySounds...);
    f(kSettingsKeys[4], s.NeverWarn...);
    f(kSettingsKeys[5], s.CurrentPlayer1...);
    f(kSettingsKeys[6], s.Background...);
    f(kSettingsKeys[7], s.BoardNumber...);
    f(kSettingsKeys[8], s.SetRes800...);
    f(kSettingsKeys[9], s.StartDirectly...);
    f(kSettingsKeys[10], s.Tileset...);
    f(kSettingsKeys[11], s.LastLoadedTileset...);
    f(kSettingsKeys[12], s.LastLoadedLayout...);
    f(kSettingsKeys[13], s.LastLoadedBackground...);
    f(kSettingsKeys[14], s.LastLoadedTheme...);
    f(kSettingsKeys[15], s.KeyboardLayout...);
    f(kSettingsKeys[16], s.StartMusic...);
    f(kSettingsKeys[17], s.ShowHallOfFame...);
    f(kSettingsKeys[18], s.CoolMouse...);
    f(kSettingsKeys[19], s.UseTheme...);
    f(kSettingsKeys[20], s.ShowTime...);
    f(kSettingsKeys[21], s.EnableHall...);
}

// Every option with its default; programFolder ends with its separator.
TSettings DefaultSettings(const QString& programFolder);
// The 22 keys in order; a missing or unreadable value gives the default. Never fails.
TSettings ReadSettings(const TIniFile& file, const QString& programFolder);
// The 22 keys in order with their texts, a BoardNumber of 2 as 1, for TIniFile::WriteValues.
QList<TIniValue> SettingsValues(const TSettings& settings);

// Dragon has no layout of its own: the Traditional one stands in for it.
constexpr std::int32_t StoredBoardNumber(std::int32_t boardNumber) { return boardNumber == 2 ? 1 : boardNumber; }
