// The keyboard's toggle keys (Caps Lock, Num Lock, Scroll Lock) as the status bar's indicators
// show them. Their state belongs to the window system, so it is asked through a service: the
// window system's in the programs (the X server's indicators; no window system that tells them,
// none is on), a scripted double in the tests.
#pragma once

#include "platform/core/PlatformTypes.h"

// The toggle keys, by their virtual-key codes.
enum ToggleKey : int { VK_CAPITAL = 0x14, VK_NUMLOCK = 0x90, VK_SCROLL = 0x91 };

class CKeyboardLocks
{
  public:
    virtual ~CKeyboardLocks() = default;
    // Whether the toggle key is on.
    virtual bool IsToggled(int nVirtKey) = 0;
};

// Installs a service (not owned) and returns the one it replaces; null puts the real one back.
CKeyboardLocks* SetKeyboardLocks(CKeyboardLocks* locks);

// The key's state as the class library reads it: bit 0 set while a toggle key is on.
short GetKeyState(int nVirtKey);
