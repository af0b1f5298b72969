// The program's own text from a text of the window layer: the editing dialogs put what they read
// from their controls into the element copies through it.
#pragma once

#include "foundation/TextString.h"
#include "platform/core/String.h"

CTextString ToTextString(const CString& text);
// The same for an element's name, with every line end (CR or LF) made a space: a name stands at
// the end of its line in the document and data files, and a line end pasted into the name field
// would split that line.
CTextString ToNameText(const CString& text);
