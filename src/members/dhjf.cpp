#include "members/dhjf.h"
#include "members/data/pointsredemption.h"
#include "core/services.h"
#include "core/data/consoletext.h"
#include "core/data/datamodule.h"
#include "core/data/ledgers.h"
#include "platform/text/text.h"
#include "platform/ui/app.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"

#include <QEvent>

TdhjfForm::TdhjfForm(QWidget* parent) : QDialog(parent)
{
    setupUi(this);
    ui::installDigitFilter(Edit5);
    ui::installEnterAsTab(this);
    Edit5->installEventFilter(this);
    connect(BitBtn1, &QPushButton::clicked, this, &TdhjfForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TdhjfForm::reject);
}

bool TdhjfForm::eventFilter(QObject* o, QEvent* e)
{
    if (o == Edit5 && e->type() == QEvent::FocusOut) Edit5Exit();
    return QDialog::eventFilter(o, e);
}

bool TdhjfForm::PrepareFromConsole()
{
    const QString card = services::currentCard();
    if (card.isEmpty()) return false;
    const QString points = services::consoleLabel(QStringLiteral("Label18"));
    MemberPoints = console::readPoints(points);
    Edit1->setText(card);
    Edit2->setText(services::consoleLabel(QStringLiteral("Label12")));
    Edit3->setText(console::consumptionTotalAmount(services::consoleLabel(QStringLiteral("Label20"))));
    Edit4->setText(points);
    Edit5->clear();
    Edit7->clear();
    Edit6->setText(QString::number(MemberPoints));
    Edit5->setFocus();
    return true;
}

void TdhjfForm::Edit5Exit()
{
    if (text::trimmed(Edit5->text()).isEmpty()) Edit5->setText(QStringLiteral("0"));
    qint64 n = 0;
    if (members::parsePoints(Edit5->text(), &n)) Edit6->setText(QString::number(MemberPoints - n));
}

void TdhjfForm::BitBtn1Click()
{
    if (text::trimmed(Edit5->text()).isEmpty()) Edit5->setText(QStringLiteral("0"));
    auto refuse = [this](const QString& text) {
        ui::messageBox(text, ui::MB_EXCLAMATION);
        Edit5->setFocus();
    };
    qint64 n = 0;
    switch (members::checkRedemption(Edit5->text(), MemberPoints, &n)) {
    case members::RedemptionFault::NotWhole: return refuse(QStringLiteral("兑换积分必须是正整数，请重新输入！"));
    case members::RedemptionFault::Zero: return refuse(QStringLiteral("兑换积分不能为0！"));
    case members::RedemptionFault::Exceeds: return refuse(QStringLiteral("兑换积分大于会员积分，请重新输入！"));
    case members::RedemptionFault::None: break;
    }
    const QString card = Edit1->text();
    qint64 left = 0;
    try {
        // The points may have been spent elsewhere since the console read
        // them: the posting holds the limit against the stored points.
        if (members::redeemPoints(dorvexDMForm->mainADOC, card, n, Edit7->text(), &left)
            == members::RedemptionFault::Exceeds)
            return refuse(QStringLiteral("兑换积分大于会员积分，请重新输入！"));
    } catch (const db::Error& e) {
        ui::reportUnhandled(e);
        return;
    }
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
    const qint64 key = points.currentKey();
    if (ui::messageBox(QStringLiteral("确定要删除该兑换记录吗？"), ui::MB_QUESTION) != ui::ID_OK) return;
    qint64 left = 0;
    if (undoRedemption(dorvexDMForm->mainADOC, card, key, &left) != UndoFault::None) return;
    services::setConsoleLabel(QStringLiteral("Label18"), console::pointsLabelText(left));
    services::reopenMemberGrids(card);
}
}
