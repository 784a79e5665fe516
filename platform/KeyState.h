#pragma once

// The asynchronous key state: the window reports key presses and releases as
// Windows virtual-key codes, and a query answers whether the key is down now
// or was pressed since the previous query of that key.

#include <QKeyEvent>

#include <array>
#include <cstdint>

// The virtual-key codes the game knows by name.
enum TVirtualKey : std::uint8_t {
    VK_CLEAR = 0x0C,
    VK_PRIOR = 0x21,
    VK_NEXT = 0x22,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_INSERT = 0x2D,
    VK_DELETE = 0x2E,
    VK_NUMPAD0 = 0x60,
    VK_NUMPAD9 = 0x69,
};

// The virtual-key code of a Qt key: letters A-Z as their capitals, the digits
// of the main block as '0'-'9', the keypad's digits (which it gives while Num
// Lock is on) as VK_NUMPAD0-9, the arrows and the keypad's other keys
// (Home, End, Page Up/Down, Insert, Delete, Clear). 0 for any other key.
std::uint8_t VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);

class TKeyState {
public:
    // A key went down or came up. The scan code names the physical key (0 when
    // unknown): a release frees the code its press recorded, so a key whose
    // meaning changed while held (Num Lock toggled) is not left down.
    void Press(std::uint8_t vk, std::uint32_t scanCode = 0);
    void Release(std::uint8_t vk, std::uint32_t scanCode = 0);

    // A key event of the window: press or release of a mapped key. Repeats of
    // a held key change nothing. True when the key is one of ours.
    bool KeyEvent(const QKeyEvent& event);

    // Every key up and no press pending, for when the window loses the
    // keyboard and would not hear the releases.
    void ReleaseAll();

    // Down now, or pressed since the previous query of this key; the query
    // forgets that press. Code 0 is no key and never down.
    bool Query(std::uint8_t vk);

    bool IsDown(std::uint8_t vk) const { return down[vk]; }
    // Some key is down now.
    bool AnyDown() const;

private:
    std::array<bool, 256> down{};
    std::array<bool, 256> pressedSinceQuery{};
    // The code recorded at each held physical key's press.
    struct Held {
        std::uint32_t scanCode = 0;
        std::uint8_t vk = 0;
    };
    std::array<Held, 16> held{};
};
