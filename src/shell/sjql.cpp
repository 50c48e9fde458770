/*
 * Empties the transaction history on a button press, with a progress window held up while the work
 * blocks the interface. The clean-up reports by text: an empty string is success, anything else is
 * the reason shown to the user.
 */
#include "shell/sjql.h"
#include "shell/data/upkeep.h"
#include "shell/ysgc.h"
#include "core/services.h"
#include "platform/ui/guard.h"
#include "platform/ui/msgbox.h"

#include "ui_sjql.h"

TsjqlForm::TsjqlForm(TysgcForm* progress, QWidget* parent) : QDialog(parent), progress_(progress), ui_(std::make_unique<Ui::TsjqlForm>())
{
    ui_->setupUi(this);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TsjqlForm::BitBtn1Click);
}

TsjqlForm::~TsjqlForm() = default;

void TsjqlForm::BitBtn1Click()
{
    progress_->ShowProgress(QStringLiteral("清理数据"), QStringLiteral("正在清理，请稍候......"));
    const QString failed = upkeep::cleanUp();
    // The member panel is cleared after a successful clean-up; a failure leaves it as it was.
    if (failed.isEmpty()) ui::guarded([] { services::clearMemberPanel(true); });
    progress_->hide();
    if (!failed.isEmpty()) {
        ui::messageBox(QStringLiteral("数据清理失败，没有删除任何数据：\n") + failed, ui::MB_EXCLAMATION);
        return;
    }
    ui::messageBox(QStringLiteral("数据清理完毕！"), ui::MB_EXCLAMATION);
    accept();
}
