// The messages with which the document reports a document file that does not read or that it
// will not write, chosen by the code of the reader or the writer (Windows-1252 texts).
#pragma once

// A value of a material or a condition in the file that is not a number.
extern const char* const DOCUMENT_NOT_A_NUMBER_MESSAGE;
// A value of a material or a condition in the document that is not a number: not saved.
extern const char* const DOCUMENT_VALUE_NOT_A_NUMBER_MESSAGE;

// The message of a reader's code: the general reading error unless the code has its own.
const char* DocumentReadMessage(int code);
// The message of a writer's code that is not 0.
const char* DocumentWriteMessage(int code);
