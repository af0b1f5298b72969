/*
 * Passes each help request to a single replaceable service pointer, dropping it while that is
 * null.
 */
#include "platform/ui/Help.h"

namespace
{

CHelpService* current = nullptr;

} // namespace

CHelpService* SetHelpService(CHelpService* service)
{
    CHelpService* previous = current;
    current = service;
    return previous;
}

void AfxWinHelp(DWORD dwData, UINT nCmd)
{
    if (current)
        current->WinHelp(dwData, nCmd);
}
