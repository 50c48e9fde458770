// The shared window behaviour: message boxes, modal showing, key filters,
// the data grid's painting and cursor, the search filter and the empty
// detail.
#include "platform/db/db.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/numberbox.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/app.h"
#include "platform/ui/guard.h"
#include "support/drivers.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <gtest/gtest.h>

namespace {

// One recorded box as the sink received it. The flags stay a plain number, so tests can compare
// them with literal values as well as with the named constants.
struct Message {
    QString caption, text;
    int flags;
};

// Records every message box and answers it with `answer`.
class MessageRecorder {
public:
    // The installed sink captures `this`, so the recorder has to stay in place and alive for as
    // long as it is installed. Every box gets the same answer, and none opens on screen while the
    // sink takes the calls.
    explicit MessageRecorder(int answer = ui::ID_OK) : answer_(answer)
    {
        before_ = ui::setMessageSink([this](const QString& c, const QString& t, int f) {
            messages.push_back({c, t, f});
            return answer_;
        });
    }
    // Puts back whatever sink was set before. Without this, the next box would call into a
    // destroyed recorder. Recorders may nest as long as they end in reverse order, which block
    // scope ensures.
    ~MessageRecorder() { ui::setMessageSink(before_); }
    std::vector<Message> messages;
private:
    int answer_;
    ui::MessageSink before_;
};

// Installs a modal hook for the lifetime of the object and restores the former one afterwards. The
// hooks in these tests capture locals by reference, so the script is declared after those locals
// and ends before them.
class ModalScript {
public:
    explicit ModalScript(ui::ModalHook h) { before_ = ui::setModalHook(std::move(h)); }
    ~ModalScript() { ui::setModalHook(before_); }
private:
    ui::ModalHook before_;
};

// Sends a press and a release straight to the widget, whichever widget has the focus. sendEvent
// returns only after the event filters and handlers have run, so a test can check the result on
// its next line.
void press(QWidget* w, int key, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    // The events may live on the stack because sendEvent does not take ownership of them, as
    // postEvent would.
    QKeyEvent down(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &up);
}

// Types text key by key, as a keyboard would send it.
void type(QWidget* w, const QString& s)
{
    // Qt's key codes for Latin letters are those of the capitals, so 'a' goes out as key 0x41 with
    // the text "a". Digits and punctuation are unchanged by toUpper.
    for (QChar c : s)
        press(w, c.toUpper().unicode(), QString(c));
}

using testenv::clickAt;

// ------------------------------------------------------------ message boxes

// A small window in the system's manner: its button checks the box and
// tells the user.
class SampleForm : public QDialog {
public:
    SampleForm()
    {
        auto* l = new QVBoxLayout(this);
        Edit1 = new QLineEdit(this);
        // ui::child finds the controls by these object names, so the names must match the strings
        // used in the tests.
        Edit1->setObjectName("Edit1");
        BitBtn1 = new QPushButton(QStringLiteral("确定"), this);
        BitBtn1->setObjectName("BitBtn1");
        l->addWidget(Edit1);
        l->addWidget(BitBtn1);
        // Connected in the constructor, so this handler runs before any slot a test connects to
        // the same button later. Qt calls slots in the order they were connected.
        connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    }
    // Shows exactly one box per click: the error for an empty field returns early, and otherwise
    // the notice repeats the text.
    void BitBtn1Click()
    {
        if (Edit1->text().isEmpty()) {
            ui::messageBox(QStringLiteral("卡号不能为空！"), ui::MB_ERROR);
            return;
        }
        ui::messageBox(QStringLiteral("已收到：") + Edit1->text(), ui::MB_EXCLAMATION);
    }
    QLineEdit* Edit1;
    QPushButton* BitBtn1;
};

// Clicks once with the field empty and once with 8001, so both branches of the handler are seen in
// order. The flags are compared with the literals 16 and 48, which catches a change in the
// constants themselves.
TEST(UiMessages, ButtonHandlerReportsThroughTheSink)
{
    MessageRecorder rec;
    SampleForm form;
    form.show();
    ui::child<QPushButton>(&form, "BitBtn1")->click();
    ui::child<QLineEdit>(&form, "Edit1")->setText(QStringLiteral("8001"));
    ui::child<QPushButton>(&form, "BitBtn1")->click();

    // ASSERT rather than EXPECT, because the lines below index into the vector and must not run
    // when a message is absent.
    ASSERT_EQ(rec.messages.size(), 2u);
    EXPECT_EQ(rec.messages[0].caption, QStringLiteral("提示信息"));
    EXPECT_EQ(rec.messages[0].text, QStringLiteral("卡号不能为空！"));
    EXPECT_EQ(rec.messages[0].flags, 16);
    EXPECT_EQ(rec.messages[1].caption, QStringLiteral("提示信息"));
    EXPECT_EQ(rec.messages[1].text, QStringLiteral("已收到：8001"));
    EXPECT_EQ(rec.messages[1].flags, 48);
}

TEST(UiMessages, ConfirmGoesOnOnlyOnOk)
{
    {
        // Each recorder has its own block, so the first sink is removed before the second is
        // installed and the message counts start again from zero.
        MessageRecorder rec(ui::ID_CANCEL);
        EXPECT_FALSE(ui::confirm(QStringLiteral("确定要删除吗？")));
        ASSERT_EQ(rec.messages.size(), 1u);
        EXPECT_EQ(rec.messages[0].flags, 33);
    }
    {
        MessageRecorder rec(ui::ID_OK);
        // The question is messages[0] here, so the error and the notice that follow are found at 1
        // and 2.
        EXPECT_TRUE(ui::confirm(QStringLiteral("确定要删除吗？")));
        ui::showError(QStringLiteral("e"));
        ui::showNotice(QStringLiteral("n"));
        ASSERT_EQ(rec.messages.size(), 3u);
        EXPECT_EQ(rec.messages[1].flags, 16);
        EXPECT_EQ(rec.messages[2].flags, 48);
    }
}

TEST(UiMessages, UnhandledErrorsShowTheirTextInAnErrorBox)
{
    MessageRecorder rec;
    ui::reportUnhandled(db::Error(QStringLiteral("数据库打开失败")));
    // The exception carries the text as UTF-8 bytes, so the Chinese survives only if
    // reportUnhandled reads what() as UTF-8. The db::Error above starts from a QString instead.
    ui::reportUnhandled(std::runtime_error(QStringLiteral("写入失败").toStdString()));
    ASSERT_EQ(rec.messages.size(), 2u);
    EXPECT_EQ(rec.messages[0].text, QStringLiteral("数据库打开失败"));
    EXPECT_EQ(rec.messages[0].flags, ui::MB_ERROR);
    EXPECT_EQ(rec.messages[1].text, QStringLiteral("写入失败"));
}

// A handler's database failure reaches the operator as its cause, in
// Chinese, without SQLite's English or the statement.
TEST(UiMessages, TheGuardShowsAFailureByItsCause)
{
    QTemporaryDir dir;
    db::Connection c;
    c.create(dir.filePath("t.vqd"), QStringLiteral("Pw9sEcReT123"));
    c.exec("create table [会员] ([会员卡号] text)");
    // Makes the connection refuse writes while the file itself stays writable, so the failure does
    // not depend on file permissions or on the user running the test. It has to come after the
    // table is created.
    c.exec("PRAGMA query_only = 1");
    MessageRecorder rec;
    // The insert throws inside the callable. guarded must catch it, show one box and return false,
    // so nothing reaches the test as an exception.
    EXPECT_FALSE(ui::guarded([&] { c.exec("insert into [会员] values(:k)", {{"k", "A1"}}); }));
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_EQ(rec.messages[0].text, QStringLiteral("数据库文件只读，不能写入"));
    EXPECT_EQ(rec.messages[0].flags, ui::MB_ERROR);
}

// The real box: caption, Chinese buttons, and what closing it answers.
TEST(UiMessages, RealBoxHasTheSystemsCaptionAndButtons)
{
    // With an empty sink messageBox opens the real window. The former sink is kept and put back at
    // the end of the test.
    ui::MessageSink before = ui::setMessageSink({});
    struct Seen {
        QString title;
        QStringList buttons;
    } seen;
    // messageBox blocks in its own event loop, so the answer has to be scheduled before the call.
    // The zero timer fires inside that loop and finds the box as the active modal widget. The text
    // and the flag are captured by copy because the timer runs after this lambda has returned.
    auto answerWith = [&seen](const QString& clickText, bool escape) {
        QTimer::singleShot(0, [&seen, clickText, escape] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            seen.title = box->windowTitle();
            seen.buttons.clear();
            for (QAbstractButton* b : box->buttons())
                seen.buttons << b->text();
            // The title and buttons are noted before this point, since either way of answering
            // ends the box.
            if (escape) {
                press(box, Qt::Key_Escape);
                return;
            }
            for (QAbstractButton* b : box->buttons())
                if (b->text() == clickText)
                    b->click();
        });
    };

