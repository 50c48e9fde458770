// The member photos: the gallery of the member dialog, the photo editor
// and the enlarged view, driven as an operator would.
#include "support/testenv.h"
#include "members/cardtypewindows.h"
#include "members/hyxxs.h"
#include "members/memberwindows.h"
#include "members/photo.h"
#include "members/xzzp.h"
#include "core/data/datamodule.h"
#include "core/registry.h"
#include "core/data/session.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <functional>

using testenv::find;

namespace {

// Drives the member dialog's photo gallery, the photo editor and the enlarged view with small
// picture files written for each test. SetUp stores member E1 and puts its number on the console,
// where the edit opener finds it. addRow() stores photos before the dialog opens and stored()
// reads them back after it has closed. editMember(), inEditor() and nextFileChoice() script
// windows nested in one another, each queued before the press that opens its window. Gallery
// changes stay in the dialog until BitBtn6 saves them; BitBtn7 drops them.
class MemberPhotosTest : public testenv::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        session::CurrentOperator() = session::SuperUser;
        registry::clear();
        members::createCardTypeForms();
        members::createMemberForms();
        keepConsoleLabels();
        exec("insert into [会员信息]([会员卡号],[会员姓名],[会员类型],[会员生日],[永久会员],[会员密码],[套餐编号]) "
             "values('E1','甲','金卡','00-00',1,'','无')");
        consoleLabels.insert("Label11", "E1");
    }
    void TearDown() override
    {
        registry::destroyForms();
        registry::clear();
        ProgramTest::TearDown();
    }

    QString picture(const QString& name, int w = 64, int h = 48, const char* format = "JPG")
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        // Joined without a separator, so programDir() has to end with one. The returned path is
        // the text that rows and slots hold, and tests compare it as it stands.
        const QString path = programDir() + name;
        EXPECT_TRUE(image.save(path, format));
        return path;
    }
    void addRow(int n, const QString& path, const QString& caption, const QString& description = {})
    {
        db::DataSet& q = dm_->ADOQ_change;
        // The data set is shared, so it is closed before its query is replaced.
        q.close();
        // Names no columns, so the values must keep the table's order: card number, sequence
        // number, path, caption, description. Parameters spare the paths and captions any
        // escaping.
        q.setSql("insert into [会员照片] values('E1',:n,:p,:c,:d)");
        q.setParam("n", n);
        q.setParam("p", path);
        q.setParam("c", caption);
        q.setParam("d", description);
        q.execSql();
    }
    QString stored()
    {
        // Gives number:caption for each photo of E1 in sequence order, so gaps, repeats and wrong
        // renumbering all show in one string.
        return scalar("select group_concat([序号]||':'||[简要说明], '|') from "
                      "(select * from [会员照片] where [会员卡号]='E1' order by [序号])")
            .toString();
    }
    void editMember(std::function<void(ThyxxsForm*)> script)
    {
        modals.next([script](QWidget* w) {
            script(qobject_cast<ThyxxsForm*>(w));
            return int(QDialog::Rejected);
        });
        ASSERT_TRUE(registry::open("ThyxxsForm.edit"));
    }
    // Scripts the picture-open dialog of the editor: picks the file.
    void nextFileChoice(const QString& path)
    {
        modals.next([path](QWidget* w) {
            auto* fd = qobject_cast<QFileDialog*>(w);
            EXPECT_NE(fd, nullptr);
            // A window of another kind fails the test and is rejected, instead of being used
            // through a null pointer.
            if (!fd) return int(QDialog::Rejected);
            fd->selectFile(path);
            // accept() is protected in QFileDialog but public in QDialog; the virtual call still
            // runs the file dialog's own version.
            static_cast<QDialog*>(fd)->accept();
            return int(QDialog::Accepted);
        });
    }
    // Presses a gallery button and runs the script in the editor it opens.
    void inEditor(ThyxxsForm* d, const char* button, std::function<void(TxzzpForm*)> script)
    {
        modals.next([script](QWidget* w) {
            script(qobject_cast<TxzzpForm*>(w));
            return int(QDialog::Rejected);
        });
        find<QPushButton>(d, button)->click();
    }
    // A red panel background marks the selected photo.
    static bool isRed(QFrame* panel) { return panel->palette().color(QPalette::Window) == QColor(255, 0, 0); }
};

