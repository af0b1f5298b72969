// Writing a whole file so that a reader never meets a half-written one: the text goes into a
// temporary file beside the target, and only once it has been written, flushed to the disk and
// closed without error is the temporary renamed over the target; the folder is then flushed too,
// so that after a power failure the target holds either its old text or the new one, never an
// empty file. On any failure the target is left as it was and the temporary is removed.
//
// The temporary is named after the target: ".<name>.tmp-" followed by six characters (a hidden
// file beside the document). A save killed before its rename leaves one behind; the next save of
// the same target removes those that are older than it and that no running save holds (each save
// holds a lock on its own temporary until it is done).
//
// The write lands where writing to the path would land: a path that is a symbolic link (or a chain
// of them) keeps its link, and the file at its end is replaced. The new file keeps the permissions
// of the file it replaces; a file made anew gets those of an ordinary new file (0666 less the
// process's file-creation mask).
#pragma once

#include <string>

// The codes of the model's file writers (0 success).
constexpr int FILE_WRITE_OPEN_FAILED = 1;
constexpr int FILE_WRITE_FAILED = 2;
constexpr int FILE_WRITE_CLOSE_FAILED = 3;
constexpr int FILE_WRITE_RENAME_FAILED = 4;
// The file is in place, but the folder could not be flushed to the disk: a power failure could
// still bring the old file back.
constexpr int FILE_WRITE_FOLDER_SYNC_FAILED = 5;

// Whether a name in the target's folder is that of a temporary of a save of the target.
bool IsReplacementTemporaryName(const std::string& targetName, const std::string& name);

int ReplaceFileContents(const std::string& path, const std::string& text);
