/*
 * Runs the SMS window, from login through choosing recipients to sending. The login result goes
 * into the shared smsState, which the status bar shows and sending checks first. Recipients come
 * from one shared member list: the menu entries and the search filter it, BitBtn6Click copies its
 * phone numbers into Memo1, and BitBtn7Click sends Memo2 to the numbers there. prepare has to run
 * before the window is shown, as it fills the boxes and opens the list; done undoes the filter,
 * closes the list and keeps the signature.
 */
#include "care/fsdx.h"
#include "ui_fsdx.h"

#include "care/gjcx.h"
#include "care/data/smsgateway.h"
#include "care/zzfsdx.h"
#include "core/data/datamodule.h"
#include "core/data/paths.h"
#include "core/data/settings.h"
#include "core/data/smsstate.h"
#include "platform/ini/ini.h"
#include "platform/text/text.h"
#include "platform/ui/formkit.h"
#include "platform/ui/grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/keys.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"

#include <QCursor>
#include <QMenu>
#include <QTextBlock>

namespace {

// These texts are both what the status bar shows and what BitBtn7Click compares to decide whether
// sending is allowed, so the login state has to be set from these constants.
const QString LoggedIn = QStringLiteral("已登录");
const QString LoggedOut = QStringLiteral("未登录");

// The values are tab indexes of PageControl1 and must follow the order of its pages.
enum Page { MembersPage = 0, NumbersPage = 1, LoginPage = 2 };

db::DataSet& recipients() { return dorvexDMForm->ADODS_dxhy; }

// The boxes hold lines split by LF; the gateway's lists and texts have
// CR LF between lines.
QString withCrLf(const QString& s)
{
    // Existing CR LF pairs are reduced to LF first; otherwise their LF would be expanded again and
    // leave a doubled CR. A mix such as a CR LF b LF c ends with CR LF at both breaks.
    QString t = s;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

// The non-empty phone numbers of the visible rows, in list order.
QStringList visiblePhones(const db::DataSet& ds)
{
    QStringList phones;
    const int field = ds.fieldIndex(QStringLiteral("联系电话"));
    // Without the phone column the result is an empty list, which BitBtn6Click takes as nothing to
    // add.
    if (field < 0) return phones;
    for (int i = 0; i < ds.recordCount(); ++i) {
        const QString phone = text::trimmed(db::asText(ds.valueAt(i, field)));
        if (!phone.isEmpty()) phones << phone;
    }
    return phones;
}

} // namespace

// The advanced filter dialog is passed in and kept as a plain pointer, so it has to stay alive as
// long as N4Click can be reached.
TfsdxForm::TfsdxForm(TgjcxForm* advancedFilter, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TfsdxForm>()), advanced_(advancedFilter)
{
    ui_->setupUi(this);
    ui::maskWithStars(ui_->Edit2);
    ui_->DBGrid1->setRowSelect(true);
    // The grid is bound to the list once, here; later openings only close and reopen the data set
    // behind it.
    ui_->DBGrid1->setDataSet(&recipients());

    PopupMenu1 = ui::makeMenu(this, "PopupMenu1");
    connect(ui::addAction(PopupMenu1, "N1", QStringLiteral("显示所有有手机号的会员")), &QAction::triggered, this,
            &TfsdxForm::N1Click);
    connect(ui::addAction(PopupMenu1, "N2", QStringLiteral("显示当天生日的会员")), &QAction::triggered, this,
            &TfsdxForm::N2Click);
    PopupMenu1->addSeparator()->setObjectName("N3");
    connect(ui::addAction(PopupMenu1, "N4", QStringLiteral("综合查询")), &QAction::triggered, this,
            &TfsdxForm::N4Click);

    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TfsdxForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &TfsdxForm::BitBtn2Click);
    connect(ui_->BitBtn3, &QPushButton::clicked, this, &TfsdxForm::BitBtn3Click);
    connect(ui_->BitBtn4, &QPushButton::clicked, this, &TfsdxForm::BitBtn4Click);
    connect(ui_->BitBtn5, &QPushButton::clicked, this, &TfsdxForm::BitBtn5Click);
    connect(ui_->BitBtn6, &QPushButton::clicked, this, &TfsdxForm::BitBtn6Click);
    connect(ui_->BitBtn7, &QPushButton::clicked, this, &TfsdxForm::BitBtn7Click);
    // Enter in the search box runs the same search as the button.
    connect(ui_->Edit3, &QLineEdit::returnPressed, this, &TfsdxForm::BitBtn4Click);
    connect(ui_->LinkLabel1, &QLabel::linkActivated, this, [this] { LinkLabel1Click(); });
}