TEST_F(MemberPhotosTest, AtMostFiftyPhotos)
{
    const QString file = picture("p.jpg");
    // Starts one below the limit, so the same dialog shows both sides of it: the fiftieth photo is
    // taken, the next is refused. All rows can share one file.
    for (int i = 0; i < 49; ++i) addRow(i, file, QStringLiteral("照%1").arg(i));
    editMember([&](ThyxxsForm* d) {
        EXPECT_EQ(d->PhotoCount, 49);
        inEditor(d, "BitBtn8", [&](TxzzpForm* e) {
            EXPECT_EQ(e->windowTitle(), "选择照片");
            EXPECT_TRUE(e->AddMode);
            EXPECT_EQ(e->PhotoPath, "");
            // Queued inside the editor's script, because N1 opens the file dialog while the editor
            // is still showing.
            nextFileChoice(file);
            testenv::find<QAction>(e, "N1")->trigger();
            EXPECT_EQ(e->PhotoPath, file);
            testenv::find<QLineEdit>(e, "Edit1")->setText(" 第五十 ");
            testenv::find<QPushButton>(e, "BitBtn1")->click();
        });
        EXPECT_EQ(d->PhotoCount, 50);
        EXPECT_EQ(d->captionPanel(49)->text(), "第五十");
        // A thumbnail starts every 144 pixels and is 140 wide, which leaves a gap of 4; the
        // fiftieth starts at 49 * 144 = 7056.
        EXPECT_EQ(d->picturePanel(49)->geometry(), QRect(49 * 144, 1, 140, 100));
        const int shown = modals.shown().size();
        find<QPushButton>(d, "BitBtn8")->click();
        EXPECT_EQ(messages.last().text, "每个会员最多50张照片！");
        EXPECT_EQ(messages.last().flags, 48);
        EXPECT_EQ(modals.shown().size(), shown);  // no editor for a 51st
        find<QPushButton>(d, "BitBtn6")->click();
    });
    EXPECT_EQ(scalar("select count(*) from [会员照片] where [会员卡号]='E1'").toInt(), 50);
    // Numbering starts at 0, so fifty photos end at 49.
    EXPECT_EQ(scalar("select max([序号]) from [会员照片] where [会员卡号]='E1'").toInt(), 49);
    EXPECT_EQ(scalar("select [简要说明] from [会员照片] where [序号]=49").toString(), "第五十");
}

TEST_F(MemberPhotosTest, AMissingFileIsLeftOutAndDroppedByTheSave)
{
    addRow(0, picture("a.jpg"), "一", "说明一");
    // This file is never written. Loading skips the row, so the photo stored as number 2 moves up
    // to slot 1.
    addRow(1, programDir() + "gone.jpg", "二");
    addRow(2, picture("c.bmp", 64, 48, "BMP"), "三", "说明三");
    editMember([&](ThyxxsForm* d) {
        EXPECT_EQ(d->PhotoCount, 2);
        EXPECT_EQ(d->captionPanel(0)->text(), "一");
        EXPECT_EQ(d->captionPanel(1)->text(), "三");
        // Slot 1 owns DTPanel2, so DTPanel4 would belong to a third photo; its absence shows that
        // the missing file got no panel.
        EXPECT_EQ(d->findChild<QFrame*>("DTPanel2"), d->picturePanel(1));
        EXPECT_EQ(d->findChild<QWidget*>("DTPanel4"), nullptr);
        EXPECT_FALSE(isRed(d->picturePanel(0)));
        find<QPushButton>(d, "BitBtn6")->click();
    });
    // The save numbers the photos by slot: 三 goes from 2 to 1 and takes its description along, and
    // the row of the missing file is gone.
    EXPECT_EQ(stored(), "0:一|1:三");
    EXPECT_EQ(scalar("select [详细说明] from [会员照片] where [序号]=1").toString(), "说明三");
}

