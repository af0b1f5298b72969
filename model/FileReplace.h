// Writing a whole file so that a reader never meets a half-written one: the text goes into a
// temporary file beside the target, and only once it has been written and closed without error is
// the temporary renamed over the target. On any failure the target is left as it was.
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

int ReplaceFileContents(const std::string& path, const std::string& text);
