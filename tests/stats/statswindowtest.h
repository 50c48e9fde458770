// The ground of the statistics window tests: the fixture day, the
// statistics windows made and registered, every preview kept (and written
// as PDF when STATS_SHOTS names a folder).
#pragma once
#include "stats/statsfixture.h"
#include "stats/windows.h"
#include "core/registry.h"
#include "core/data/session.h"
#include "platform/crypto/crypto.h"
#include "platform/report/preview.h"
#include "platform/text/text.h"
#include "platform/ui/grid.h"
#include "support/testenv.h"

#include <QDir>
#include <QLabel>
#include <memory>
#include <vector>

// A derived fixture calls this SetUp first and makes its windows afterwards, since SetUp empties
// the registry. Previews are not shown to anyone: the hook keeps their documents in docs, and
// lastReport reads the newest one.
class StatsWindowTest : public testenv::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // Windows take today and the end of the shift from this clock, so it is fixed before any
        // is made.
        text::setFixedNow(QDateTime(QDate(2024, 5, 15), QTime(16, 0)));
        statsfixture::fill(dm_->mainADOC);
        // The password is stored as a hash; tests sign in with the plain text pw.
        for (const char* op : {"甲", "乙"})
            dm_->mainADOC.exec("insert into [操作人员]([操作人员],[操作密码],[签单额度]) values(:n,:p,0)",
                               {{"n", QString::fromUtf8(op)}, {"p", crypto::hashPassword("pw")}});
        session::CurrentOperator() = session::SuperUser;
        // Closing the preview at once lets the code that opened it go on. The hook captures this,
        // so TearDown removes it before the fixture is gone.
        report::setPreviewHook([this](TVornPreview* p) {
            docs.push_back(p->document());
            p->close();
        });
        registry::clear();
    }
    void TearDown() override
    {
        report::setPreviewHook({});
        registry::destroyForms();
        registry::clear();
        text::clearFixedNow();
        ProgramTest::TearDown();
    }
    // The texts of the last preview; written as PDF for looking at.
    QStringList lastReport(const QString& name)
    {
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // here and the next line returns before back() is called on an empty vector.
        EXPECT_FALSE(docs.empty());
        if (docs.empty()) return {};
        const QString out = qEnvironmentVariable("STATS_SHOTS");
        if (!out.isEmpty()) {
            QDir().mkpath(out);
            report::renderToPdf(*docs.back(), out + "/" + name + ".pdf");
        }
        return docs.back()->texts();
    }
    static QStringList column(QWidget* w, const char* grid, const QString& field)
    {
        return testenv::shownColumn(testenv::find<ui::DataGrid>(w, grid), field);
    }
    static QString label(QWidget* w, const char* name) { return testenv::find<QLabel>(w, name)->text(); }
    static void click(QWidget* w, const char* name) { testenv::click(w, name); }

    // Shared ownership keeps a document alive after its preview has closed.
    std::vector<std::shared_ptr<const report::Document>> docs;
};
