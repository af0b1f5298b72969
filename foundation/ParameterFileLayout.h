// The lines of the parameter file, which the modeler writes and the solver reads: one table, so
// that the order of the lines, the texts beside their values and the values the modeler writes
// are given once.
//
// A line holds its value in the first twelve characters, then ": " and a comment; the version
// line holds the version text, a separator line 60 "=". The modeler writes every value as the
// table gives it, except the document's mesh type and mesh level.
#pragma once

#include <string>

enum class ParameterValue {
    VERSION,
    SEPARATOR,
    TRANSIENT,        // 0 steady, 1 time-stepped
    SOLVER_TYPE,      // acts nowhere
    PRECISION,        // of the relaxation's relative change
    ITERATION_LIMIT,  // of one solve
    RELAXATION,       // the relaxation parameter; acts nowhere
    MESH_TYPE,        // 0 manual, 1 automatic; acts nowhere in the solver
    MESH_LEVEL,       // scales the cell counts of the passes
    TIME_STEP,        // s
    END_TIME,         // s
    STEP_LIMIT,       // of a time-stepped run
    DISPLAY_INTERVAL, // s between two displays of a time-stepped run
    DISPLAY_STEPS,    // steps between two displays
    SAVE_INTERVAL,    // s between two saves (not used)
    SAVE_STEPS,       // steps between two saves (not used)
};

// How the reader takes a line's value: not at all, as a whole number or as a real number.
enum class ParameterKind { NONE, INT, REAL };

struct ParameterFileLine {
    ParameterValue value;
    ParameterKind kind;
    // What the modeler writes as the value (right-aligned in twelve characters); empty for the
    // version, the separators and the document's own values.
    const char* written;
    // The comment after ": ".
    const char* comment;
};

// The lines the solver reads, in file order; the modeler writes one more separator after them.
constexpr int PARAMETER_FILE_LINE_COUNT = 19;
extern const ParameterFileLine PARAMETER_FILE_LINES[PARAMETER_FILE_LINE_COUNT];

// The version text of the solver's input files.
constexpr const char* SOLVER_FILE_VERSION = "1.21a";

// A separator line of the solver's input files, with its line end.
std::string SeparatorLine();

// The parameter file as the modeler writes it for a document's mesh type and level.
std::string ParameterFileText(int meshType, int meshLevel);
