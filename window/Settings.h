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

// Every option with its default; programFolder ends with its separator.
TSettings DefaultSettings(const QString& programFolder);
// The 22 keys in order; a missing or unreadable value gives the default. Never fails.
TSettings ReadSettings(const TIniFile& file, const QString& programFolder);
// The 22 keys in order with their texts, a BoardNumber of 2 as 1, for TIniFile::WriteValues.
QList<TIniValue> SettingsValues(const TSettings& settings);

// Dragon has no layout of its own: the Traditional one stands in for it.
constexpr std::int32_t StoredBoardNumber(std::int32_t boardNumber) { return boardNumber == 2 ? 1 : boardNumber; }
