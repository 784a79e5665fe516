#include "platform/KeyState.h"

#include <gtest/gtest.h>

namespace {

struct MapCase {
    int key;
    Qt::KeyboardModifiers modifiers;
    std::uint8_t vk;
};

TEST(VirtualKeyOf, LettersDigitsKeypadAndArrows)
{
    const MapCase cases[] = {
        {Qt::Key_A, Qt::NoModifier, 0x41},
        {Qt::Key_Z, Qt::NoModifier, 0x5A},
        {Qt::Key_S, Qt::ShiftModifier, 0x53},  // a letter's code is its capital's, shifted or not
        {Qt::Key_0, Qt::NoModifier, 0x30},
        {Qt::Key_8, Qt::NoModifier, 0x38},
        {Qt::Key_0, Qt::KeypadModifier, 0x60},
        {Qt::Key_2, Qt::KeypadModifier, 0x62},
        {Qt::Key_5, Qt::KeypadModifier, 0x65},
        {Qt::Key_9, Qt::KeypadModifier | Qt::ShiftModifier, 0x69},
        {Qt::Key_Left, Qt::NoModifier, 0x25},
        {Qt::Key_Up, Qt::NoModifier, 0x26},
        {Qt::Key_Right, Qt::NoModifier, 0x27},
        {Qt::Key_Down, Qt::NoModifier, 0x28},
        // The keypad without Num Lock: no digit codes.
        {Qt::Key_Up, Qt::KeypadModifier, 0x26},
        {Qt::Key_Clear, Qt::KeypadModifier, 0x0C},
        {Qt::Key_Home, Qt::KeypadModifier, 0x24},
        {Qt::Key_PageDown, Qt::KeypadModifier, 0x22},
        {Qt::Key_Space, Qt::NoModifier, 0},
        {Qt::Key_F1, Qt::NoModifier, 0},
        {Qt::Key_Eacute, Qt::NoModifier, 0},
    };
    for (const MapCase& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(VirtualKeyOf(c.key, c.modifiers), c.vk);
    }
}

TEST(KeyState, DownNowOrPressedSinceTheLastQuery)
{
    TKeyState keys;
    EXPECT_FALSE(keys.Query(0x41));

    // Held: every query says down.
    keys.Press(0x41);
    EXPECT_TRUE(keys.Query(0x41));
    EXPECT_TRUE(keys.Query(0x41));
    // Released: the press was seen, so nothing is left.
    keys.Release(0x41);
    EXPECT_FALSE(keys.Query(0x41));

    // Pressed and released between two queries: the next query still sees it, once.
    keys.Press(0x53);
    keys.Release(0x53);
    EXPECT_FALSE(keys.IsDown(0x53));
    EXPECT_TRUE(keys.Query(0x53));
    EXPECT_FALSE(keys.Query(0x53));
}

TEST(KeyState, EachKeyKeepsItsOwnPress)
{
    TKeyState keys;
    keys.Press(0x65);
    keys.Release(0x65);
    keys.Press(0x68);
    keys.Release(0x68);
    // Asking about one key does not forget another's press.
    EXPECT_TRUE(keys.Query(0x68));
    EXPECT_FALSE(keys.Query(0x68));
    EXPECT_TRUE(keys.Query(0x65));
    EXPECT_FALSE(keys.Query(0x66));
}

TEST(KeyState, CodeZeroIsNoKey)
{
    TKeyState keys;
    keys.Press(0);
    EXPECT_FALSE(keys.Query(0));
}

TEST(KeyState, ReleaseAllForgetsHeldKeysAndPendingPresses)
{
    TKeyState keys;
    keys.Press(0x41);
    keys.Press(0x44);
    keys.Release(0x44);
    keys.ReleaseAll();
    EXPECT_FALSE(keys.Query(0x41));
    EXPECT_FALSE(keys.Query(0x44));
}

TEST(KeyState, AReleaseFreesTheCodeItsPhysicalKeyWasPressedAs)
{
    // Keypad 8 pressed with Num Lock on, released after Num Lock went off.
    TKeyState keys;
    keys.Press(0x68, 80);
    keys.Release(0x26, 80);
    EXPECT_FALSE(keys.IsDown(0x68));
    EXPECT_FALSE(keys.IsDown(0x26));
    // Another physical key's release leaves this one down.
    keys.Press(0x68, 80);
    keys.Release(0x41, 38);
    EXPECT_TRUE(keys.IsDown(0x68));
}

QKeyEvent Event(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, bool autoRepeat = false,
                quint32 scanCode = 0)
{
    return QKeyEvent(type, key, modifiers, scanCode, 0, 0, QString(), autoRepeat);
}

TEST(KeyState, KeyEventsOfTheWindow)
{
    TKeyState keys;
    EXPECT_TRUE(keys.KeyEvent(Event(QEvent::KeyPress, Qt::Key_5, Qt::KeypadModifier)));
    EXPECT_TRUE(keys.IsDown(0x65));
    EXPECT_FALSE(keys.IsDown(0x35));  // not the main block's 5

    // The repeats of a held key (release and press pairs) leave it down.
    keys.KeyEvent(Event(QEvent::KeyRelease, Qt::Key_5, Qt::KeypadModifier, true));
    EXPECT_TRUE(keys.IsDown(0x65));
    keys.KeyEvent(Event(QEvent::KeyPress, Qt::Key_5, Qt::KeypadModifier, true));
    keys.KeyEvent(Event(QEvent::KeyRelease, Qt::Key_5, Qt::KeypadModifier));
    EXPECT_FALSE(keys.IsDown(0x65));

    EXPECT_FALSE(keys.KeyEvent(Event(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier)));

    // A held keypad key whose release arrives under another meaning.
    keys.KeyEvent(Event(QEvent::KeyPress, Qt::Key_8, Qt::KeypadModifier, false, 80));
    keys.KeyEvent(Event(QEvent::KeyRelease, Qt::Key_Up, Qt::KeypadModifier, false, 80));
    EXPECT_FALSE(keys.IsDown(0x68));
}

}  // namespace
