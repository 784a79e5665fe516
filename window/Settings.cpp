/*
 * Converts the settings struct to ini entries and back, with EachKey pairing each key with its
 * field. Reading starts from the defaults and replaces them field by field; writing only builds a
 * list of texts for the caller. In both directions the field's type picks the ini conversion at
 * compile time.
 */
#include "window/Settings.h"

#include "platform/IniFile.h"

#include <type_traits>

// EachKey reaches these names by position, so the order must match its calls: two swapped names
// would store each option under the other's key.
const std::array<const char*, 22> kSettingsKeys = {
    "Highlight",        "ShowMoves",
    "PlayMusic",        "PlaySounds",
    "NeverWarn",        "CurrentPlayer1",
    "Background",       "BoardNumber",
    "SetRes800",        "StartDirectly",
    "Tileset",          "LastLoadedTileset",
    "LastLoadedLayout", "LastLoadedBackground",
    "LastLoadedTheme",  "KeyboardLayout",
    "StartMusic",       "ShowHallOfFame",
    "CoolMouse",        "UseTheme",
    "ShowTime",         "EnableHall",
};

TSettings DefaultSettings(const QString& programFolder)
{
    TSettings s;
    s.LastLoadedTheme = programFolder + QStringLiteral("oriental.bmp");
    return s;
}

TSettings ReadSettings(const TIniFile& file, const QString& programFolder)
{
    // The walk passes each field's current value as the fallback, so the defaults must be in place
    // before it starts.
    TSettings s = DefaultSettings(programFolder);
    EachKey(
        [&file](const char* key, auto& value) {
            using T = std::remove_reference_t<decltype(value)>;
            const QString name = QString::fromLatin1(key);
            if constexpr (std::is_same_v<T, bool>)
                value = file.ReadBool(kSettingsSection, name, value);
            else if constexpr (std::is_same_v<T, QString>)
                value = file.ReadString(kSettingsSection, name, value);
            else
                value = file.ReadInteger(kSettingsSection, name, value);
        },
        s);
    return s;
}

QList<TIniValue> SettingsValues(const TSettings& settings)
{
    TSettings s = settings;
    // Changed on the copy, so the caller's struct keeps its 2 while the list gets 1.
    s.BoardNumber = StoredBoardNumber(s.BoardNumber);
    QList<TIniValue> values;
    EachKey(
        [&values](const char* key, const auto& value) {
            using T = std::remove_cvref_t<decltype(value)>;
            QString text;
            if constexpr (std::is_same_v<T, bool>)
                text = IniBoolText(value);
            else if constexpr (std::is_same_v<T, QString>)
                text = value;
            else
                text = IniIntegerText(value);
            values.push_back({kSettingsSection, QString::fromLatin1(key), text});
        },
        s);
    return values;
}
