// One test program per folder; all share this entry so every test has a
// QApplication on the offscreen platform and the template database.
#include <QApplication>
#include <gtest/gtest.h>
#include "support/testenv.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests (their discovery at build time) needs no database.
    if (!GTEST_FLAG_GET(list_tests))
        testenv::installGlobal();
    return RUN_ALL_TESTS();
}