    answerWith(QStringLiteral("取消"), false);
    EXPECT_EQ(ui::messageBox(QStringLiteral("确定吗？"), ui::MB_QUESTION), ui::ID_CANCEL);
    EXPECT_EQ(seen.title, QStringLiteral("提示信息"));
    // The order of buttons in a message box depends on the platform style, so they are sorted
    // before comparing. By character code 取消 comes before 确定.
    seen.buttons.sort();
    EXPECT_EQ(seen.buttons, QStringList({QStringLiteral("取消"), QStringLiteral("确定")}));

    answerWith(QStringLiteral("确定"), false);
    EXPECT_EQ(ui::messageBox(QStringLiteral("确定吗？"), ui::MB_QUESTION), ui::ID_OK);

    // Escape on a question must count as a refusal, so that closing the window never confirms a
    // deletion.
    answerWith({}, true);
    EXPECT_EQ(ui::messageBox(QStringLiteral("确定吗？"), ui::MB_QUESTION), ui::ID_CANCEL);

    // With only one button there is nothing to refuse, so Escape answers ID_OK here. The button
    // list, refilled by this call, shows that no cancel button was offered.
    answerWith({}, true);
    EXPECT_EQ(ui::messageBox(QStringLiteral("保存成功"), ui::MB_EXCLAMATION), ui::ID_OK);
    EXPECT_EQ(seen.buttons, QStringList({QStringLiteral("确定")}));

    ui::setMessageSink(before);
}

// ------------------------------------------------------------ modal showing

