#include "platform/ui/Help.h"

#include "platform/ui/MessageBox.h"

#include <utility>

namespace
{

CHelpService* current = nullptr;
unsigned long calls = 0;

} // namespace

CHelpService* SetHelpService(CHelpService* service)
{
    CHelpService* previous = current;
    current = service;
    return previous;
}

CHelpService* GetHelpService()
{
    return current;
}

void AfxWinHelp(DWORD dwData, UINT nCmd)
{
    ++calls;
    if (current)
        current->WinHelp(dwData, nCmd);
}

unsigned long AfxHelpCallCount()
{
    return calls;
}

CHelpMessageService::CHelpMessageService(TextOfRequest textOf)
    : m_textOf(std::move(textOf)), m_previous(SetHelpService(this))
{
}

CHelpMessageService::~CHelpMessageService()
{
    // A service installed over this one and still in place keeps its place.
    if (current == this)
        SetHelpService(m_previous);
}

void CHelpMessageService::WinHelp(DWORD dwData, UINT nCmd)
{
    if (m_textOf)
        AfxMessageBox(m_textOf(dwData, nCmd), MB_ICONINFORMATION);
}
