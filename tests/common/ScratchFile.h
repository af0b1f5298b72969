// Files for tests that read and write the disk: a name of its own for every test (the tests run
// as parallel processes), removed when the test ends, and whole-file byte access.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

class CScratchFile {
public:
    explicit CScratchFile(const char* stem)
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(stem) + "_" + (info ? info->test_suite_name() : "none") + "_" +
                           (info ? info->name() : "none") + "_" + std::to_string(getpid());
        m_path = (std::filesystem::temp_directory_path() / name).string();
    }
    ~CScratchFile()
    {
        std::error_code ignored;
        std::filesystem::remove(m_path, ignored);
    }
    CScratchFile(const CScratchFile&) = delete;
    CScratchFile& operator=(const CScratchFile&) = delete;

    const char* Path() const { return m_path.c_str(); }
    bool Exists() const { return std::filesystem::exists(m_path); }

    void Put(const std::string& bytes) const
    {
        std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    std::string Get() const
    {
        std::ifstream in(m_path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string m_path;
};
