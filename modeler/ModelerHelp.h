// The modeler's help. No help file comes with the program: every request (the "Rubriques de
// l'aide" entries, the help key, the "Aide" entries of the table windows) is answered with an
// information box that names the topic asked for and says that the help is not delivered.
//
// Topics: the contents, and the context numbers the windows ask for (the panes 12002, the
// calculation options 12003, the cell-size tables 12006, the lists of materials, ambiances and
// averages 12007 to 12009, the material dialog's fields 13070 to 13120).
#pragma once

#include "platform/core/PlatformTypes.h"
#include "platform/core/String.h"

// The topic's name (Windows-1252): "Sommaire" for the contents, the window or field of a known
// context number, "n° <number>" for another one.
CString ModelerHelpTopic(DWORD dwData, UINT nCmd);
// The text of the box that answers the request.
CString ModelerHelpText(DWORD dwData, UINT nCmd);