TEST_F(MemberPhotosTest, DeletingShiftsTheLaterPhotosAndSelectionFollowsClicks)
{
    addRow(0, picture("a.jpg"), "一");
    addRow(1, picture("b.jpg"), "二");
    addRow(2, picture("c.jpg"), "三");
    editMember([&](ThyxxsForm* d) {
        // At 144 pixels a thumbnail, 150 / 144 falls in slot 1.
        d->GalleryClick(150);  // on the second thumbnail
        EXPECT_EQ(d->CurrentPhoto, 1);
        EXPECT_TRUE(isRed(d->picturePanel(1)));
        EXPECT_FALSE(isRed(d->picturePanel(0)));
        // Holds for one question only, so the second press of BitBtn10 deletes.
        messages.answerNext(ui::ID_CANCEL);
        find<QPushButton>(d, "BitBtn10")->click();
        EXPECT_EQ(messages.last().text, "确定要删除该照片吗？");
        EXPECT_EQ(messages.last().flags, 33);
        EXPECT_EQ(d->PhotoCount, 3);
        find<QPushButton>(d, "BitBtn10")->click();
        EXPECT_EQ(d->PhotoCount, 2);
        EXPECT_EQ(d->captionPanel(1)->text(), "三");
        // The later photo moves down with its path as well as its caption; a caption moved alone
        // would sit on the deleted picture.
        EXPECT_EQ(d->photoSlot(1).path, programDir() + "c.jpg");
        EXPECT_EQ(d->findChild<QWidget*>("DTPanel4"), nullptr);
        EXPECT_EQ(d->findChild<QWidget*>("DTPanel5"), nullptr);
        // The freed slot is emptied too and does not keep a second copy of the moved path.
        EXPECT_EQ(d->PhotoSlots[2], "");

        // A click right of the last thumbnail selects the last photo.
        d->GalleryClick(1000);
        EXPECT_EQ(d->CurrentPhoto, 1);
        // Deleting the selected last photo leaves the new last one to change.
        find<QPushButton>(d, "BitBtn10")->click();
        EXPECT_EQ(d->CurrentPhoto, 0);
        inEditor(d, "BitBtn9", [](TxzzpForm* e) {
            EXPECT_FALSE(e->AddMode);
            EXPECT_EQ(testenv::find<QLineEdit>(e, "Edit1")->text(), "一");
            EXPECT_FALSE(testenv::find<QLabel>(e, "Image1")->pixmap().isNull());
            testenv::find<QLineEdit>(e, "Edit1")->setText("  首张 ");
            testenv::find<QPlainTextEdit>(e, "Memo1")->setPlainText(" 正面照 ");
            testenv::find<QPushButton>(e, "BitBtn1")->click();
        });
        EXPECT_EQ(d->captionPanel(0)->text(), "首张");
        find<QPushButton>(d, "BitBtn6")->click();
    });
    // One row is left, renumbered from 0, with the blanks around its caption and description
    // trimmed.
    EXPECT_EQ(stored(), "0:首张");
    EXPECT_EQ(scalar("select [详细说明] from [会员照片]").toString(), "正面照");
}

TEST_F(MemberPhotosTest, TheEditorNeedsAFileThatCanBeRead)
{
    const QString a = picture("a.jpg");
    addRow(0, a, "一");
    QFile junk(programDir() + "junk.jpg");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // The name ends like a picture's but the content is none, so the refusal has to come from
    // reading the file.
    junk.write("not a picture");
    junk.close();
    editMember([&](ThyxxsForm* d) {
        inEditor(d, "BitBtn8", [&](TxzzpForm* e) {
            // Saving with no file chosen is refused and the editor stays open, so the script can
            // go on in the same window.
            testenv::find<QPushButton>(e, "BitBtn1")->click();
            EXPECT_EQ(messages.last().text, "请选择会员照片！");
            EXPECT_TRUE(e->isVisible());
            // A file that is no picture is refused when chosen.
            nextFileChoice(programDir() + "junk.jpg");
            e->Image1DblClick();
            EXPECT_EQ(messages.last().text, members::PhotoUnreadableText);
            // A refused choice must not leave its path behind, or a later save could store it.
            EXPECT_EQ(e->PhotoPath, "");
            testenv::find<QPushButton>(e, "BitBtn2")->click();
        });
        EXPECT_EQ(d->PhotoCount, 1);

        // The file goes while the dialog is open: the editor opens empty with
        // the old path, cannot enlarge it and keeps the slot on "保存".
        QFile::remove(a);
        inEditor(d, "BitBtn9", [&](TxzzpForm* e) {
            EXPECT_EQ(e->PhotoPath, a);
            EXPECT_TRUE(testenv::find<QLabel>(e, "Image1")->isHidden());
            testenv::find<QAction>(e, "N2")->trigger();
            EXPECT_EQ(messages.last().text, "会员照片不存在！");
            testenv::find<QLineEdit>(e, "Edit1")->setText("改");
            testenv::find<QPushButton>(e, "BitBtn1")->click();
            EXPECT_EQ(messages.last().text, "会员照片不存在！");
            EXPECT_TRUE(e->isVisible());
            // N3 empties the path in the editor only. Leaving through BitBtn2 keeps the slot, so
            // the caption 一 and the count of 1 still hold in the gallery.
            testenv::find<QAction>(e, "N3")->trigger();
            EXPECT_EQ(e->PhotoPath, "");
            testenv::find<QPushButton>(e, "BitBtn2")->click();
        });
        EXPECT_EQ(d->captionPanel(0)->text(), "一");
        EXPECT_EQ(d->PhotoCount, 1);
        // "取消" of the member dialog drops every change to the gallery.
        find<QPushButton>(d, "BitBtn10")->click();
        EXPECT_EQ(d->PhotoCount, 0);
        find<QPushButton>(d, "BitBtn7")->click();
    });
    // The gallery was emptied but never saved, so the stored row is untouched.
    EXPECT_EQ(stored(), "0:一");
}

