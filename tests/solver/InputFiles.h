// Scratch folders and line edits for the tests of the solver's input readers: the fixtures are
// read as lines, edited and written into a folder of their own for every test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace inputfiles {

inline std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// The lines of a file, without their line ends.
inline std::vector<std::string> FixtureLinesAt(const std::filesystem::path& path)
{
    std::string bytes = ReadBytes(path);
    std::vector<std::string> lines;
    std::string::size_type at = 0;
    while (at < bytes.size()) {
        auto end = bytes.find('\n', at);
        if (end == std::string::npos)
            end = bytes.size();
        lines.push_back(bytes.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

// The lines of a fixture of tests/data.
inline std::vector<std::string> FixtureLines(const char* name)
{
    return FixtureLinesAt(std::filesystem::path(TEST_DATA_DIR) / name);
}

inline std::string JoinLines(const std::vector<std::string>& lines, const char* lineEnd = "\n")
{
    std::string out;
    for (const std::string& l : lines)
        out += l + lineEnd;
    return out;
}

// One change to a file's lines; line numbers count from 1.
struct Edit {
    enum Kind { Replace, KeepFirst, Erase, Insert } kind;
    int line;
    std::string text;
};

inline Edit Replace(int line, std::string text) { return {Edit::Replace, line, std::move(text)}; }
// The file ends after its first n lines.
inline Edit KeepFirst(int n) { return {Edit::KeepFirst, n, {}}; }
inline Edit Erase(int line) { return {Edit::Erase, line, {}}; }
inline Edit Insert(int before, std::string text) { return {Edit::Insert, before, std::move(text)}; }

inline std::vector<std::string> Apply(std::vector<std::string> lines, const std::vector<Edit>& edits)
{
    for (const Edit& e : edits) {
        auto at = static_cast<std::vector<std::string>::difference_type>(e.line - 1);
        switch (e.kind) {
        case Edit::Replace:
            lines.at(static_cast<size_t>(e.line - 1)) = e.text;
            break;
        case Edit::KeepFirst:
            if (static_cast<size_t>(e.line) < lines.size())
                lines.resize(static_cast<size_t>(e.line));
            break;
        case Edit::Erase:
            lines.erase(lines.begin() + at);
            break;
        case Edit::Insert:
            lines.insert(lines.begin() + at, e.text);
            break;
        }
    }
    return lines;
}

// A fault: a good file with changes, and the code its reading ends with.
struct FaultCase {
    const char* name;
    std::vector<Edit> edits;
    int code;
};

// A folder of its own for the running test, removed with the object.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& stem = "readers")
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_path = std::filesystem::temp_directory_path() /
                 (stem + "_" + info->test_suite_name() + "_" + info->name() + "_" + std::to_string(getpid()));
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~ScratchFolder() { std::filesystem::remove_all(m_path); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::string Base(const std::string& name = "sample1") const { return (m_path / name).string(); }
    void Write(const std::string& fileName, const std::string& bytes) const { WriteBytes(m_path / fileName, bytes); }
    void Remove(const std::string& fileName) const { std::filesystem::remove(m_path / fileName); }

private:
    std::filesystem::path m_path;
};

} // namespace inputfiles
