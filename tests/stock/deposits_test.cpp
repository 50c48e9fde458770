// Deposits through their windows: a ticket with its print, the member
// look-up, a partial take-out and a refused one, the default list.
#include "platform/ui/grid.h"
#include "stockenv.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace {
using namespace testenv;
using stocktest::Script;

// Drives the deposit window and its dialogs the way a user would, then checks the grids, the
// message texts, the table rows and the print previews. A script for a dialog is handed to then()
// before the click that opens the dialog, so nested dialogs read from the inside out. SetUp
// supplies two products and one member. The ticket numbers and expiry dates in the tests rest on a
// current date of 2026-12-15.
class DepositWindowTest : public stocktest::StockWindowTest {
protected:
    void SetUp() override
    {
        StockWindowTest::SetUp();
        exec("insert into [产品信息]([产品编号],[产品名称],[单位]) values('P01','精油','瓶'),('P02','面膜','片')");
        exec("insert into [会员信息]([会员卡号],[会员姓名],[性别],[联系电话]) values('A001','王芳','女','13800000000')");
    }
    // Returns a script that adds one product to an open ticket. It captures its arguments by value
    // because it runs, and queues a further script, after item() has returned.
    Script item(const QString& code, const QString& qty, QDate valid = {})
    {
        return [this, code, qty, valid](QWidget* dlg) {
            // A failed ASSERT inside a lambda leaves that lambda alone; the test around it goes
            // on.
            ASSERT_TRUE(dm_->ADODS_jcsp.locate("产品编号", code));
            then([qty, valid](QWidget* d) {
                type(d, "Edit1", qty);
                // The default QDate is invalid, so without a date the box stays unticked and the
                // item is saved with 无 as its expiry.
                if (valid.isValid()) {
                    find<QCheckBox>(d, "CheckBox1")->click();
                    find<QDateEdit>(d, "DateEdit1")->setDate(valid);
                }
                click(d, "BitBtn1");
            });
            click(dlg, "SpeedButton2");
        };
    }
    // Joins name and remaining quantity for each row shown, so 精油 with 3 left reads 精油3. Both
    // columns come from the same grid and have equal length.
    static QStringList held(QWidget* w)
    {
        auto* g = find<ui::DataGrid>(w, "DBGrid1");
        QStringList out;
        const QStringList goods = shownColumn(g, "商品名称"), left = shownColumn(g, "剩余数量");
        for (int i = 0; i < goods.size(); ++i) out << goods[i] + left[i];
        return out;
    }
};

TEST_F(DepositWindowTest, ATicketIsSavedPrintedAndTakenOutInPortions)
{
    open("TspjcForm", [&](QWidget* w) {
        then([&](QWidget* d) {
            // The number is JC, the date 20261215 and a four-digit counter starting at 0001.
            EXPECT_EQ(find<QLabel>(d, "Label5")->text(), "JC202612150001");
            click(d, "BitBtn2");   // no member
            type(d, "Edit1", "王");
            click(d, "SpeedButton1");
            ASSERT_TRUE(dm_->ADODS_jchy.locate("会员卡号", "A001"));
            EXPECT_EQ(dm_->ADODS_jchy.recordCount(), 1);
            click(d, "BitBtn4");
            EXPECT_EQ(find<QLineEdit>(d, "Edit2")->text(), "王芳");
            // The name of a looked-up member is locked, unlike that of the walk-in customer tested
            // further down.
            EXPECT_FALSE(find<QLineEdit>(d, "Edit2")->isEnabled());
            click(d, "BitBtn2");   // no items
            item("P01", "0")(d);   // refused, then typed again below
            item("P01", "3")(d);
            item("P02", "2", QDate(2026, 12, 20))(d);
            // The blanks around the remark are there to be trimmed; the stored text is 柜台2.
            type(d, "Edit5", " 柜台2 ");
            click(d, "BitBtn2");
        });
        click(w, "SpeedButton1");
        EXPECT_EQ(held(w), (QStringList{"精油3", "面膜2"}));

        // Two of the three bottles, then two more is refused, the rest goes.
        ASSERT_TRUE(dm_->ADODS_spjc.locate("商品名称", "精油"));
        // The script has to be queued before SpeedButton2 is clicked, since that click opens the
        // take-out dialog.
        then([](QWidget* t) {
            EXPECT_EQ(find<QLabel>(t, "Label8")->text(), "3");
            EXPECT_EQ(find<QLabel>(t, "Label9")->text(), "计量单位：瓶");
            click(t, "BitBtn1");   // empty
            // The empty attempt left the dialog open, so the same dialog now takes 2 of the 3.
            type(t, "Edit1", "2");
            type(t, "Edit2", "先拿两瓶");
            click(t, "BitBtn1");
        });
        click(w, "SpeedButton2");
        ASSERT_TRUE(dm_->ADODS_spjc.locate("商品名称", "精油"));
        then([](QWidget* t) {
            // One bottle is left, so 2 is refused and the dialog stays up for the corrected
            // quantity.
            type(t, "Edit1", "2");
            click(t, "BitBtn1");
            EXPECT_TRUE(t->isVisible());
            type(t, "Edit1", "1");
            click(t, "BitBtn1");
        });
        click(w, "SpeedButton2");
        // With nothing left, 精油 drops out of the default list.
        EXPECT_EQ(held(w), (QStringList{"面膜2"}));
        // Ticking the box brings used-up items back once the query button is clicked, which makes
        // 精油 selectable again.
        find<QCheckBox>(w, "CheckBox1")->setChecked(true);
        click(w, "BitBtn1");
        ASSERT_TRUE(dm_->ADODS_spjc.locate("商品名称", "精油"));
        // No script is queued here: a used-up item gives a message in place of the dialog.
        click(w, "SpeedButton2");
        // The take-out rows record what was left after each: 3 - 2 = 1, then 1 - 1 = 0. The
        // refused attempt left no row.
        EXPECT_EQ(shownColumn(find<ui::DataGrid>(w, "DBGrid2"), "剩余数量"), (QStringList{"1", "0"}));
    });
    EXPECT_EQ(messages.texts(), (QStringList{"请选择寄存商品会员！", "请添加要寄存的商品！", "寄存数量不正确！",
                                             "请输入取出数量！", "取出数量不能大于剩余数量！", "该寄存商品已全部取出！"}));
    // The deposited quantity of 精油 is still 3 after both take-outs; these lower the remaining
    // quantity, not this column.
    EXPECT_EQ(row("select group_concat([寄存单号]||[卡号]||[客人姓名]||[商品名称]||[数量]||[有效期]||[操作员]||[备注],',') "
                  "from [商品寄存]"),
              "JC202612150001A001王芳精油3无店长柜台2,JC202612150001A001王芳面膜22026-12-20店长柜台2");
    ASSERT_EQ(previews.size(), 1u);
    const QStringList ticket = previews[0]->texts();
    EXPECT_TRUE(ticket.contains("寄存商品单"));
    EXPECT_TRUE(ticket.contains("单号：JC202612150001  卡号：A001  客人：王芳  13800000000"));
    EXPECT_TRUE(ticket.contains("记录数：2"));
    // The total quantity, 3 + 2, printed as a text of its own; contains() on a string list
    // compares whole entries.
    EXPECT_TRUE(ticket.contains("5")) << ticket.join('|').toStdString();
}

