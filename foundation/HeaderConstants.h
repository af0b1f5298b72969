// Separator texts that every source unit owns a copy of (internal linkage), constructed before
// main runs, and the angle constants computed in single precision from pi = 3.1415927.
#pragma once

#include "foundation/TextString.h"

static const CTextString SEP_DOT(".");
static const CTextString SEP_COMMA(",");
static const CTextString SEP_QUOTE("'");
static const CTextString SEP_EQUAL("=");
static const CTextString SEP_EQUAL_SPACED(" = ");
static const CTextString SEP_COLON(":");
static const CTextString SEP_SEMICOLON(";");
static const CTextString SEP_COLON_SPACED(" : ");
static const CTextString SEP_UNDERSCORE("_");
static const CTextString SEP_SPACE(" ");
static const CTextString SEP_NEWLINE("\n");
static const CTextString SEP_TAB("\t");
static const CTextString SEP_RPAREN(")");
static const CTextString SEP_LPAREN("(");
static const CTextString SEP_RBRACKET("]");
static const CTextString SEP_LBRACKET("[");
