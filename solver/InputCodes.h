// The codes with which the readers of the parameter file and of the data file stop. main prints
// them with their text from "message.err", where codes of 1000 and more are looked up divided by
// 10: every code of a family (4101 to 4108, 2101 to 2109, ...) shows its family's text.
#pragma once

// Parameter file.
constexpr int PAR_NOT_OPENED = 4101;       // also: line 18 or 19 holds no number
constexpr int PAR_HEADER_MISSING = 4102;   // line 1, 2, 5, 9 or 12 missing
constexpr int PAR_SOLVER_MISSING = 4103;   // line 3, 4, 6, 7 or 8 missing; line 6 or 7 without a number
constexpr int PAR_MESH_MISSING = 4104;     // line 10 or 11 missing; line 11 without a number or negative
constexpr int PAR_TIME_STEP = 4105;        // line 13 missing; a transient run without a time step
constexpr int PAR_END_TIME_MISSING = 4106; // line 14 or 15 missing
constexpr int PAR_DISPLAY_MISSING = 4107;  // line 16 or 17 missing
constexpr int PAR_SAVE_MISSING = 4108;     // line 18 or 19 missing
constexpr int PAR_NOT_A_NUMBER = 222;      // line 3, 4, 8, 10, 13, 14, 15, 16 or 17 without a number

// Data file.
constexpr int DATA_NOT_OPENED = 9999;
constexpr int DATA_LINE_MISSING = 212;        // header line 1; a material, input or output line; the lines around them
constexpr int DATA_TITLE_MISSING = 2129;      // header line 2
constexpr int DATA_COUNT_NOT_A_NUMBER = 2120; // header line 3 missing; a material or input count without a number
constexpr int DATA_COUNT_MISSING = 2128;      // the material or input count line
constexpr int DATA_NO_RECORDS = 405;          // a material or input count of 0, negative or beyond reason
constexpr int DATA_BAD_LINE = 2112;           // a material or input line whose fields do not read
constexpr int DATA_CONDUCTIVITY = 2113;       // a conductivity that is not a finite number above 0
constexpr int DATA_HEAT_PROPERTY = 2114;      // a density or specific heat that is not a finite number of 0 or more
constexpr int DATA_CONDITION_VALUE = 2115;    // an input flux, coefficient or temperature beyond the float range
constexpr int DATA_NEGATIVE_EXCHANGE = 171;   // an input with a negative exchange coefficient
constexpr int DATA_OUTPUT_LINE = 2130;        // a bad output line; a bad or negative output or block count
constexpr int DATA_NO_BLOCKS = 998;           // a block count of 0, negative or beyond reason

// Block records.
constexpr int BLOCK_LINE_MISSING = 2101;      // record line 1, 5 or 6 missing
constexpr int BLOCK_CELL_LINE = 2102;         // line 2 missing or bad
constexpr int BLOCK_BOX_MISSING = 2103;       // line 3 or 4 missing
constexpr int BLOCK_MATERIAL_MISSING = 2104;  // line 7 missing
constexpr int BLOCK_MATERIAL_UNKNOWN = 2105;  // no listed material has the number of line 7
constexpr int BLOCK_INPUT_LINE = 2106;        // line 8 missing or bad
constexpr int BLOCK_OUTPUT_LINE = 2107;       // line 9, 10 or 11 missing or bad
constexpr int BLOCK_INPUT_UNKNOWN = 2108;     // an input number beyond the input records
constexpr int BLOCK_OUTPUT_UNKNOWN = 2109;    // an output number beyond the output records
constexpr int BLOCK_BOX_LINE = 2131;          // line 3 or 4 whose fields do not read
constexpr int BLOCK_BOX_VALUE = 2132;         // a box origin or size, or their sum, beyond the float range;
                                              // a size lost next to its origin; a volume beyond it
constexpr int BLOCK_MATERIAL_LINE = 2134;     // line 7 without its label and number
constexpr int BLOCK_TEMPERATURE_VALUE = 2138; // an initial temperature beyond the float range
constexpr int BLOCK_TEMPERATURE_LINE = 2139;  // line 6 without its label and number

// Counts above this are refused: no file a model can be written into holds that many records,
// and the reader keeps one record more than the count.
constexpr int MAX_RECORD_COUNT = 100000000;