TEST_F(MemberPhotosTest, MetafilesAreListedButNotShown)
{
    QFile wmf(programDir() + "logo.wmf");
    ASSERT_TRUE(wmf.open(QIODevice::WriteOnly));
    wmf.write("\xD7\xCD\xC6\x9A metafile");
    wmf.close();
    addRow(0, programDir() + "logo.wmf", "标志");
    editMember([&](ThyxxsForm* d) {
        // The file exists, so unlike a missing one it takes a slot, and the save keeps its row
        // although no picture can be drawn.
        ASSERT_EQ(d->PhotoCount, 1);
        EXPECT_EQ(d->captionPanel(0)->text(), "标志");
        auto* image = d->picturePanel(0)->findChild<QLabel*>();
        EXPECT_TRUE(image->pixmap().isNull());
        // The text passed in is for a missing file; as this one exists, the message about
        // metafiles has to appear instead.
        members::showEnlargedPhoto(d->photoSlot(0).path, "会员照片不存在！");
        EXPECT_EQ(messages.last().text, members::MetafileNotShownText);
        find<QPushButton>(d, "BitBtn6")->click();
    });
    EXPECT_EQ(stored(), "0:标志");
}

TEST_F(MemberPhotosTest, TheEnlargedViewIsSizedToThePictureAndCentred)
{
    // An empty path and a path without a file end the same way: the caller's text is shown and no
    // window opens.
    members::showEnlargedPhoto("", "该会员照片不存在！");
    members::showEnlargedPhoto(programDir() + "none.jpg", "该会员照片不存在！");
    EXPECT_EQ(messages.texts(), (QStringList{"该会员照片不存在！", "该会员照片不存在！"}));
    EXPECT_TRUE(modals.shown().isEmpty());

    // The area free for windows, which can be smaller than the screen; the positions below are
    // worked out from it.
    const QSize desk = QApplication::primaryScreen()->availableGeometry().size();
    const QString small = picture("small.jpg", 200, 100);
    modals.next([&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "会员照片");
        EXPECT_EQ(w->size(), QSize(200, 100));
        // Half the space left over on each side: on an area 1000 wide, a picture 200 wide would
        // start at 400.
        EXPECT_EQ(w->pos(), QPoint((desk.width() - 200) / 2, (desk.height() - 100) / 2));
        EXPECT_FALSE(find<QLabel>(w, "Image1")->pixmap().isNull());
        return 0;
    });
    members::showEnlargedPhoto(small, "该会员照片不存在！");
    // Ten pixels larger each way, so plain centring would give -10 / 2 = -5; the window must start
    // at 0, 0 and keep its top left corner in view.
    const QString large = picture("large.jpg", desk.width() + 10, desk.height() + 10);
    modals.next([&](QWidget* w) {
        EXPECT_EQ(w->pos(), QPoint(0, 0));
        return 0;
    });
    members::showEnlargedPhoto(large, "该会员照片不存在！");
    // Two windows for four calls: the first two opened none.
    EXPECT_EQ(modals.shown(), (QStringList{"photoForm", "photoForm"}));
}

} // namespace
