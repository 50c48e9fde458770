// Ground of the stock window tests: the subsystem's windows created once,
// a fixed clock, the operator signed in, previews kept instead of shown.
#pragma once
#include "core/data/session.h"
#include "core/registry.h"
#include "platform/report/preview.h"
#include "platform/text/clock.h"
#include "stock/windows.h"
#include "support/testenv.h"

#include <QComboBox>
#include <functional>
#include <memory>

namespace stocktest {
using Script = std::function<void(QWidget*)>;

class StockWindowTest : public testenv::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        session::CurrentOperator() = QStringLiteral("店长");
        text::setFixedNow(QDateTime(QDate(2026, 12, 15), QTime(9, 30, 0)));
        registry::clear();
        stock::createForms();
        report::setPreviewHook([this](TVornPreview* p) {
            previews.push_back(p->document());
            p->close();
        });
    }
    void TearDown() override
    {
        report::setPreviewHook({});
        registry::destroyForms();
        registry::clear();
        ProgramTest::TearDown();
    }
    // The next modal window runs the script.
    void then(const Script& s)
    {
        modals.next([s](QWidget* w) {
            s(w);
            return 0;
        });
    }
    // Opens a window as the front desk does and works in it.
    void open(const QString& window, const Script& s)
    {
        then(s);
        ASSERT_TRUE(registry::open(window));
    }
    static void choose(QWidget* w, const QString& combo, const QString& text)
    {
        auto* box = testenv::find<QComboBox>(w, combo);
        box->setCurrentIndex(box->findText(text));
    }
    QString row(const QString& sql) { return scalar(sql).toString(); }

    std::vector<std::shared_ptr<const report::Document>> previews;
};
} // namespace stocktest