TfsdxForm::~TfsdxForm() = default;

// Sets the window back to the stored state for an opening, so texts left in the boxes from the
// last time are dropped. Opening the list can throw, in which case the lines after it, the choice
// of the login tab among them, do not run.
void TfsdxForm::prepare()
{
    const SmsState& s = smsState();
    ui_->Edit1->setText(s.SmsAccount);
    ui_->Edit2->setText(s.SmsPassword);
    ui_->Edit4->setText(s.SmsSignature);
    ui_->Edit3->clear();
    ui_->Memo1->clear();
    // The message starts as the signature in its brackets, and the user types around it. A later
    // change in Edit4 does not reach this text until the next opening, since done is what stores
    // it.
    ui_->Memo2->setPlainText(QStringLiteral("【") + s.SmsSignature + QStringLiteral("】"));
    ui_->CheckBox1->setChecked(s.SmsOnConsumption);
    ui_->CheckBox2->setChecked(s.SmsOnTopUp);
    ui_->CheckBox3->setChecked(s.SmsOnAppointment);
    ui_->Label5->clear();
    showState();
    db::DataSet& list = recipients();
    // Closed first so that open runs the query again and members changed since the last opening
    // show up.
    list.close();
    list.open();
    ui::LayoutGridColumns(ui_->DBGrid1, {95, 95, 95, 95, 95, 95, 95, 128});
    ui_->PageControl1->setCurrentIndex(LoginPage);
    ui_->Edit1->setFocus();
}

// Nothing calls this when smsState changes, so code that alters the status, account or balance has
// to call it afterwards, or the bar keeps the old values.
void TfsdxForm::showState()
{
    const SmsState& s = smsState();
    ui_->StatusBar1Panel0->setText(QStringLiteral("  登录状态：") + s.SmsStatus);
    ui_->StatusBar1Panel1->setText(QStringLiteral("  用户帐号：") + s.SmsAccount);
    ui_->StatusBar1Panel2->setText(QStringLiteral("  剩余条数：") + s.SmsBalance + QStringLiteral("条"));
}

void TfsdxForm::BitBtn1Click()
{
    const QString account = text::trimmed(ui_->Edit1->text());
    const QString password = text::trimmed(ui_->Edit2->text());
    if (account.isEmpty()) {
        ui::messageBox(QStringLiteral("用户账号不能为空！"), ui::MB_ERROR);
        ui_->Edit1->setFocus();
        return;
    }
    if (password.isEmpty()) {
        ui::messageBox(QStringLiteral("用户密码不能为空！"), ui::MB_ERROR);
        ui_->Edit2->setFocus();
        return;
    }
    // The balance query doubles as the login: a success message proves the account and password,
    // and the same reply brings the remaining count.
    const care::Reply r = TzzfsdxForm::ask(care::loginLine(account, password));
    if (r.kind != care::Reply::Kind::Answered) {
        ui::messageBox(r.failureText(), ui::MB_ERROR);
        return;
    }
    // A refusal leaves the login as it was, whatever it was.
    if (!r.succeeded()) {
        ui_->Label5->setText(r.failureText());
        return;
    }
    // The state is written only after a confirmed login, all four values together, so a failed
    // attempt cannot pair a new account with an old password. The trimmed texts that were tested
    // are the ones kept for sending.
    SmsState& s = smsState();
    s.SmsStatus = LoggedIn;
    s.SmsAccount = account;
    s.SmsPassword = password;
    s.SmsBalance = text::trimmed(r.overage);
    ui_->Label5->setText(QStringLiteral("用户登录成功"));
    showState();
}

// Logging out is local: no request goes to the gateway. Clearing the status is what makes
// BitBtn7Click refuse to send; the signature and the three switches stay.
void TfsdxForm::BitBtn2Click()
{
    SmsState& s = smsState();
    s.SmsStatus = LoggedOut;
    s.SmsAccount.clear();
    s.SmsPassword.clear();
    s.SmsBalance = QStringLiteral("0");
    ui_->Edit1->clear();
    ui_->Edit2->clear();
    ui_->Label5->setText(QStringLiteral("用户已注销"));
    showState();
}

