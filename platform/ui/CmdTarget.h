// Command routing. A command (a menu item, a toolbar button, an accelerator) travels from the
// main frame to its active view, the view's document, the frame itself and the application; the
// first target whose OnCmdMsg answers TRUE has handled it. Handlers are written as overrides of
// OnCmdMsg that switch on the id and pass everything else to their base.
//
// Codes: CN_COMMAND runs the command; with pHandlerInfo not null it only asks whether the
// target has a handler (answer TRUE without running it). CN_UPDATE_COMMAND_UI asks the target's
// update handler to set the state of the item through the CCmdUI in pExtra.
#pragma once

#include "platform/core/Object.h"

class CCmdUI;

enum CommandCode : int { CN_COMMAND = 0, CN_UPDATE_COMMAND_UI = -1 };

// Handed by a caller that only wants to know whether a command has a handler.
struct AFX_CMDHANDLERINFO {
    class CCmdTarget* pTarget = nullptr;
};

class CCmdTarget : public CObject
{
    DECLARE_DYNAMIC(CCmdTarget)

  public:
    // TRUE when the command was handled (or, for a probe, would be); the base handles nothing.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
};

// Runs a command handler unless the call only asks whether one exists; TRUE either way, so that
// an override can write `case ID_X: return AfxRunCommand(pHandlerInfo, [&] { OnX(); });`.
template <class Handler> BOOL AfxRunCommand(AFX_CMDHANDLERINFO* pHandlerInfo, Handler&& handler)
{
    if (!pHandlerInfo)
        handler();
    return TRUE;
}
