// The entry of the data test programs: a core application (no windows)
// and the template database.
#include <QCoreApplication>
#include <gtest/gtest.h>
#include "support/data/dataenv.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests (their discovery at build time) needs no database.
    if (!GTEST_FLAG_GET(list_tests))
        testenv::installGlobal();
    return RUN_ALL_TESTS();
}
