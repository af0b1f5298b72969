// Checks of the editing dialogs beyond the class library's own: bounds that keep a new document
// and its division planes sound (cells of at least 1 mm, a model the document file can hold).
#pragma once

#include "platform/ui/DataExchange.h"

// The longest box side or cell interval, in millimetres (a kilometre): positions of the division
// planes stay far inside the int range whatever the user edits.
constexpr unsigned MODEL_LENGTH_LIMIT = 1000000;

extern const char* const CELL_COUNT_MESSAGE;
extern const char* const TOTAL_CELLS_MESSAGE;
extern const char* const DIMENSION_MESSAGE;
extern const char* const INTERVAL_MESSAGE;

// When the exchange saves and has not failed yet and the value is refused: the message with the
// exclamation mark, the focus on the field of id nIDC, and the exchange fails (the dialog stays
// open).
void DDV_Refuse(CDataExchange* pDX, int nIDC, bool refused, const char* message);
