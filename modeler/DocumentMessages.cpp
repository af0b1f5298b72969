/*
 * Turns the codes of the document reader and writer into the French text shown to the user; a code
 * without a text of its own gets the general message.
 */
#include "modeler/DocumentMessages.h"

#include "model/DocumentFile.h"
#include "modeler/MyDrawDoc.h"

// Split after \xe9 because a hex escape swallows each hex digit that follows, here the "e" of
// "es".
const char* const DOCUMENT_NOT_A_NUMBER_MESSAGE = "Erreur en lecture du fichier de donn\xe9"
                                                  "es : une valeur d'un mat\xe9riau ou d'une condition n'est pas "
                                                  "un nombre ...";
const char* const DOCUMENT_VALUE_NOT_A_NUMBER_MESSAGE =
    "Le document n'est pas enregistr\xe9 : une valeur d'un mat\xe9riau ou d'une condition n'est pas un nombre ...";

const char* DocumentReadMessage(int code)
{
    return code == DOCUMENT_NOT_A_NUMBER ? DOCUMENT_NOT_A_NUMBER_MESSAGE : DOCUMENT_READ_ERROR_MESSAGE;
}

const char* DocumentWriteMessage(int code)
{
    // Code 0 would fall into the default and be worded as a write error, so ask only after a
    // failure.
    switch (code) {
    case DOCUMENT_TEXT_TOO_LONG:
        return DOCUMENT_TEXT_TOO_LONG_MESSAGE;
    case DOCUMENT_VALUE_NOT_A_NUMBER:
        return DOCUMENT_VALUE_NOT_A_NUMBER_MESSAGE;
    default:
        return DOCUMENT_WRITE_ERROR_MESSAGE;
    }
}
