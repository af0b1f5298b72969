// CAtomicFileWriter: writes one result file of a run so that no reader ever finds a part of it
// under its name. The bytes go into a temporary file beside the final one (the final name
// followed by ".tmp", in the same folder, so that the rename stays on one file system); only
// once every byte has been written and flushed to the file system is the temporary renamed to
// the final name. A run killed while it writes leaves at most the temporary, which the next
// writing of the same file replaces. The file is not forced to the disk (a sync costs a small
// run more than its computation): results that a power failure takes are made again by the next
// run, unlike a document, whose saves do go to the disk.
//
// A name that already holds something other than a plain file (a device, a pipe, a symbolic
// link) is written through instead, as a stream writes it, and keeps what it is; a link that a
// failed write went through is removed, so that it does not lead to part of a result.
//
// The temporary's name is fixed: the run that writes it holds its base name alone (CRunLock), and
// an older temporary left by a killed run is removed before a new one is made, never written
// through. The file gets the permissions of a new file (0666 less the process's mask).
#pragma once

#include <cstdio>
#include <string>

class CAtomicFileWriter
{
  public:
    // Starts the temporary of fileName (none for a null name).
    explicit CAtomicFileWriter(const char* fileName);
    // A writer not committed removes its temporary: the caller gave up on the file.
    ~CAtomicFileWriter();
    CAtomicFileWriter(const CAtomicFileWriter&) = delete;
    CAtomicFileWriter& operator=(const CAtomicFileWriter&) = delete;

    bool IsOpen() const { return m_file != nullptr; }
    // True while the temporary is open and every write so far has gone through. The first
    // failure sticks: later writes do nothing and Commit answers false.
    bool IsGood() const { return m_file != nullptr && m_good; }
    void Write(const char* data, size_t size);
    void Write(const std::string& text) { Write(text.data(), text.size()); }
    // Gives the file its name: true when it is whole under it. On false no part of it is left
    // under either name, and the final name is as it was.
    bool Commit();

    // The temporary name of a result file.
    static std::string TemporaryName(const std::string& fileName);

  private:
    void Discard();
    void RemoveLinkWrittenThrough() const;

    std::string m_name;
    // Empty when the file is written through its own name.
    std::string m_temporary;
    std::FILE* m_file = nullptr;
    bool m_good = false;
};

// Writes text as the whole file fileName through a CAtomicFileWriter; false (and no file) when
// any step fails.
bool WriteFileAtomically(const char* fileName, const std::string& text);