void TfsdxForm::BitBtn3Click()
{
    settings::SmsSwitches sw;
    sw.onConsumption = ui_->CheckBox1->isChecked();
    sw.onTopUp = ui_->CheckBox2->isChecked();
    sw.onAppointment = ui_->CheckBox3->isChecked();
    int written = 0;
    // The database is written before smsState, so a failed save leaves the running program on its
    // old switches. A save that raises no error but reports zero written is treated as a failure
    // too.
    if (!ui::guarded([&] { written = settings::writeSmsSwitches(sw); })) return;
    if (written == 0) {
        ui::messageBox(QStringLiteral("短信设置保存失败：数据库中没有短信设置！"), ui::MB_ERROR);
        return;
    }
    SmsState& s = smsState();
    s.SmsOnConsumption = sw.onConsumption;
    s.SmsOnTopUp = sw.onTopUp;
    s.SmsOnAppointment = sw.onAppointment;
    ui::messageBox(QStringLiteral("短信设置保存成功！"), ui::MB_EXCLAMATION);
}

void TfsdxForm::BitBtn4Click()
{
    ui::ApplyTextFilter(recipients(), {QStringLiteral("会员卡号"), QStringLiteral("会员姓名")}, ui_->Edit3);
}

void TfsdxForm::BitBtn5Click()
{
    PopupMenu1->popup(QCursor::pos());
}

void TfsdxForm::N1Click()
{
    db::DataSet& list = recipients();
    list.setFiltered(false);
    // The column is looked up once and its position captured. If the list lacks it, the position
    // is -1 and the filter lets no row through.
    const int phone = list.fieldIndex(QStringLiteral("联系电话"));
    list.setFilter([phone](const db::DataSet&, const db::Row& row) {
        return phone >= 0 && phone < row.size() && !text::trimmed(db::asText(row[phone])).isEmpty();
    });
    list.setFiltered(true);
}

void TfsdxForm::N2Click()
{
    db::DataSet& list = recipients();
    list.setFiltered(false);
    MemberConditions today;
    today.birthday = true;
    // Both ends are today's month and day, so the range holds a single value: on 5 March it runs
    // from 03-05 to 03-05. The year plays no part.
    today.birthdayFrom = today.birthdayTo = text::today().toString(QStringLiteral("MM-dd"));
    list.setFilter(memberConditionsFilter(today));
    list.setFiltered(true);
}

void TfsdxForm::N4Click()
{
    if (!ui::guarded([&] { advanced_->prepare(); })) return;
    // Cancelling leaves the current filter of the list untouched, while accepting without any
    // condition removes it, as filtering is switched off before any() is asked.
    if (ui::showModal(advanced_) != QDialog::Accepted) return;
    db::DataSet& list = recipients();
    list.setFiltered(false);
    const MemberConditions& c = advanced_->conditions();
    if (!c.any()) return;
    // The filter holds its own copy of the conditions, so the dialog may reset them at its next
    // opening without changing the rows shown here.
    list.setFilter(memberConditionsFilter(c));
    list.setFiltered(true);
}

void TfsdxForm::BitBtn6Click()
{
    const QStringList phones = visiblePhones(recipients());
    QString numbers = ui_->Memo1->toPlainText();
    if (!phones.isEmpty()) {
        // The box may end in the middle of a line, so a break is added before the new numbers, and
        // one after them for the next addition. With 111 in the box, adding 222 and 333 gives
        // three lines and a final break. Numbers already there stay, and repeats are kept.
        if (!numbers.isEmpty() && !numbers.endsWith(QLatin1Char('\n'))) numbers += QLatin1Char('\n');
        numbers += phones.join(QLatin1Char('\n')) + QLatin1Char('\n');
        ui_->Memo1->setPlainText(numbers);
    }
    ui_->PageControl1->setCurrentIndex(NumbersPage);
}

