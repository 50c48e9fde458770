#include "members/xzzp.h"
#include "members/hyxxs.h"
#include "members/photo.h"
#include "platform/text/text.h"
#include "platform/ui/keys.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>

namespace {
QLabel* blueHint(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 255));
    l->setPalette(p);
    return l;
}
}

TxzzpForm::TxzzpForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("xzzpForm");
    setWindowTitle(QStringLiteral("选择照片"));
    setFixedSize(650, 268);

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setGeometry(9, 9, 320, 250);
    // The hints lie under the picture and are seen while none is shown.
    Label1 = new QLabel(QStringLiteral("双击选择照片"), Panel1);
    Label1->setObjectName("Label1");
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(0, 100, 320, 22);
    Label2 = new QLabel(QStringLiteral("更多功能点击右键"), Panel1);
    Label2->setObjectName("Label2");
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setGeometry(0, 126, 320, 22);
    Image1 = new QLabel(Panel1);
    Image1->setObjectName("Image1");
    Image1->setScaledContents(true);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setGeometry(2, 2, 316, 246);
    Image1->setAttribute(Qt::WA_TranslucentBackground);
    Image1->installEventFilter(this);
    Panel1->installEventFilter(this);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    N1 = PopupMenu1->addAction(QStringLiteral("选择照片"));
    N1->setObjectName("N1");
    N2 = PopupMenu1->addAction(QStringLiteral("放大照片"));
    N2->setObjectName("N2");
    N3 = PopupMenu1->addAction(QStringLiteral("清除照片"));
    N3->setObjectName("N3");

    auto* hint = blueHint(QStringLiteral("提示：最佳照片尺寸640×480，大小300K以下。"), this);
    hint->setGeometry(344, 14, 296, 22);
    auto* l1 = new QLabel(QStringLiteral("简要说明："), this);
    l1->setGeometry(344, 48, 72, 24);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setGeometry(416, 47, 130, 26);
    auto* most = blueHint(QStringLiteral("(最多10个字)"), this);
    most->setGeometry(552, 48, 90, 24);
    auto* l2 = new QLabel(QStringLiteral("详细说明："), this);
    l2->setGeometry(344, 84, 72, 24);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setGeometry(416, 84, 224, 126);

    BitBtn1 = new QPushButton(QStringLiteral("保存"), this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setGeometry(456, 224, 86, 32);
    BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn2->setObjectName("BitBtn2");
    BitBtn2->setGeometry(554, 224, 86, 32);

    ui::installEnterAsTab(this);
    connect(N1, &QAction::triggered, this, &TxzzpForm::Image1DblClick);
    connect(N2, &QAction::triggered, this, &TxzzpForm::N2Click);
    connect(N3, &QAction::triggered, this, &TxzzpForm::N3Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TxzzpForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

bool TxzzpForm::eventFilter(QObject* o, QEvent* e)
{
    if (o == Image1 || o == Panel1) {
        if (e->type() == QEvent::MouseButtonDblClick && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            Image1DblClick();
            return true;
        }
        if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
            PopupMenu1->popup(static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TxzzpForm::clearPicture()
{
    Image1->clear();
    Image1->setAutoFillBackground(false);
    Image1->hide();
}

void TxzzpForm::showEvent(QShowEvent* e)
{
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    QDialog::showEvent(e);
}

bool TxzzpForm::showPicture(const QString& path)
{
    QPixmap picture;
    const members::PhotoFile kind = members::photoFileKind(path, &picture);
    clearPicture();
    if (kind == members::PhotoFile::Picture) {
        Image1->setPixmap(picture);
        Image1->show();
        return true;
    }
    if (kind == members::PhotoFile::Metafile) {
        Image1->setText(QStringLiteral("（Windows图元文件，不能显示）\n") + QFileInfo(path).fileName());
        Image1->setAutoFillBackground(true);
        Image1->show();
    }
    return false;
}

void TxzzpForm::Image1DblClick()
{
    QFileDialog dialog(this, QStringLiteral("选择照片"),
                       QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                       members::photoFileFilter());
    dialog.setObjectName("OpenPictureDialog1");
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (ui::showModal(&dialog) != QDialog::Accepted) return;
    const QString chosen = dialog.selectedFiles().value(0);
    if (chosen.isEmpty()) return;
    const members::PhotoFile kind = members::photoFileKind(chosen);
    if (kind == members::PhotoFile::Missing || kind == members::PhotoFile::Unreadable) {
        // Not a picture: the editor keeps what it had.
        ui::messageBox(members::PhotoUnreadableText, ui::MB_EXCLAMATION);
        return;
    }
    PhotoPath = chosen;
    showPicture(PhotoPath);
}

void TxzzpForm::N2Click() { members::showEnlargedPhoto(PhotoPath, QStringLiteral("会员照片不存在！")); }

void TxzzpForm::N3Click()
{
    clearPicture();
    PhotoPath.clear();
}

void TxzzpForm::BitBtn1Click()
{
    if (PhotoPath.isEmpty()) {
        ui::messageBox(QStringLiteral("请选择会员照片！"), ui::MB_EXCLAMATION);
        return;
    }
    // The file is read again: it may have gone or changed since it was chosen.
    switch (members::photoFileKind(PhotoPath)) {
    case members::PhotoFile::Missing:
        ui::messageBox(QStringLiteral("会员照片不存在！"), ui::MB_EXCLAMATION);
        return;
    case members::PhotoFile::Unreadable:
        ui::messageBox(members::PhotoUnreadableText, ui::MB_EXCLAMATION);
        return;
    default:
        break;
    }
    const members::PhotoEntry entry{PhotoPath, text::trimmed(Edit1->text()), text::trimmed(Memo1->toPlainText())};
    if (Owner) {
        if (AddMode) Owner->addPhotoSlot(entry);
        else Owner->setPhotoSlot(Owner->CurrentPhoto, entry);
    }
    accept();
}
