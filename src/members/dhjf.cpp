/*
 * Runs the redemption window and the undo from the console's points list. PrepareFromConsole
 * copies the console's labels into the window and sets MemberPoints, so it has to run before the
 * fields are used. The confirm button checks the entry against that figure, posts it, and writes
 * the remaining points back to the console. The undo ends with the same refresh.
 */
#include "members/dhjf.h"
#include "ui_dhjf.h"
#include "members/data/pointsredemption.h"
#include "core/services.h"
#include "core/data/consoletext.h"
#include "core/data/datamodule.h"
#include "core/data/ledgers.h"
#include "platform/text/text.h"
#include "platform/ui/guard.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"

#include <QEvent>
#include <QGridLayout>

TdhjfForm::TdhjfForm(QWidget* parent) : QDialog(parent), ui_(new Ui::TdhjfForm)
{
    ui_->setupUi(this);
    ui::installDigitFilter(ui_->Edit5);
    ui::installEnterAsTab(this);
    // The form watches Edit5 itself, because leaving the field is noticed in eventFilter.
    ui_->Edit5->installEventFilter(this);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TdhjfForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &TdhjfForm::reject);
}

TdhjfForm::~TdhjfForm() = default;

void TdhjfForm::showEvent(QShowEvent* e)
{
    // The fields below the member's group line up with the group's own
    // captions and boxes, so no caption sits at the window's edge. The
    // group's frame is known once it is polished for showing.
    ui_->GroupBox1->ensurePolished();
    const QMargins frame = ui_->GroupBox1->contentsMargins();
    const QMargins inner = ui_->GroupBox1Layout->contentsMargins();
    ui_->FieldsLayout->setContentsMargins(frame.left() + inner.left(), 0, frame.right() + inner.right(), 0);
    QDialog::showEvent(e);
}

bool TdhjfForm::eventFilter(QObject* o, QEvent* e)
{
    // The event is still passed on after the handling, so the field completes its own loss of
    // focus.
    if (o == ui_->Edit5 && e->type() == QEvent::FocusOut) Edit5Exit();
    return QDialog::eventFilter(o, e);
}

bool TdhjfForm::PrepareFromConsole()
{
    const QString card = services::currentCard();
    if (card.isEmpty()) return false;
    const QString points = services::consoleLabel(QStringLiteral("Label18"));
    // The figure is parsed from the label's text, so it is as old as the console's last refresh.
    MemberPoints = console::readPoints(points);
    ui_->Edit1->setText(card);
    ui_->Edit2->setText(services::consoleLabel(QStringLiteral("Label12")));
    ui_->Edit3->setText(console::consumptionTotalAmount(services::consoleLabel(QStringLiteral("Label20"))));
    ui_->Edit4->setText(points);
    ui_->Edit5->clear();
    ui_->Edit7->clear();
    // Nothing is typed yet, so the remaining points start at the full balance.
    ui_->Edit6->setText(QString::number(MemberPoints));
    ui_->Edit5->setFocus();
    return true;
}

void TdhjfForm::Edit5Exit()
{
    if (text::trimmed(ui_->Edit5->text()).isEmpty()) ui_->Edit5->setText(QStringLiteral("0"));
    qint64 n = 0;
    // This is a preview without a limit: with 120 points, typing 50 shows 70 and typing 200 shows
    // -80. Text that is not a whole number leaves the last figure standing.
    if (members::parsePoints(ui_->Edit5->text(), &n)) ui_->Edit6->setText(QString::number(MemberPoints - n));
}

void TdhjfForm::BitBtn1Click()
{
    // An empty field would count as 0 anyway; writing it out shows the operator which figure is
    // refused.
    if (text::trimmed(ui_->Edit5->text()).isEmpty()) ui_->Edit5->setText(QStringLiteral("0"));
    // A refusal keeps the window open and returns the focus to the points field for another try.
    auto refuse = [this](const QString& text) {
        ui::messageBox(text, ui::MB_EXCLAMATION);
        ui_->Edit5->setFocus();
    };
    qint64 n = 0;
    switch (members::checkRedemption(ui_->Edit5->text(), MemberPoints, &n)) {
    case members::RedemptionFault::NotWhole: return refuse(QStringLiteral("兑换积分必须是正整数，请重新输入！"));
    case members::RedemptionFault::Zero: return refuse(QStringLiteral("兑换积分不能为0！"));
    case members::RedemptionFault::Exceeds: return refuse(QStringLiteral("兑换积分大于会员积分，请重新输入！"));
    case members::RedemptionFault::None: break;
    }
    const QString card = ui_->Edit1->text();
    qint64 left = 0;
    members::RedemptionFault fault = members::RedemptionFault::None;
    // The points may have been spent elsewhere since the console read
    // them: the posting holds the limit against the stored points.
    if (!ui::guarded([&] { fault = members::redeemPoints(dorvexDMForm->mainADOC, card, n, ui_->Edit7->text(), &left); }))
        return;
    // Exceeds is the one refusal left to handle: n is at least 1 after the check above, and
    // redeemPoints does not return NotWhole.
    if (fault == members::RedemptionFault::Exceeds) return refuse(QStringLiteral("兑换积分大于会员积分，请重新输入！"));
    // PrepareFromConsole reads this same label, so the next redemption starts from the new
    // balance.
    services::setConsoleLabel(QStringLiteral("Label18"), console::pointsLabelText(left));
    services::reopenMemberGrids(card);
    accept();
}

namespace members {
void undoRedemptionFromConsole()
{
    db::DataSet& points = dorvexDMForm->ADOQ_mainjfgl;
    const QString card = services::currentCard();
    if (card.isEmpty() || !points.isOpen() || points.isEmpty()) return;
    if (points.asString("变动类型") != ledgers::PointsRedemption) return;
    // The key is taken before the question, so the row undone is the one the operator was asked
    // about.
    const qint64 key = points.currentKey();
    if (ui::messageBox(QStringLiteral("确定要删除该兑换记录吗？"), ui::MB_QUESTION) != ui::ID_OK) return;
    qint64 left = 0;
    UndoFault fault = UndoFault::None;
    if (!ui::guarded([&] { fault = undoRedemption(dorvexDMForm->mainADOC, card, key, &left); })) return;
    // If the posting finds no matching redemption row any more, the console is left as it is,
    // without a message.
    if (fault != UndoFault::None) return;
    services::setConsoleLabel(QStringLiteral("Label18"), console::pointsLabelText(left));
    services::reopenMemberGrids(card);
}
}