TEST(UiModal, HookScriptsTheDialogAndItsResultIsReturned)
{
    SampleForm form;
    // Ends the dialog on the click. The form's own handler was connected earlier, so its message
    // is recorded before accept hides the window.
    QObject::connect(form.BitBtn1, &QPushButton::clicked, &form, &QDialog::accept);
    MessageRecorder rec;
    int calls = 0;
    // The hook stands in for the user: showModal calls it with the window already visible, and it
    // fills in the field and clicks as a person would.
    ModalScript script([&calls](QWidget* w) {
        ++calls;
        EXPECT_TRUE(w->isVisible());
        ui::child<QLineEdit>(w, "Edit1")->setText(QStringLiteral("张三"));
        ui::child<QPushButton>(w, "BitBtn1")->click();
        return 0; // the click decides, not this value
    });
    // The hook returned 0, but accept had already ended the dialog, so the dialog's own result of
    // 1 is what comes back.
    EXPECT_EQ(ui::showModal(&form), QDialog::Accepted);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("张三"));
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_EQ(rec.messages[0].text, QStringLiteral("已收到：张三"));
}

TEST(UiModal, HookValueCountsWhenTheDialogIsNotEndedAndNestedShowsAreHooked)
{
    QDialog outer, inner;
    outer.setObjectName("outer");
    inner.setObjectName("inner");
    QStringList order;
    // The one hook serves both windows. For outer it calls showModal again, which enters the hook
    // with inner and returns Accepted, 1. Adding 10 gives 11, so the final value shows that the
    // inner result passed through the outer one.
    ModalScript script([&](QWidget* w) {
        order << w->objectName();
        if (w == &outer)
            return ui::showModal(&inner) + 10;
        // The cast gives both return statements the type int, which a lambda without a declared
        // return type needs.
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(ui::showModal(&outer), 11);
    EXPECT_EQ(order, QStringList({"outer", "inner"}));
    EXPECT_FALSE(inner.isVisible());
    EXPECT_FALSE(outer.isVisible());
}

TEST(UiModal, WithoutHookTheWindowBlocksUntilItEnds)
{
    QDialog dialog;
    // Queued before showModal because that call does not return until the dialog ends. The timer
    // fires inside its event loop.
    QTimer::singleShot(0, &dialog, &QDialog::accept);
    EXPECT_EQ(ui::showModal(&dialog), QDialog::Accepted);

    QWidget plain;
    bool wasModal = false;
    // A plain widget has no accept or result code: hiding it ends the showing, and showModal
    // returns 0. Modality is noted before the hide, while the window is still up.
    QTimer::singleShot(0, &plain, [&] {
        wasModal = plain.isVisible() && plain.isModal();
        plain.hide();
    });
    EXPECT_EQ(ui::showModal(&plain), 0);
    EXPECT_TRUE(wasModal);
    EXPECT_FALSE(plain.isVisible());
}

TEST(UiModal, MinimisingAPlainWindowDoesNotEndItsModalShowing)
{
    QWidget plain;
    bool stillShowing = false;
    // The second timer is started from inside the first, so the minimising is followed by another
    // pass of the event loop. Had showModal returned on minimising, no loop would be left to fire
    // it and stillShowing would remain false.
    QTimer::singleShot(0, &plain, [&] {
        plain.setWindowState(Qt::WindowMinimized);
        QTimer::singleShot(0, &plain, [&] {
            stillShowing = true;  // reached only while showModal still waits
            plain.setWindowState(Qt::WindowNoState);
            plain.hide();
        });
    });
    EXPECT_EQ(ui::showModal(&plain), 0);
    EXPECT_TRUE(stillShowing);
}

// ------------------------------------------------------------ keys

TEST(UiKeys, DigitFilterKeepsOnlyDigitsAndEditingKeys)
{
    QLineEdit box;
    ui::installDigitFilter(&box);
    // Each key is judged alone: the letter, the space, the point and the minus are dropped, and 1,
    // 5 and 9 remain.
    type(&box, QStringLiteral("1a5 .-9"));
    EXPECT_EQ(box.text(), QStringLiteral("159"));
    press(&box, Qt::Key_Backspace, QStringLiteral("\b"));
    EXPECT_EQ(box.text(), QStringLiteral("15"));
    // The cursor moves between 1 and 5, so the 7 lands in the middle and gives 175. This shows
    // that the filter lets the arrow keys through.
    press(&box, Qt::Key_Left);
    type(&box, QStringLiteral("7"));
    EXPECT_EQ(box.text(), QStringLiteral("175"));
    // A Ctrl shortcut arrives with a control character as its text. The filter must not treat it
    // as a typed non-digit, or select-all would stop working.
    press(&box, Qt::Key_A, QStringLiteral("\x01"), Qt::ControlModifier);
    EXPECT_EQ(box.selectedText(), QStringLiteral("175"));
    // Text put in by other ways than typing is not judged.
    box.setText(QStringLiteral("abc"));
    // setText and insert send no key events, so a filter that watches keys does not see them.
    box.insert(QStringLiteral("x"));
    EXPECT_EQ(box.text(), QStringLiteral("abcx"));
}

TEST(UiKeys, DecimalFilterLetsPointsThrough)
{
    QLineEdit box;
    ui::installDecimalFilter(&box);
    type(&box, QStringLiteral("1.2.3a,"));
    // The filter looks at single keys, not at the whole text, so a second point gets in. Rejecting
    // 1.2.3 is left to the readers: boxNumber gives 0 and boxNumberOk says it is not a number.
    EXPECT_EQ(box.text(), QStringLiteral("1.2.3"));
    EXPECT_EQ(ui::boxNumber(&box), 0.0);
    EXPECT_FALSE(ui::boxNumberOk(&box));
}

TEST(UiKeys, BoxNumbersReadMalformedTextAsZero)
{
    struct Case {
        const char* text;
        double number;
        bool numberOk;
        qint64 integer;
    };
    // A result of 0 is ambiguous on its own, which is why boxNumberOk is checked beside it. boxInt
    // does not round or cut: " 12.5 " reads as 0, not 12. Blanks around a number are accepted.
    const Case cases[] = {
        {"1..2", 0, false, 0},   {"abc", 0, false, 0},   {"", 0, false, 0},
        {" 12.5 ", 12.5, true, 0}, {"30", 30, true, 30}, {".5", 0.5, true, 0},
    };
    QLineEdit box;
    for (const Case& c : cases) {
        box.setText(QString::fromUtf8(c.text));
        // Exact comparison of doubles works here because 12.5, 30 and 0.5 have exact binary forms.
        EXPECT_EQ(ui::boxNumber(&box), c.number) << c.text;
        EXPECT_EQ(ui::boxNumberOk(&box), c.numberOk) << c.text;
        EXPECT_EQ(ui::boxInt(&box), c.integer) << c.text;
    }
}

TEST(UiKeys, EmptiedNumericBoxBecomesZeroOnLeaving)
{
    QLineEdit box;
    ui::installEmptyBecomesZero(&box);
    box.setText(QStringLiteral("  "));
    // The event is sent by hand, so the box needs neither a visible window nor the real focus. Two
    // blanks count as empty, while 12 must be left alone by the same event.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&box, &out);
    EXPECT_EQ(box.text(), QStringLiteral("0"));
    box.setText(QStringLiteral("12"));
    QApplication::sendEvent(&box, &out);
    EXPECT_EQ(box.text(), QStringLiteral("12"));
}

// The three number boxes: what typing and pasting leave, and what an
// emptied box reads once left.
TEST(UiNumberBoxes, TypedAndPastedTextIsTakenOnlyAsANumberOfTheKind)
{
    enum Kind { Count, Money, Factor, Rate };
    struct Case {
        Kind kind;
        const char* typed;
        const char* left;  // after typing into an empty box
    };
    // Characters are refused one at a time and the rest go on. Money keeps two decimals, so 12.345
    // stops at 12.34, and a second point is skipped, so 1.2.3 becomes 1.23. A factor may not
    // exceed 1: in 1.5 the 5 is refused and "1." stays, and 2 leaves the box empty. A count stops
    // at nine digits.
    const Case cases[] = {
        {Count, "1a2.5", "125"},   {Count, "1234567890", "123456789"},
        {Money, "12.345", "12.34"}, {Money, "1.2.3", "1.23"},   {Money, "-5x", "5"},
        {Factor, "0.85", "0.85"},  {Factor, "1.5", "1."},      {Factor, "-0.5", "0.5"}, {Factor, "2", ""},
        {Rate, "0.875", "0.875"},  {Rate, "2.775", "2.775"},   {Rate, "1.2.5", "1.25"}, {Rate, "-0.5", "0.5"},
    };
    // Every case gets a new box, so the rules of one kind cannot add to those of another.
    for (const Case& c : cases) {
        QLineEdit box;
        if (c.kind == Count) ui::makeCountBox(&box);
        else if (c.kind == Money) ui::makeMoneyBox(&box);
        else if (c.kind == Rate) ui::makeRateBox(&box);
        else ui::makeFactorBox(&box);
        type(&box, QString::fromUtf8(c.typed));
        EXPECT_EQ(box.text(), QString::fromUtf8(c.left)) << c.typed;
        // A paste that is not such a number is refused whole.
        box.setText(QStringLiteral("0"));
        // insert replaces the selection, as a paste does. Unlike the key filters above, these
        // boxes judge inserted text too, so the old 0 must remain instead of a partly accepted
        // text such as 1.
        box.selectAll();
        box.insert(QStringLiteral("-1"));
        EXPECT_EQ(box.text(), QStringLiteral("0")) << c.typed;
        box.selectAll();
        box.insert(QStringLiteral("1e3"));
        EXPECT_EQ(box.text(), QStringLiteral("0")) << c.typed;
    }
}

TEST(UiNumberBoxes, AnEmptiedBoxReadsItsEmptyTextOnLeaving)
{
    QLineEdit count, measure, discount;
    ui::makeCountBox(&count);
    // The last argument is the text an emptied box receives. It differs per box here, so the test
    // can tell a passed text from the plain 0 of the count box.
    ui::makeMoneyBox(&measure, 5, 4, QStringLiteral("0.0"));
    ui::makeFactorBox(&discount, QStringLiteral("1"));
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    for (QLineEdit* box : {&count, &measure, &discount}) {
        box->setText(QStringLiteral(" "));
        QApplication::sendEvent(box, &out);
    }
    EXPECT_EQ(count.text(), QStringLiteral("0"));
    EXPECT_EQ(measure.text(), QStringLiteral("0.0"));
    EXPECT_EQ(discount.text(), QStringLiteral("1"));
}

TEST(UiNumberBoxes, ReadersCheckTextsNoKeyCouldMake)
{
    struct Case {
        const char* text;
        bool money, factor, rate;
    };
    // setText can leave text that typing could not, so each reader checks for itself. 12.345 has
    // too many decimals for money and is too large for a factor, but it is a valid rate. 0.855
    // passes as factor and rate and fails as money. A bare "." or an empty text is no number,
    // though ".5" and "1." are.
    const Case cases[] = {
        {"0", true, true, true},        {" 12.5 ", true, false, true}, {"0.75", true, true, true},
        {".5", true, true, true},       {"1.", true, true, true},      {"1..2", false, false, false},
        {"abc", false, false, false},   {"1e309", false, false, false}, {"-5", false, false, false},
        {"-0.5", false, false, false},  {"", false, false, false},     {".", false, false, false},
        {"99999999999999999999999", false, false, false},             {"12.345", false, false, true},
        {"0.855", false, true, true},   {"2.775", false, false, true},
    };
    QLineEdit box;
    for (const Case& c : cases) {
        box.setText(QString::fromUtf8(c.text));
        EXPECT_EQ(ui::moneyOk(&box), c.money) << c.text;
        EXPECT_EQ(ui::factorOk(&box), c.factor) << c.text;
        EXPECT_EQ(ui::rateOk(&box), c.rate) << c.text;
    }
}

TEST(UiKeys, EnterMovesToTheNextControlButPressesButtons)
{
    QDialog dialog;
    auto* l = new QVBoxLayout(&dialog);
    auto* e1 = new QLineEdit(&dialog);
    auto* e2 = new QLineEdit(&dialog);
    auto* note = new QPlainTextEdit(&dialog);
    auto* ok = new QPushButton(QStringLiteral("确定"), &dialog);
    // The casts give all elements of the braced list one type, which the range-for needs to deduce
    // it.
    for (QWidget* w : {static_cast<QWidget*>(e1), static_cast<QWidget*>(e2), static_cast<QWidget*>(note),
                       static_cast<QWidget*>(ok)})
        l->addWidget(w);
    int clicks = 0;
    QObject::connect(ok, &QPushButton::clicked, [&clicks] { ++clicks; });
    ui::installEnterAsTab(&dialog);
    dialog.show();
    // Keyboard focus goes only to widgets of the active window, so the dialog is activated before
    // setFocus.
    QApplication::setActiveWindow(&dialog);

    e1->setFocus();
    press(e1, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(dialog.focusWidget(), e2);
    EXPECT_TRUE(dialog.isVisible()); // not taken as the default button
    // The keypad's Enter has a key code of its own, apart from Return, so the filter must handle
    // both.
    press(e2, Qt::Key_Enter, QStringLiteral("\r"), Qt::KeypadModifier);
    EXPECT_EQ(dialog.focusWidget(), note);
    // A multi-line editor needs Return for its line breaks, so here the key must insert a newline
    // and leave the focus where it is.
    press(note, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(dialog.focusWidget(), note);
    EXPECT_EQ(note->toPlainText(), QStringLiteral("\n"));
    ok->setFocus();
    press(ok, Qt::Key_Return, QStringLiteral("\r"));
    // One click in total also shows that the earlier Return and Enter keys did not set off the
    // button.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(dialog.focusWidget(), ok);
}

// ------------------------------------------------------------ grids and lists

class UiData : public ::testing::Test {
protected:
    // Every test gets a new database in its own temporary folder, so changes to rows or tables do
    // not carry over.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        conn.create(dir.filePath("t.vqd"), QStringLiteral("Pw12345678ab"));
        // The names hold characters that are special in SQL or in patterns: a quote, *, %, _ and
        // brackets. [启用] alternates 1 and 0, one price is null, and only item 2 has detail rows.
        // The detail stores its key as text although the master's key is an integer.
        conn.execScript(QStringLiteral(
            "create table [项目] ([编号] integer primary key, [名称] text, [价格] real, [启用] integer);"
            "insert into [项目] values (1, 'HIH', 12.5, 1);"
            "insert into [项目] values (2, 'a*b', 3, 0);"
            "insert into [项目] values (3, 'O''Brien', null, 1);"
            "insert into [项目] values (4, 'ab', 0.1, 0);"
            "insert into [项目] values (5, '50%_[x]', 7, 1);"
            "create table [明细] ([项目] text, [说明] text);"
            "insert into [明细] values ('2', 'x1');"
            "insert into [明细] values ('2', 'x2');"));
    }
    // Walks the data set through its own cursor, so the names come out filtered and in order. It
    // leaves the cursor at the end, and callers that need a row must set it again.
    QStringList names(db::DataSet& ds)
    {
        QStringList out;
        for (ds.first(); !ds.eof(); ds.next())
            out << ds.asString(QStringLiteral("名称"));
        return out;
    }
    // Declared before the connection, so it is destroyed after it: the database is closed before
    // its folder is removed.
    QTemporaryDir dir;
    db::Connection conn;
};

TEST_F(UiData, TextFilterMatchesLiterally)
{
    db::DataSet ds(&conn, QStringLiteral("select * from [项目] order by [编号]"));
    ds.open();
    const QStringList name{QStringLiteral("名称")};
    struct Case {
        QString text;
        QStringList rows;
    };
    const QList<Case> cases = {
        {QStringLiteral("'"), {"O'Brien"}},
        {QStringLiteral("*"), {"a*b"}},
        {QStringLiteral("a*b"), {"a*b"}},
        {QStringLiteral("%"), {"50%_[x]"}},
        {QStringLiteral("_["), {"50%_[x]"}},
        {QStringLiteral("[x]"), {"50%_[x]"}},
        {QStringLiteral("  AB\t"), {"ab"}},     // trimmed, Latin letters in any case
        {QStringLiteral("bRI"), {"O'Brien"}},
        {QStringLiteral("中"), {}},
        {QStringLiteral("   "), {"HIH", "a*b", "O'Brien", "ab", "50%_[x]"}},
    };
    // All cases run on one open data set, so each filter must replace the one before. If they
    // added up, "%" after "a*b" would find nothing.
    for (const Case& c : cases)
    {
        ui::ApplyTextFilter(ds, name, c.text);
        EXPECT_EQ(names(ds), c.rows) << c.text.toStdString();
    }

    // Numbers are matched as the grid shows them; several columns are
    // alternatives.
    ui::ApplyTextFilter(ds, {QStringLiteral("名称"), QStringLiteral("价格")}, QStringLiteral("12.5"));
    // No name contains 12.5, so the row is found through the price column alone.
    EXPECT_EQ(names(ds), QStringList({"HIH"}));
    ui::ApplyTextFilter(ds, {QStringLiteral("名称"), QStringLiteral("价格")}, QStringLiteral("0.1"));
    EXPECT_EQ(names(ds), QStringList({"ab"}));

    // The box's own text, and a reopened data set keeps the filter.
    QLineEdit box;
    box.setText(QStringLiteral("b"));
    // This form takes the text from the box. "b" matches a*b, O'Brien and ab, since case does not
    // matter, and closing and reopening must not bring the other rows back.
    ui::ApplyTextFilter(ds, name, &box);
    ds.close();
    ds.open();
    EXPECT_EQ(names(ds), QStringList({"a*b", "O'Brien", "ab"}));
}

TEST_F(UiData, TextFilterJoinsTheFixedConditionWithAnd)
{
    db::DataSet ds(&conn, QStringLiteral("select * from [项目] order by [编号]"));
    ds.open();
    // The fixed condition receives the row under test and looks the field up by name, so it does
    // not depend on the order of the columns.
    const db::RowFilter enabled = [](const db::DataSet& d, const db::Row& r) {
        return r[d.fieldIndex(QStringLiteral("启用"))].toInt() != 0;
    };
    // "b" alone would match items 2, 3 and 4. Only 3 has [启用] set, so O'Brien is left. With an
    // empty text below, the fixed condition still holds and gives items 1, 3 and 5.
    ui::ApplyTextFilter(ds, {QStringLiteral("名称")}, QStringLiteral("b"), enabled);
    EXPECT_EQ(names(ds), QStringList({"O'Brien"}));
    ui::ApplyTextFilter(ds, {QStringLiteral("名称")}, QString(), enabled);
    EXPECT_EQ(names(ds), QStringList({"HIH", "O'Brien", "50%_[x]"}));
}

TEST_F(UiData, DetailOpensForTheMastersRowOrEmpty)
{
    db::DataSet master(&conn, QStringLiteral("select * from [项目] order by [编号]"));
    db::DataSet detail(&conn, QStringLiteral("select * from [明细] where [项目] = :xm"));
    int layouts = 0;
    auto open = [&] {
        ui::OpenDetailOrEmpty(detail, QStringLiteral("xm"), master, QStringLiteral("编号"), [&] { ++layouts; });
    };
    // Even without a master row the detail is opened, using a key that matches nothing. It is then
    // open with no rows instead of closed.
    open(); // master closed
    EXPECT_TRUE(detail.isOpen());
    EXPECT_EQ(detail.recordCount(), 0);
    EXPECT_EQ(detail.param(QStringLiteral("xm")).toString(), ui::NoMatchKey);

    master.open();
    // Record numbers start at 0, so 1 is the item with [编号] 2, which has two detail rows.
    master.setRecNo(1);
    open();
    EXPECT_EQ(detail.recordCount(), 2);

    ui::ApplyTextFilter(master, {QStringLiteral("名称")}, QStringLiteral("没有这一项"));
    open(); // open, but no current row
    EXPECT_EQ(detail.recordCount(), 0);
    // The layout callback ran on all three openings, the two empty ones included.
    EXPECT_EQ(layouts, 3);
}

class UiGrid : public UiData {
protected:
    void SetUp() override
    {
        UiData::SetUp();
        // Leaves two rows, enough for one selected and one plain row in the same picture.
        conn.exec(QStringLiteral("delete from [项目] where [编号] > 2"));
        ds = std::make_unique<db::DataSet>(&conn, QStringLiteral("select * from [项目] order by [编号]"));
        ds->open();
        grid = std::make_unique<ui::DataGrid>();
        grid->setBoolColumns({QStringLiteral("启用")});
        grid->setDataSet(ds.get());
        grid->resize(500, 200);
        // Four columns of 100 px fit into the 500 px width, so the cells can be sampled without
        // scrolling.
        for (int c = 0; c < 4; ++c)
            grid->setColumnWidth(c, 100);
        grid->show();
    }
    // Grabs the viewport, not the whole grid, because visualRect gives viewport coordinates. These
    // can then be used as image positions directly, given a device pixel ratio of 1.
    QImage shot() { return grid->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QRect cell(int row, int col) { return grid->visualRect(grid->model()->index(row, col)); }
    static int count(const QImage& img, const QRect& r, QRgb colour)
    {
        int n = 0;
        // bottom() and right() of a QRect are the last pixels inside it, hence <=. The mask drops
        // the alpha byte, so only red, green and blue are compared.
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += (img.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
        return n;
    }
    // Text pixels in the given colour: glyph edges are blended with the
    // background, so the red text is recognised with some tolerance.
    static int countText(const QImage& img, const QRect& r, QRgb colour)
    {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QRgb p = img.pixel(x, y);
                // Each channel may differ by up to 40, so a channel of 255 accepts 215 and above.
                // All three must fit for the pixel to count.
                n += qAbs(qRed(p) - qRed(colour)) <= 40 && qAbs(qGreen(p) - qGreen(colour)) <= 40
                    && qAbs(qBlue(p) - qBlue(colour)) <= 40;
            }
        return n;
    }
    static QRgb at(const QImage& img, int x, int y) { return img.pixel(x, y) & 0xFFFFFF; }
    // Declared before the grid, so the grid is destroyed first and never outlives the data set it
    // shows.
    std::unique_ptr<db::DataSet> ds;
    std::unique_ptr<ui::DataGrid> grid;
};

TEST_F(UiGrid, ShowsTheValuesAsTheListExpects)
{
    QAbstractItemModel* m = grid->model();
    ASSERT_EQ(m->rowCount(), 2);
    ASSERT_EQ(m->columnCount(), 4);
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("名称"));
    EXPECT_EQ(m->index(0, 2).data().toString(), QStringLiteral("12.5"));
    EXPECT_EQ(m->index(1, 2).data().toString(), QStringLiteral("3"));
    EXPECT_EQ(m->index(0, 3).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(m->index(1, 3).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    EXPECT_FALSE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);

    conn.exec(QStringLiteral("update [项目] set [价格] = null where [编号] = 2"));
    // Reopening reads the changed row. The model pointer taken above stays in use, and a null
    // price must show as empty text, not as 0.
    ds->close();
    ds->open();
    EXPECT_EQ(m->index(1, 2).data().toString(), QString());
}

TEST_F(UiGrid, SelectedCellIsGreenWithRedTextOthersGetOrangeLines)
{
    ds->first();
    grid->setCurrentIndex(grid->model()->index(0, 1));
    const QImage img = shot();
    const QRect sel = cell(0, 1);
    // Sampled near the lower right corner, away from the text, so this pixel shows the plain fill.
    EXPECT_EQ(at(img, sel.right() - 2, sel.bottom() - 2), 0x32FF32u);
    EXPECT_EQ(at(img, sel.left(), sel.bottom()), 0x32FF32u); // no lines on the selected cell
    const QRect text(sel.left() + 2, sel.top() + 2, 30, sel.height() - 2);
    EXPECT_GT(countText(img, text, ui::SelectedTextColour), 10);
    // The adjusted rectangle is only the leftmost 2 px of the cell. No text pixel may fall there.
    EXPECT_EQ(countText(img, sel.adjusted(0, 0, -(sel.width() - 2), 0), ui::SelectedTextColour), 0)
        << "text starts 2 px right of the left edge";

    // One neighbour is in another row and one is in the same row, so this also shows that only the
    // single cell is selected. The lines run along the bottom and right edges.
    for (QRect other : {cell(1, 1), cell(0, 2)}) {
        EXPECT_EQ(at(img, other.center().x(), other.bottom()), 0xFF9632u);
        EXPECT_EQ(at(img, other.right(), other.center().y()), 0xFF9632u);
        EXPECT_EQ(count(img, other, ui::SelectedFillColour), 0);
    }
}

// Chinese and Latin text of a cell come from one font, so they share a
// baseline and a size.
TEST_F(UiGrid, OneFontCarriesChineseAndLatin)
{
    if (!QFontDatabase::hasFamily(ui::GridFontFamily)) GTEST_SKIP() << "the CJK font is not installed";
    const QFont f = grid->font();
    // QFont holds only what was asked for, while QFontInfo tells which font was really chosen.
    EXPECT_EQ(QFontInfo(f).family(), ui::GridFontFamily);
    const QFontMetrics fm(f);
    EXPECT_TRUE(fm.inFont(QChar(u'会')));
    EXPECT_TRUE(fm.inFont(QChar(u'A')));
}

TEST_F(UiGrid, RowSelectPaintsTheWholeCurrentRow)
{
    grid->setRowSelect(true);
    // The row is changed through the data set, so the grid has to follow it before the picture is
    // taken.
    ds->setRecNo(1);
    const QImage img = shot();
    for (int c = 0; c < 3; ++c) {
        const QRect r = cell(1, c);
        EXPECT_EQ(at(img, r.right() - 1, r.bottom() - 1), 0x32FF32u) << c;
        const QRect o = cell(0, c);
        EXPECT_EQ(at(img, o.center().x(), o.bottom()), 0xFF9632u) << c;
    }
}

// The row the commands act on is always shown selected, also when the
// view sets its cursor without selecting, as a focus returning after a
// reset of the list does.
TEST_F(UiGrid, TheCurrentRowIsAlwaysShownSelected)
{
    grid->setRowSelect(true);
    ds->close();
    ds->open();
    grid->selectionModel()->clearSelection();
    // NoUpdate moves the cursor without touching the selection, which was just cleared. A row
    // found selected afterwards can only have been selected by the grid itself.
    grid->selectionModel()->setCurrentIndex(grid->model()->index(0, 1), QItemSelectionModel::NoUpdate);
    EXPECT_EQ(ds->recNo(), 0);
    EXPECT_TRUE(grid->selectionModel()->isRowSelected(0, {}));
    const QImage img = shot();
    EXPECT_EQ(at(img, cell(0, 1).right() - 1, cell(0, 1).bottom() - 1), 0x32FF32u);
}

TEST_F(UiGrid, BooleanColumnShowsCheckBoxesAlsoInTheSelectedRow)
{
    grid->setRowSelect(true);
    ds->setRecNo(1);
    // Two pictures give each box in both states: first row 1 is selected, then row 0. Ticked and
    // empty are then compared on the same background, so a difference comes from the tick and not
    // from the fill.
    QImage img = shot();
    const QImage tickedPlain = img.copy(cell(0, 3));
    const QImage emptySelected = img.copy(cell(1, 3));
    ds->setRecNo(0);
    img = shot();
    const QImage tickedSelected = img.copy(cell(0, 3));
    const QImage emptyPlain = img.copy(cell(1, 3));

    EXPECT_NE(tickedPlain, emptyPlain);
    EXPECT_NE(tickedSelected, emptySelected);
    // The box stands over the green fill of the selected row.
    const QRect centre(tickedSelected.width() / 2 - 3, tickedSelected.height() / 2 - 3, 6, 6);
    // The square in the middle has 6 x 6 = 36 pixels. Fewer than 36 in the fill colour means that
    // something is drawn over it.
    EXPECT_LT(count(tickedSelected, centre, ui::SelectedFillColour), 36);
    EXPECT_EQ(at(tickedPlain, tickedPlain.width() / 2, tickedPlain.height() - 1), 0xFF9632u);
}

TEST_F(UiGrid, CursorFollowsClicksAndNavigationBothWays)
{
    QStringList clicked;
    // The signal carries the row and the field's name, joined here into one string such as "1名称".
    QObject::connect(grid.get(), &ui::DataGrid::cellClicked,
                     [&clicked](int row, const QString& f) { clicked << QString::number(row) + f; });
    clickAt(grid->viewport(), cell(1, 1).center());
    EXPECT_EQ(ds->recNo(), 1);
    EXPECT_EQ(ds->asString(QStringLiteral("名称")), QStringLiteral("a*b"));
    EXPECT_EQ(clicked, QStringList({QStringLiteral("1名称")}));

    // Now the other direction: moving the data set must move the grid's cursor and selection,
    // while the column stays the one last clicked.
    ds->first();
    EXPECT_EQ(grid->currentIndex().row(), 0);
    EXPECT_EQ(grid->currentIndex().column(), 1);
    EXPECT_TRUE(grid->selectionModel()->isSelected(grid->currentIndex()));

    // Starts from the last row, so a cursor that the grid failed to move on reopening would show.
    ds->last();
    ds->close();
    ds->open(); // reopened on the first row
    EXPECT_EQ(grid->currentIndex().row(), ds->recNo());

    ui::ApplyTextFilter(*ds, {QStringLiteral("名称")}, QStringLiteral("a*"));
    EXPECT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(grid->currentIndex().row(), 0);
}

TEST_F(UiGrid, LayoutHidesKeysSetsWidthsAndCentresTitles)
{
    // Widths go by position. Only three are given for four columns, so the fourth must stay
    // visible.
    ui::LayoutGridColumns(grid.get(), {ui::Hidden, 120, 80});
    EXPECT_TRUE(grid->isColumnHidden(0));
    EXPECT_EQ(grid->columnWidth(1), 120);
    EXPECT_EQ(grid->columnWidth(2), 80);
    EXPECT_FALSE(grid->isColumnHidden(3));
    EXPECT_TRUE(grid->horizontalHeader()->defaultAlignment() & Qt::AlignHCenter);
    // Column 0 has just been hidden, so the cursor must not remain in it, where the user could not
    // see it.
    EXPECT_FALSE(grid->isColumnHidden(grid->currentIndex().column())) << "the current cell is visible";

    ds->close();
    ds->open();
    // This form goes by field name, and a width of 0 hides the column. The key column is not
    // listed and is visible again after the reopening.
    ui::LayoutGridColumns(grid.get(), QList<QPair<QString, int>>{{QStringLiteral("名称"), 0}, {QStringLiteral("价格"), 90}});
    EXPECT_FALSE(grid->isColumnHidden(0));
    EXPECT_TRUE(grid->isColumnHidden(1));
    EXPECT_EQ(grid->columnWidth(2), 90);
}

} // namespace
