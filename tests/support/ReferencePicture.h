// Compares a picture pixel for pixel with a reference picture of tests/data.
//
// With PAVELTO_TEST_PNG_DIR set, the picture is also written there under its file name (that is
// how the references are made); a picture that differs is always written to the test's temporary
// folder, to be looked at.
#pragma once

#include "platform/gdi/DC.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <string>

// Fails the test when the context's picture differs from the reference in any pixel, naming the
// first one that differs.
inline void ExpectReferencePicture(const CDC& dc, const std::filesystem::path& reference)
{
    namespace fs = std::filesystem;
    const std::string file = reference.filename().string();
    if (const char* dir = std::getenv("PAVELTO_TEST_PNG_DIR"))
        SaveDCAsPng(dc, (fs::path(dir) / file).string().c_str());
    const QImage expected(QString::fromStdString(reference.string()));
    ASSERT_FALSE(expected.isNull()) << "no reference picture " << reference.string();
    const QImage& actual = *dc.GetImage();
    ASSERT_EQ(expected.size(), actual.size()) << file;
    int different = 0;
    int firstX = -1;
    int firstY = -1;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if ((expected.pixel(x, y) & 0xffffff) != (actual.pixel(x, y) & 0xffffff) && different++ == 0) {
                firstX = x;
                firstY = y;
            }
    if (different > 0)
        SaveDCAsPng(dc, (fs::path(testing::TempDir()) / file).string().c_str());
    EXPECT_EQ(different, 0) << file << ": first different pixel at (" << firstX << ", " << firstY
                            << "); the picture is in " << testing::TempDir();
}
