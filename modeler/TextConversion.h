// The program's own text from a text of the window layer: the editing dialogs put what they read
// from their controls into the element copies through it.
#pragma once

#include "foundation/TextString.h"
#include "platform/core/String.h"

CTextString ToTextString(const CString& text);