// Checks the lines as typed, without trimming, and stops at the first wrong one. A blank line
// between two numbers or a space after a number therefore counts as wrong.
void TfsdxForm::LinkLabel1Click()
{
    const QString all = ui_->Memo1->toPlainText();
    if (text::trimmed(all).isEmpty()) {
        ui::messageBox(QStringLiteral("手机号码不能为空！"), ui::MB_ERROR);
        ui_->Memo1->setFocus();
        return;
    }
    QStringList lines = all.split(QLatin1Char('\n'));
    // The line break after the last number ends that line; it opens none.
    if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
    // The start of the current line within the whole text. A line adds its length plus one for the
    // break, so after two correct numbers of 11 digits it stands at 24.
    int at = 0;
    for (const QString& line : lines) {
        if (!care::isMobileNumber(line)) {
            ui::messageBox(QStringLiteral("有不正确的手机号[") + line + QStringLiteral("]，请修改后再发送短信！"),
                           ui::MB_EXCLAMATION);
            // The wrong line itself, with its line break.
            QTextCursor c(ui_->Memo1->document());
            c.setPosition(at);
            // The last line may have no break after it; the limit keeps the end of the selection
            // inside the text.
            c.setPosition(qMin(at + int(line.size()) + 1, int(all.size())), QTextCursor::KeepAnchor);
            ui_->Memo1->setTextCursor(c);
            ui_->Memo1->setFocus();
            return;
        }
        at += int(line.size()) + 1;
    }
    ui::messageBox(QStringLiteral("检查完成，手机号码全部正确！"), ui::MB_EXCLAMATION);
}

// Goes through its checks in order, login, numbers, content, characters, and returns at the first
// that fails with the focus on the box to correct. Only then is the gateway asked, first to send
// and then for the new balance.
void TfsdxForm::BitBtn7Click()
{
    SmsState& s = smsState();
    if (s.SmsStatus != LoggedIn) {
        ui::messageBox(QStringLiteral("请先登录，然后再发送短信！"), ui::MB_EXCLAMATION);
        ui_->PageControl1->setCurrentIndex(LoginPage);
        ui_->Edit1->setFocus();
        return;
    }
    const QString numbers = ui_->Memo1->toPlainText();
    const QString content = ui_->Memo2->toPlainText();
    // Trimming serves only the test for emptiness; the numbers and the content are sent untrimmed.
    if (text::trimmed(numbers).isEmpty()) {
        ui::messageBox(QStringLiteral("手机号码不能为空！"), ui::MB_EXCLAMATION);
        ui_->Memo1->setFocus();
        return;
    }
    if (text::trimmed(content).isEmpty()) {
        ui::messageBox(QStringLiteral("短信内容不能为空！"), ui::MB_EXCLAMATION);
        ui_->Memo2->setFocus();
        return;
    }
    // GBK carries no emoji and few rare characters: they would arrive as "?".
    const QString bad = care::unsendable(content);
    if (!bad.isEmpty()) {
        ui::messageBox(QStringLiteral("短信内容中有不能发送的字符[") + bad + QStringLiteral("]，请修改后再发送短信！"),
                       ui::MB_EXCLAMATION);
        ui_->Memo2->setFocus();
        return;
    }
    // One request for every number; the text goes as typed, its
    // signature included by the user.
    const care::Reply sent =
        TzzfsdxForm::ask(care::sendLine(s.SmsAccount, s.SmsPassword, withCrLf(numbers), withCrLf(content)));
    // A refusal by the gateway is shown with an exclamation mark icon, a request that got no
    // usable reply as an error.
    if (!sent.succeeded()) {
        ui::messageBox(sent.failureText(),
                       sent.kind == care::Reply::Kind::Answered ? ui::MB_EXCLAMATION : ui::MB_ERROR);
        return;
    }
    ui::messageBox(QStringLiteral("短信发送成功！"), ui::MB_EXCLAMATION);
    // The gateway's own count replaces ours, whatever its message says;
    // only a request that got no answer keeps the old count.
    const care::Reply balance = TzzfsdxForm::ask(care::loginLine(s.SmsAccount, s.SmsPassword));
    // The message has already gone out here, so this error concerns the count alone.
    if (balance.kind != care::Reply::Kind::Answered) {
        ui::messageBox(balance.failureText(), ui::MB_ERROR);
        return;
    }
    s.SmsBalance = text::trimmed(balance.overage);
    showState();
}

// QDialog's accept, reject and the close button all arrive here, which makes it the one place for
// cleaning up. The list is shared with the rest of the program, so its filter must not outlive the
// window, and the signature is stored before the base class ends the dialog.
void TfsdxForm::done(int r)
{
    db::DataSet& list = recipients();
    list.setFiltered(false);
    list.setFilter({});
    list.close();
    SmsState& s = smsState();
    s.SmsSignature = text::trimmed(ui_->Edit4->text());
    ini::IniFile(paths::iniFile()).writeString(QStringLiteral("dorvex"), QStringLiteral("sign"), s.SmsSignature);
    QDialog::done(r);
}
