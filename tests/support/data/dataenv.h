// Shared ground of the data tests: a temporary program folder with a
// fresh delivered database, and nothing of the windows.
#pragma once
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>
#include <gtest/gtest.h>

#include "core/data/datamodule.h"
#include "platform/db/db.h"

namespace testenv {
// Called once by the test main.
void installGlobal();

// The password of "超级用户" in every test database.
inline const QString SuperPassword = QStringLiteral("admin");

// The folder of the template database, made once per run.
QString templateDir();

// Makes the file unwritable as a write-protected medium is: by its
// permissions, and for root by the immutable flag. False when neither
// holds here. makeWritable undoes it.
bool makeUnwritable(const QString& path);
void makeWritable(const QString& path);

// The rows a query gives, each as "field|field|...".
QStringList rowsOf(db::Connection& c, const QString& sql);

// A test with its own program folder and open database.
class DataTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    QString programDir() const;
    // Runs a statement on the test database and returns the first value.
    QVariant scalar(const QString& sql);
    void exec(const QString& sql);

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<TdorvexDMForm> dm_;
};
}
