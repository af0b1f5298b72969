/*
 * Holds the messages of the range checks and the one routine that refuses a field's value during a
 * data exchange.
 */
#include "modeler/DialogChecks.h"

#include "platform/ui/MessageBox.h"

const char* const CELL_COUNT_MESSAGE = "Tapez un nombre de cellules de 1 \xE0 999.";
const char* const TOTAL_CELLS_MESSAGE = "Le mod\xE8le ne peut compter plus de 1000000 cellules.";
const char* const DIMENSION_MESSAGE = "Tapez une dimension d'au moins 1 mm par cellule et d'au plus 1000000 mm.";
const char* const INTERVAL_MESSAGE = "Tapez un intervalle de 1 \xE0 1000000 mm.";

void DDV_Refuse(CDataExchange* pDX, int nIDC, bool refused, const char* message)
{
    // Once a check has failed, the later ones stay silent, so one OK brings up one message.
    if (!pDX->m_bSaveAndValidate || pDX->Failed() || !refused)
        return;
    pDX->PrepareEditCtrl(nIDC);
    AfxMessageBox(message, MB_ICONEXCLAMATION);
    pDX->Fail();
}
