// Ground of the window tests of held bills, debts, renewal and return:
// the checkout windows created as at start-up, a member with a card, the
// front desk's labels kept, receipts caught instead of shown.
#pragma once
#include "checkout/windows.h"
#include "core/data/consoletext.h"
#include "core/data/datamodule.h"
#include "core/data/session.h"
#include "core/registry.h"
#include "core/services.h"
#include "platform/report/preview.h"
#include "platform/text/text.h"
#include "platform/ui/msgbox.h"
#include "support/testenv.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

// Gives the payment window tests a fixed clock, an operator, the member A001 with a small
// catalogue, and helpers that script modal windows and read the database back as text. SetUp
// builds this state and TearDown undoes the global parts: hooks, service entries, forms, registry
// and clock. Scripts are queued with then() or open() and run when the next modal window appears.
// PrintTo sits in QString's own namespace because GoogleTest finds it by argument-dependent
// lookup, and it makes failed comparisons readable.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace paymenttest {
using Script = std::function<void(QWidget*)>;
using testenv::click;
using testenv::find;
using testenv::type;

// Looks for a label first and falls back to a line edit, so one call reads either kind; a label
// wins if both carry the name.
inline QString shown(QWidget* w, const char* name)
{
    if (auto* l = w->findChild<QLabel*>(name)) return l->text();
    return find<QLineEdit>(w, name)->text();
}
// click() rather than setChecked(), because only the former emits clicked() and runs handlers
// connected to it.
inline void choose(QWidget* w, const char* name) { find<QRadioButton>(w, name)->click(); }
// Setting text from code does not emit editingFinished, so the windows' recalculation on leaving a
// field is triggered by hand.
inline void leave(QWidget* w, const char* name) { Q_EMIT find<QLineEdit>(w, name)->editingFinished(); }

class PaymentWindowTest : public testenv::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        session::CurrentOperator() = QStringLiteral("收银小李");
        text::setFixedNow(QDateTime(QDate(2024, 2, 27), QTime(10, 15, 0)));
        registry::clear();
        checkout::createForms();
        exec("insert into [会员卡信息]([会员卡名称],[服务折扣],[产品折扣]) values('金卡',1,1)");
        // Balance 500, spent 1000, paid 2000 and points 80 are repeated in the console labels
        // below; change both together, as tests compare later values with them.
        exec("insert into [会员信息]([会员卡号],[会员姓名],[会员类型],[卡内余额],[已消费金额],[累计交费],[积分],"
             "[会员生日],[联系电话],[会员密码]) values('A001','王芳','金卡',500,1000,2000,80,'05-20','13800000000','')");
        exec("insert into [服务项目]([项目编号],[项目名称],[所属类别],[单价],[底价],[服务时间(分钟)]) "
             "values('S01','足疗','足部',100,60,45),('S02','推拿','按摩',80,50,60),('S03','刮痧','理疗',30,0,20)");
        exec("insert into [员工类型]([类型名称]) values('技师')");
        exec("insert into [员工信息]([员工编号],[员工姓名],[员工类型]) values('E01','小张','技师')");
        // The document is shared, so it outlives the preview, which is closed at once to let the
        // test go on. The hook holds this and therefore has to be removed in TearDown.
        report::setPreviewHook([this](TVornPreview* p) {
            receipt = p->document();
            p->close();
        });
        keepConsoleLabels();
        services::setConsoleLabel("Label11", "A001");
        services::setConsoleLabel("Label12", "王芳");
        services::setConsoleLabel("Label13", "金卡");
        services::setConsoleLabel("Label14", "05-20");
        services::setConsoleLabel("Label15", console::balanceText(2000));
        services::setConsoleLabel("Label16", console::balanceText(500));
        services::setConsoleLabel("Label17", "13800000000");
        services::setConsoleLabel("Label18", console::pointsLabelText(80));
        services::setConsoleLabel("Label20", console::consumptionTotalText(1000));
    }
    // GoogleTest also calls this when SetUp was skipped early, as PaymentScreens does, so the
    // steps must cope with nothing having been set up.
    void TearDown() override
    {
        report::setPreviewHook({});
        services::entries() = services::Entries{};
        registry::destroyForms();
        registry::clear();
        text::clearFixedNow();
        ProgramTest::TearDown();
    }
    // The next modal window runs the script.
    void then(const Script& s)
    {
        // The script is captured by value because it runs later, when the lambda passed in may be
        // gone. Locals it captures by reference must still be alive then.
        modals.next([s](QWidget* w) {
            s(w);
            return 0;
        });
    }
    // Opens a window through its registered opener and runs the script in it.
    void open(const QString& opener, const Script& s, const QString& card = {})
    {
        then(s);
        registry::open(opener, card);
    }
    QStringList rows(const QString& sql)
    {
        // One string per row with cells joined by "|", NULL shown as <null>. An empty result gives
        // an empty list, so comparing with a single string also proves there is no second row.
        db::DataSet ds(&dm_->mainADOC, sql);
        ds.open();
        QStringList out;
        for (ds.first(); !ds.eof(); ds.next()) {
            QStringList cells;
            for (int i = 0; i < ds.fieldCount(); ++i)
                cells << (ds.value(i).isNull() ? QStringLiteral("<null>") : ds.value(i).toString());
            out << cells.join('|');
        }
        return out;
    }
    qint64 count(const QString& table) { return scalar("select count(*) from [" + table + "]").toLongLong(); }
    bool printed(const QString& text) const { return receipt && receipt->texts().contains(text); }
    // An operator whose rights are the given ones, granted or not.
    void signInWithRights(const QString& rights)
    {
        // The rights string is a list of value tuples, which have to name 收银员 to apply to this
        // operator.
        session::CurrentOperator() = QStringLiteral("收银员");
        exec("insert into [工作人员操作权限]([操作人员],[系统功能类别],[系统功能名称],[操作权限]) values" + rights);
    }

    // Null until a preview has opened; a later preview replaces it.
    std::shared_ptr<const report::Document> receipt;
};
} // namespace paymenttest
