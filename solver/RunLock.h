// CRunLock: the claim of one run on the results of its base name in its folder, so that two
// runs never write the same result files at once (two windows of the modeler, a run from a shell
// beside one from the modeler). The claim is an exclusive lock (flock) on a lock file beside the
// results, named after the base name with the extension "lck". The system drops the lock with
// the process however it ends, a kill included; the run removes the file when it lets the lock
// go, and a file that a killed run left behind is taken over by the next run, whose lock on it
// succeeds.
#pragma once

#include <string>

// Another running Dravon writes the results of this base name in this folder.
constexpr int RUN_LOCK_HELD = 4120;
// The lock file cannot be made beside the results (a folder without the right to write).
constexpr int RUN_LOCK_NOT_MADE = 4121;

class CRunLock
{
  public:
    CRunLock() = default;
    // Lets the lock go.
    ~CRunLock();
    CRunLock(const CRunLock&) = delete;
    CRunLock& operator=(const CRunLock&) = delete;

    // Claims the results of baseName: 0, RUN_LOCK_HELD or RUN_LOCK_NOT_MADE. Never waits.
    int Acquire(const std::string& baseName);
    // Removes the lock file and lets the lock go; nothing when no lock is held.
    void Release();
    bool IsHeld() const { return m_fd >= 0; }

    static std::string LockFileName(const std::string& baseName) { return baseName + ".lck"; }

  private:
    int m_fd = -1;
    std::string m_name;
};
