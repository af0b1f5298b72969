// A folder of its own for a test that names its files relative to the current folder (the
// modeler's runs use "sample1" there): made empty, the current folder while the test lasts, then
// removed.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

// The test runs in a folder of its own, its current folder while it lasts: the commands name
// their files relative to it.
class CurrentFolder
{
  public:
    explicit CurrentFolder(const std::string& name = "launches")
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path = std::filesystem::temp_directory_path() /
               (name + "_" + info->test_suite_name() + "_" + info->name() + "_" + std::to_string(getpid()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        m_previous = std::filesystem::current_path();
        std::filesystem::current_path(path);
    }
    ~CurrentFolder()
    {
        std::filesystem::current_path(m_previous);
        std::filesystem::remove_all(path);
    }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

    bool Has(const std::string& file) const { return std::filesystem::exists(path / file); }
    void Put(const std::string& file, const std::string& text) const { std::ofstream(path / file) << text; }

    std::filesystem::path path;

  private:
    std::filesystem::path m_previous;
};
