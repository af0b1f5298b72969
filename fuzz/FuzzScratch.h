// The private folder of one fuzzing process, where every input is written as the file that the
// reader under test opens, so that the bytes take the same road as a file handed to Dravon.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The folder, made on first use under the system's temporary folder and removed when the process
// ends normally; every process has its own, so that runs in parallel do not share files.
const std::string& FuzzFolder();

// Writes the bytes to name inside the folder, replacing what was there, and answers the full path.
// A write that fails aborts: a fuzzer that silently reads a stale file would prove nothing.
std::string PutFuzzFile(const char* name, const uint8_t* data, size_t size);

// Sends standard output, where the readers print their diagnostics, to /dev/null: libFuzzer
// reports on standard error, and millions of runs would otherwise flood the log.
void SilenceStandardOutput();

// Aborts with a message when a property that the readers promise does not hold, so that libFuzzer
// keeps the input as a crash.
void FuzzCheck(bool holds, const char* what);
