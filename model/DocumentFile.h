// The modeler's own document file (extension pvx, version "1.00"): the lists of materials,
// ambiances and output averages with the texts the user entered, the mesh settings, the division
// planes of the first cell box and one block record per present cell. Read back by fixed columns.
//
// The document's lists keep the length of their presets, so the file's lines are read into the
// elements the lists already hold, in list order: their ids, texts, types and names change, their
// colours and their identity stay (cells and faces keep pointing at the same elements). The cell
// box is made anew from the planes, and the cells that have records become present again.
//
// Reading is all or nothing: the whole file is read and checked before anything of the model is
// touched, so a refused file leaves the document as it was. Writing goes through a temporary file
// beside the document that replaces it only once it is complete.
#pragma once

#include "foundation/TextString.h"
#include "platform/core/PlatformTypes.h"
#include "platform/core/String.h"

#include <string>

class CModelData;

constexpr const char* DOCUMENT_FILE_VERSION = "1.00";
constexpr const char* DOCUMENT_DEFAULT_EXTENSION = "pvx";

// The codes of the reader (0 success). Whatever the code, the model is unchanged.
// Missing, empty or unreadable file, or a first count line that does not read as "N=<number>".
constexpr int DOCUMENT_BAD_HEADER = 9999;
// The file's number of ambiances or output averages differs from the document's list.
constexpr int DOCUMENT_CONDITION_COUNT = 1101;
// The file's number of materials differs from the document's list.
constexpr int DOCUMENT_MATERIAL_COUNT = 1102;
// The material numbers of the material lines are not 0 to count - 1, each once.
constexpr int DOCUMENT_MATERIAL_NUMBERING = 1103;
// The mesh type is not 0 or 1, or the mesh level lies outside 0 to 8.
constexpr int DOCUMENT_MESH_SETTINGS = 1104;
// A count of cells outside 1 to 999, or more cells than DOCUMENT_CELL_LIMIT in all.
constexpr int DOCUMENT_CELL_COUNTS = 1105;
// Division planes whose coordinates do not rise strictly along their axis.
constexpr int DOCUMENT_PLANES = 1106;
// A block count below 0 or above the number of cells.
constexpr int DOCUMENT_BLOCK_COUNT = 1107;
// A record's cell address outside the box.
constexpr int DOCUMENT_CELL_ADDRESS = 1108;
// A record's material number that names no material of the list.
constexpr int DOCUMENT_MATERIAL_NUMBER = 1109;
// A record's ambiance or output number that names no condition of its list.
constexpr int DOCUMENT_CONDITION_NUMBER = 1110;
// The file ends inside a section or a record.
constexpr int DOCUMENT_TRUNCATED = 1111;
// A number field that does not read, a record line without its key ("C=", "M=", "I=", "O="), or a
// name holding a line end.
constexpr int DOCUMENT_MALFORMED = 1112;
// A value of a material (conductivity, density, specific heat) or of a condition (flux, surface
// resistance, temperature) that is not a number, not one a float holds, or a number followed by
// other characters (see IsDocumentNumber).
constexpr int DOCUMENT_NOT_A_NUMBER = 1113;

// The codes of the writer besides those of FileReplace.h (0 success; on failure the file on disk
// is left as it was).
// The document has no cell box to write.
constexpr int DOCUMENT_NO_CELL_BOX = 1120;
// A text longer than its column (12 characters for the values of the materials and conditions),
// or a name holding a line end: written, it would spoil the line it stands on.
constexpr int DOCUMENT_TEXT_TOO_LONG = 1121;
// A value of a material or a condition that is not a number: written, the file would not read.
constexpr int DOCUMENT_VALUE_NOT_A_NUMBER = 1122;

// The largest number of cells a document may hold.
constexpr long long DOCUMENT_CELL_LIMIT = 1000000;
// The most cells along one axis: the block records give a cell address three columns.
constexpr int DOCUMENT_AXIS_CELL_LIMIT = 999;
constexpr int DOCUMENT_MESH_LEVEL_LIMIT = 8;

// The associated file of a document and the names derived from it.
struct DocumentPath {
    // Set while no file is associated (an empty full path).
    BYTE noFile = 1;
    CString fullPath;
    // Directory (with its separator) followed by the name without extension: the base of the
    // files the solver writes next to the document.
    CString basePath;
    CString fileExtension;
    CString defaultExtension = DOCUMENT_DEFAULT_EXTENSION;
    // The file name without extension.
    CString title;
};

// Fills every member but defaultExtension from the path.
void SplitDocumentPath(const CString& path, DocumentPath& out);

// The text of the document file.
int BuildDocumentFileText(const CModelData& model, std::string& out);
// Writes the document file: 0, DOCUMENT_NO_CELL_BOX, DOCUMENT_TEXT_TOO_LONG,
// DOCUMENT_VALUE_NOT_A_NUMBER or a code of FileReplace.h. On failure the file at path is left as it was.
int WriteDocumentFile(const CModelData& model, const std::string& path);
// Reads the document file into the model: 0, or one of the DOCUMENT_ reader codes with the model
// unchanged. On success the materials' id index is rebuilt, the new box heads the cell-box list
// (the only box) and is current, and its cells without a record are removed.
int ReadDocumentFile(const std::string& path, CModelData& model);

// Whether a value text of a material or a condition may stand in the document: a number as the
// modeler reads one (CTextString::ToFloat, a decimal comma allowed), within the float range, that
// is the whole text (CTextString::IsWholeNumber: no characters after it) and holds no line end; or
// no text at all (blanks only), which the lists hold for a value the user left empty.
bool IsDocumentNumber(const char* text);

// The characters of the line from column start, at most count of them, without leading and
// trailing blanks; empty when the line is shorter than start.
CTextString ReadField(const CTextString& line, const int& start, const int& count);
CString ReadFieldString(const CTextString& line, const int& start, const int& count);
// ReadField as a whole number: 0 when the field is not one, with ok (when given) cleared.
int ReadFieldInt(const CTextString& line, const int& start, const int& count, bool* ok = nullptr);
