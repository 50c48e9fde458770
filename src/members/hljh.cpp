/*
 * Edits one nursing-plan line, an item name with its content, and passes it to
 * members::addPlanLine or changeCurrentPlanLine. PrepareAdd and PrepareEdit refill the item list
 * and set AddMode, by which BitBtn1Click chooses between the two writes, so one of them has to run
 * before the window is shown. A failed write keeps the window open with its input.
 */
#include "members/hljh.h"
#include "ui_hljh.h"
#include "members/data/nursingplan.h"
#include "core/services.h"
#include "platform/text/text.h"
#include "platform/ui/formkit.h"
#include "platform/ui/guard.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/form.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

ThljhForm::ThljhForm(QWidget* parent) : QDialog(parent), ui_(new Ui::ThljhForm)
{
    ui_->setupUi(this);
    ui::fixDesignedSize(this);
    ui::fitSmallButton(ui_->SpeedButton1, {30, 26});

    ui::installEnterAsTab(this);
    connect(ui_->SpeedButton1, &QPushButton::clicked, this, &ThljhForm::SpeedButton1Click);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &ThljhForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

ThljhForm::~ThljhForm() = default;

void ThljhForm::fillItems()
{
    // Read before the box is cleared, so a failing read leaves the old items in place.
    const QStringList items = members::nursingItemNames();
    ui_->ComboBox1->clear();
    ui_->ComboBox1->addItems(items);
}

void ThljhForm::PrepareAdd()
{
    fillItems();
    ui_->ComboBox1->setCurrentIndex(ui_->ComboBox1->count() > 0 ? 0 : -1);
    ui_->Memo1->clear();
    AddMode = true;
    ui_->ComboBox1->setFocus();
}

void ThljhForm::PrepareEdit(const members::PlanLine& line)
{
    fillItems();
    // An item no longer listed gives -1, and the operator then has to pick one before the line is
    // accepted.
    ui_->ComboBox1->setCurrentIndex(ui_->ComboBox1->findText(line.item));
    ui_->Memo1->setPlainText(line.content);
    AddMode = false;
    ui_->ComboBox1->setFocus();
}

void ThljhForm::SpeedButton1Click()
{
    if (const auto& edit = services::entries().editLookupList) edit(services::NursingItemList, ui_->ComboBox1);
}

void ThljhForm::BitBtn1Click()
{
    const QString item = ui_->ComboBox1->currentIndex() >= 0 ? text::trimmed(ui_->ComboBox1->currentText()) : QString();
    if (item.isEmpty()) {
        ui::messageBox(QStringLiteral("项目名称不能为空！"), ui::MB_ERROR);
        ui_->ComboBox1->setFocus();
        return;
    }
    const members::PlanLine line{item, text::trimmed(ui_->Memo1->toPlainText())};
    // An add that does not throw counts as done. A change can also report false without an error,
    // and the window then stays open.
    bool done = true;
    if (!ui::guarded([&] {
            if (AddMode) members::addPlanLine(line);
            else done = members::changeCurrentPlanLine(line);
        }))
        return;
    if (done) accept();
}