TEST_F(DepositWindowTest, TheDefaultListHidesWhatIsGoneOrExpired)
{
    // One row for each way to be listed or hidden: no expiry, expired yesterday, expiring today,
    // and nothing left. An item still counts as valid on its expiry day.
    exec("insert into [商品寄存]([寄存单号],[客人姓名],[商品名称],[数量],[剩余数量],[有效期]) values"
         "('JC1','甲','无期限',1,1,'无'),('JC2','乙','昨天到期',1,1,'2026-12-14'),"
         "('JC3','甲','今天到期',1,1,'2026-12-15'),('JC4','乙','已取完',1,0,'无')");
    open("TspjcForm", [&](QWidget* w) {
        EXPECT_EQ(held(w), (QStringList{"无期限1", "今天到期1"}));
        type(w, "Edit1", "乙");
        // Both items of 乙 are hidden by default, one expired and one used up, so the name filter
        // alone finds nothing.
        click(w, "BitBtn1");
        EXPECT_EQ(held(w), QStringList());
        find<QCheckBox>(w, "CheckBox1")->setChecked(true);
        click(w, "BitBtn1");
        EXPECT_EQ(held(w), (QStringList{"昨天到期1", "已取完0"}));
        // Deleting one item of a ticket with its take-outs.
        ASSERT_TRUE(dm_->ADODS_spjc.locate("商品名称", "昨天到期"));
        // The question is confirmed without a prepared answer, and the other item of 乙 stays.
        click(w, "SpeedButton3");
        EXPECT_EQ(held(w), (QStringList{"已取完0"}));
        find<QTabWidget>(w, "PageControl1")->setCurrentIndex(1);
        // No take-out exists in this test, yet the report still opens its preview.
        click(w, "SpeedButton4");
    });
    EXPECT_EQ(messages.texts(), (QStringList{"删除该寄存单其取出记录将一并删除，确定删除吗？"}));
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_TRUE(previews[0]->texts().contains("商品取出记录"));
}
}

namespace {
TEST_F(DepositWindowTest, AWalkInCustomerTypesHisOwnNameAndPhone)
{
    open("TspjcForm", [&](QWidget* w) {
        then([&](QWidget* d) {
            type(d, "Edit1", "00000");
            click(d, "SpeedButton1");
            ASSERT_TRUE(dm_->ADODS_jchy.locate("会员卡号", "00000"));
            click(d, "BitBtn4");
            // The card number 00000 reverses the locking: the card is fixed while name and phone
            // are open for typing.
            EXPECT_FALSE(find<QLineEdit>(d, "Edit1")->isEnabled());
            EXPECT_TRUE(find<QLineEdit>(d, "Edit2")->isEnabled());
            EXPECT_TRUE(find<QLineEdit>(d, "Edit3")->isEnabled());
            click(d, "BitBtn1");   // 新寄存
            EXPECT_TRUE(find<QLineEdit>(d, "Edit1")->isEnabled());
            EXPECT_EQ(find<QLineEdit>(d, "Edit1")->text(), "");
            // A card typed without a look-up is saved as typed.
            type(d, "Edit1", "B777");
            item("P02", "1")(d);
            // This is the box of the ticket dialog, not the expiry box of the item dialog;
            // unticked, the save prints nothing.
            find<QCheckBox>(d, "CheckBox1")->setChecked(false);
            click(d, "BitBtn2");
        });
        click(w, "SpeedButton1");
    });
    EXPECT_EQ(row("select [卡号] from [商品寄存]"), "B777");
    EXPECT_TRUE(previews.empty());
}
}
