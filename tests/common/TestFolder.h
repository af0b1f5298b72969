// A folder of the running test's own, for the files it writes: made new under the system's
// temporary folder with a name that no other test, run or user can hold (the suite, the test and
// a unique end that mkdtemp chooses), and removed with everything in it when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

class CTestFolder
{
  public:
    explicit CTestFolder(const char* stem = "test")
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("pavelto_") + stem;
        if (info)
            name += std::string("_") + info->test_suite_name() + "_" + info->name();
        // Parameterised tests have '/' in their names.
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        }
        std::string pattern = (std::filesystem::temp_directory_path() / (name + "_XXXXXX")).string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data()))
            m_path = buffer.data();
        else
            ADD_FAILURE() << "no temporary folder " << pattern;
    }
    ~CTestFolder()
    {
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    CTestFolder(const CTestFolder&) = delete;
    CTestFolder& operator=(const CTestFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // The path of a file of that name in the folder.
    std::string File(const std::string& name) const { return (m_path / name).string(); }

  private:
    std::filesystem::path m_path;
};
