#include "window/Settings.h"

#include "platform/IniFile.h"

#include <type_traits>

const std::array<const char*, 22> kSettingsKeys = {
    "Highlight",         "ShowMoves",        "PlayMusic",        "PlaySounds",           "NeverWarn",
    "CurrentPlayer1",    "Background",       "BoardNumber",      "SetRes800",            "StartDirectly",
    "Tileset",           "LastLoadedTileset", "LastLoadedLayout", "LastLoadedBackground", "LastLoadedTheme",
    "KeyboardLayout",    "StartMusic",       "ShowHallOfFame",   "CoolMouse",            "UseTheme",
    "ShowTime",          "EnableHall",
};

namespace {

// One list of the fields, in file order, for both directions.
template <typename S, typename F>
void EachKey(S& s, F&& f)
{
    f(kSettingsKeys[0], s.Highlight);
    f(kSettingsKeys[1], s.ShowMoves);
    f(kSettingsKeys[2], s.PlayMusic);
    f(kSettingsKeys[3], s.PlaySounds);
    f(kSettingsKeys[4], s.NeverWarn);
    f(kSettingsKeys[5], s.CurrentPlayer1);
    f(kSettingsKeys[6], s.Background);
    f(kSettingsKeys[7], s.BoardNumber);
    f(kSettingsKeys[8], s.SetRes800);
    f(kSettingsKeys[9], s.StartDirectly);
    f(kSettingsKeys[10], s.Tileset);
    f(kSettingsKeys[11], s.LastLoadedTileset);
    f(kSettingsKeys[12], s.LastLoadedLayout);
    f(kSettingsKeys[13], s.LastLoadedBackground);
    f(kSettingsKeys[14], s.LastLoadedTheme);
    f(kSettingsKeys[15], s.KeyboardLayout);
    f(kSettingsKeys[16], s.StartMusic);
    f(kSettingsKeys[17], s.ShowHallOfFame);
    f(kSettingsKeys[18], s.CoolMouse);
    f(kSettingsKeys[19], s.UseTheme);
    f(kSettingsKeys[20], s.ShowTime);
    f(kSettingsKeys[21], s.EnableHall);
}

}  // namespace

TSettings DefaultSettings(const QString& programFolder)
{
    TSettings s;
    s.LastLoadedTheme = programFolder + QStringLiteral("oriental.bmp");
    return s;
}

TSettings ReadSettings(const TIniFile& file, const QString& programFolder)
{
    TSettings s = DefaultSettings(programFolder);
    EachKey(s, [&file](const char* key, auto& value) {
        using T = std::remove_reference_t<decltype(value)>;
        const QString name = QString::fromLatin1(key);
        if constexpr (std::is_same_v<T, bool>)
            value = file.ReadBool(kSettingsSection, name, value);
        else if constexpr (std::is_same_v<T, QString>)
            value = file.ReadString(kSettingsSection, name, value);
        else
            value = file.ReadInteger(kSettingsSection, name, value);
    });
    return s;
}

QList<TIniValue> SettingsValues(const TSettings& settings)
{
    TSettings s = settings;
    s.BoardNumber = StoredBoardNumber(s.BoardNumber);
    QList<TIniValue> values;
    EachKey(s, [&values](const char* key, const auto& value) {
        using T = std::remove_cvref_t<decltype(value)>;
        QString text;
        if constexpr (std::is_same_v<T, bool>)
            text = IniBoolText(value);
        else if constexpr (std::is_same_v<T, QString>)
            text = value;
        else
            text = IniIntegerText(value);
        values.push_back({kSettingsSection, QString::fromLatin1(key), text});
    });
    return values;
}
