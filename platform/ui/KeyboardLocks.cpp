#include "platform/ui/KeyboardLocks.h"

#include <QGuiApplication>

// Xlib's macros (None, Bool, Status...) clash with Qt's names: it comes after every Qt header.
#include <X11/XKBlib.h>

namespace
{

// The X server's named indicators, on a display that the program's windows use.
class WindowSystemLocks : public CKeyboardLocks
{
  public:
    bool IsToggled(int nVirtKey) override
    {
        const char* name = nVirtKey == VK_CAPITAL   ? "Caps Lock"
                           : nVirtKey == VK_NUMLOCK ? "Num Lock"
                           : nVirtKey == VK_SCROLL  ? "Scroll Lock"
                                                    : nullptr;
        auto* application = qGuiApp;
        if (!name || !application)
            return false;
        auto* x11 = application->nativeInterface<QNativeInterface::QX11Application>();
        Display* display = x11 ? x11->display() : nullptr;
        if (!display)
            return false;
        const Atom indicator = XInternAtom(display, name, True);
        Bool on = False;
        return indicator != None && XkbGetNamedIndicator(display, indicator, nullptr, &on, nullptr, nullptr) && on;
    }
};

WindowSystemLocks windowSystemLocks;
CKeyboardLocks* current = &windowSystemLocks;

} // namespace

CKeyboardLocks* SetKeyboardLocks(CKeyboardLocks* locks)
{
    CKeyboardLocks* previous = current;
    current = locks ? locks : &windowSystemLocks;
    return previous;
}

short GetKeyState(int nVirtKey)
{
    return current->IsToggled(nVirtKey) ? 1 : 0;
}
