/*
 * Compacts the database on a button press, showing the shared progress window during the blocking
 * call. An empty result means success, and then the member panel is cleared and the window closes.
 */
#include "shell/sjys.h"
#include "shell/data/upkeep.h"
#include "shell/ysgc.h"
#include "core/services.h"
#include "platform/ui/guard.h"
#include "platform/ui/msgbox.h"

#include "ui_sjys.h"

TsjysForm::TsjysForm(TysgcForm* progress, QWidget* parent) : QDialog(parent), progress_(progress), ui_(std::make_unique<Ui::TsjysForm>())
{
    ui_->setupUi(this);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TsjysForm::BitBtn1Click);
}

TsjysForm::~TsjysForm() = default;

void TsjysForm::BitBtn1Click()
{
    progress_->ShowProgress(QStringLiteral("压缩数据"), QStringLiteral("正在压缩，请稍候......"));
    const QString failed = upkeep::compact();
    // Hidden before either message box, so the progress text does not stay up beside the result.
    progress_->hide();
    if (!failed.isEmpty()) {
        ui::messageBox(QStringLiteral("压缩失败,可能是其它程序也打开了此数据库，请退出其它程序后再试。\n") + failed,
                       ui::MB_EXCLAMATION);
        // Returning without accept() keeps the window open for another try.
        return;
    }
    ui::guarded([] { services::clearMemberPanel(true); });
    ui::messageBox(QStringLiteral("恭喜，您已经压缩数据成功！"), ui::MB_EXCLAMATION);
    accept();
}
