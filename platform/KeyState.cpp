/*
 * Translates Qt key events into virtual-key codes and tracks which of them are down. KeyEvent maps
 * the key and passes it to Press or Release, which update the down table and the list of held scan
 * codes; a press is also noted until asked about. Query combines the down table with that note and
 * then uses the note up.
 */
#include "platform/KeyState.h"

#include <algorithm>

std::uint8_t VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers)
{
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return static_cast<std::uint8_t>('A' + (qtKey - Qt::Key_A));
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        const int digit = qtKey - Qt::Key_0;
        // Keypad 7 gives 0x60 + 7 = 0x67; the main block's 7 gives 0x37.
        return static_cast<std::uint8_t>(modifiers.testFlag(Qt::KeypadModifier) ? VK_NUMPAD0 + digit : '0' + digit);
    }
    switch (qtKey) {
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_End: return VK_END;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Clear: return VK_CLEAR;
    default: return 0;
    }
}

void TKeyState::Press(std::uint8_t vk, std::uint32_t scanCode)
{
    if (vk == 0) return;
    down[vk] = true;
    pressedSinceQuery[vk] = true;
    if (scanCode == 0) return;
    Held* freeSlot = nullptr;
    for (Held& h : held) {
        if (h.scanCode == scanCode) {
            // Pressed again under another meaning before its release reached us.
            if (h.vk != vk) down[h.vk] = false;
            h.vk = vk;
            return;
        }
        if (h.scanCode == 0 && freeSlot == nullptr) freeSlot = &h;
    }
    // With all 16 slots taken the key is down but unrecorded, so its release must carry the same
    // code to free it.
    if (freeSlot != nullptr) *freeSlot = Held{scanCode, vk};
}

void TKeyState::Release(std::uint8_t vk, std::uint32_t scanCode)
{
    down[vk] = false;
    if (scanCode == 0) return;
    for (Held& h : held)
        if (h.scanCode == scanCode) {
            // Keypad 7 pressed as 0x67 but released as VK_HOME after Num Lock changed: the slot
            // still holds 0x67, and that code is freed.
            down[h.vk] = false;
            h = Held{};
        }
}

bool TKeyState::KeyEvent(const QKeyEvent& event)
{
    const std::uint8_t vk = VirtualKeyOf(event.key(), event.modifiers());
    const std::uint32_t scanCode = event.nativeScanCode();
    // Repeats stop here; passed on, they would set pressedSinceQuery again after a query had
    // cleared it.
    if (event.isAutoRepeat()) return vk != 0;
    if (event.type() == QEvent::KeyPress)
        Press(vk, scanCode);
    else if (event.type() == QEvent::KeyRelease)
        Release(vk, scanCode);
    else
        return false;
    // A release whose code maps to nothing may still free a held physical key.
    return vk != 0;
}

void TKeyState::ReleaseAll()
{
    down.fill(false);
    pressedSinceQuery.fill(false);
    held.fill(Held{});
}

bool TKeyState::Query(std::uint8_t vk)
{
    if (vk == 0) return false;
    // A tap that began and ended between two queries is still answered true, once.
    const bool answer = down[vk] || pressedSinceQuery[vk];
    pressedSinceQuery[vk] = false;
    return answer;
}

bool TKeyState::AnyDown() const
{
    return std::any_of(down.begin(), down.end(), [](bool d) { return d; });
}
