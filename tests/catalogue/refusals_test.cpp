// A database that refuses every change: each list window's delete and
// "禁用" and each dialog's save show the refusal in the error box, leave
// the rows as they were and keep the window working.
#include "support/testenv.h"
#include "catalogue/itemwindows.h"
#include "catalogue/packagewindows.h"
#include "core/data/datamodule.h"
#include "core/data/session.h"
#include "core/registry.h"
#include "platform/ui/msgbox.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

using testenv::click;
using testenv::find;
using testenv::type;

namespace {

class RefusalsTest : public testenv::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        session::CurrentOperator() = session::SuperUser;
        registry::clear();
        catalogue::createCatalogueItemForms();
        catalogue::createPackageForms();
        exec("insert into [服务项目]([项目编号],[项目名称],[禁用]) values('001','足疗',0)");
        exec("insert into [员工信息]([员工编号],[员工姓名],[禁用]) values('E01','张三',0)");
        exec("insert into [床位信息]([座号],[备注]) values('A1','')");
        exec("insert into [套餐信息]([套餐编号],[套餐名称],[售价],[禁用]) values('T01','疗程',100,0)");
        exec("insert into [服务类别]([类别名称]) values('足部')");
    }
    void TearDown() override
    {
        registry::destroyForms();
        registry::clear();
        ProgramTest::TearDown();
    }
    void refuseChangesTo(const QStringList& tables)
    {
        for (const QString& t : tables)
            for (const char* op : {"insert", "update", "delete"})
                exec(QStringLiteral("create trigger [refuse_%2_%1] before %2 on [%1] "
                                    "begin select raise(abort, 'refused by test'); end")
                         .arg(t, QString::fromLatin1(op)));
    }
    // What the tables hold, to compare before and after.
    QString contents()
    {
        return scalar("select (select group_concat([项目编号]||[禁用]) from [服务项目])||'|'||"
                      "(select group_concat([员工编号]||[禁用]) from [员工信息])||'|'||"
                      "(select group_concat([座号]) from [床位信息])||'|'||"
                      "(select group_concat([套餐编号]||[禁用]) from [套餐信息])||'|'||"
                      "(select group_concat([类别名称]) from [服务类别])")
            .toString();
    }
};

TEST_F(RefusalsTest, ListsAndDialogsShowTheRefusalAndKeepTheRows)
{
    refuseChangesTo({"服务项目", "员工信息", "床位信息", "套餐信息", "套餐明细", "服务类别"});
    const QString before = contents();
    struct Case {
        const char* window;
        std::function<void(QWidget*)> act;
    };
    const auto press = [](const char* name) {
        return [=](QWidget* w) { click(w, name); };
    };
    const auto trigger = [](const char* name) {
        return [=](QWidget* w) { w->findChild<QAction*>(name)->trigger(); };
    };
    // A dialog opened by the list's button: fields filled, "保存" pressed.
    const auto save = [this](const char* button, std::function<void(QDialog*)> fill) {
        return [=, this](QWidget* w) {
            nextDialog([=](QDialog* d) {
                fill(d);
                click(d, "BitBtn1");
                EXPECT_TRUE(d->isVisible()) << "a refused save keeps the dialog";
            });
            click(w, button);
        };
    };
    const Case cases[] = {
        {"TfwxmszForm", press("BitBtn3")},
        {"TfwxmszForm", trigger("N4")},
        {"TfwxmszForm", save("BitBtn1", [](QDialog* d) {
             type(d, "Edit1", "002");
             type(d, "Edit2", "推拿");
         })},
        {"TfwxmszForm", save("BitBtn2", [](QDialog* d) { type(d, "Edit2", "足疗加长"); })},
        {"TygglForm", press("BitBtn3")},
        {"TygglForm", trigger("N5")},
        {"TygglForm", save("BitBtn1", [](QDialog* d) {
             type(d, "Edit1", "E02");
             type(d, "Edit2", "李四");
         })},
        {"TcwszForm", press("BitBtn3")},
        {"TcwszForm", save("BitBtn2", [](QDialog* d) { type(d, "Edit2", "靠窗"); })},
        {"TtcszForm", press("BitBtn3")},
        {"TtcszForm", trigger("N4")},
        // The look-up list editor's add, reached from the service dialog.
        {"TfwxmszForm", [this](QWidget* w) {
             nextDialog([this](QDialog* d) {
                 modals.next([this](QWidget* editor) {
                     modals.next([](QWidget* add) {
                         type(add, "Edit1", "推拿");
                         click(add, "BitBtn1");
                         EXPECT_TRUE(add->isVisible());
                         return 0;
                     });
                     click(editor, "BitBtn1");
                     click(editor, "BitBtn2");
                     return 0;
                 });
                 click(d, "SpeedButton1");
             });
             click(w, "BitBtn1");
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window << " case " << n++);
        messages.clear();
        modals.next([&](QWidget* w) {
            c.act(w);
            return 0;
        });
        ASSERT_TRUE(registry::open(c.window));
        ASSERT_FALSE(messages.empty()) << modals.shown().join(",").toStdString();
        bool refused = false;
        for (const testenv::Message& m : messages.all())
            if (m.flags == ui::MB_ERROR && m.text.contains("refused by test")) refused = true;
        EXPECT_TRUE(refused) << modals.shown().join(",").toStdString() << messages.texts().join(" / ").toStdString();
        EXPECT_EQ(contents(), before);
    }
}

} // namespace
