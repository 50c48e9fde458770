/*
 * Edits one photo: Prepare loads a file path and two texts, the user may pick another file or
 * clear it, and BitBtn1Click checks the file again and emits saved before the dialog accepts.
 * PhotoPath is the state that counts; the picture area follows it and stays blank for a path that
 * cannot be shown. The dialog stores nothing itself: a receiver of saved gets the entry together
 * with the AddMode that Prepare was given.
 */
#include "members/xzzp.h"
#include "members/photo.h"
#include "platform/text/text.h"
#include "platform/ui/formkit.h"
#include "platform/ui/keys.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/form.h"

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

#include "ui_xzzp.h"

namespace {
QLabel* blueHint(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    ui::setTextColour(l, QColor(0, 0, 255));
    return l;
}
}

TxzzpForm::TxzzpForm(QWidget* parent) : QDialog(parent), ui_(new Ui::TxzzpForm)
{
    ui_->setupUi(this);
    ui::fixDesignedSize(this);
    ui_->Image1->setAttribute(Qt::WA_TranslucentBackground);
    ui_->Image1->installEventFilter(this);
    // Image1 is hidden while there is no picture, so the panel is watched too; without it an empty
    // editor would not react to a double-click or a right-click.
    ui_->Panel1->installEventFilter(this);

    ui::installEnterAsTab(this);
    connect(ui_->N1, &QAction::triggered, this, &TxzzpForm::Image1DblClick);
    connect(ui_->N2, &QAction::triggered, this, &TxzzpForm::N2Click);
    connect(ui_->N3, &QAction::triggered, this, &TxzzpForm::N3Click);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TxzzpForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TxzzpForm::~TxzzpForm() = default;

void TxzzpForm::Prepare(const members::PhotoEntry& photo, bool addMode)
{
    ui_->Edit1->setText(photo.caption);
    ui_->Memo1->setPlainText(photo.description);
    PhotoPath = photo.path;
    clearPicture();
    // The result is not looked at: a file that has gone leaves the area blank while PhotoPath
    // keeps its name, and BitBtn1Click then refuses to save it.
    if (!photo.path.isEmpty()) showPicture(photo.path);
    AddMode = addMode;
}

bool TxzzpForm::eventFilter(QObject* o, QEvent* e)
{
    if (o == ui_->Image1 || o == ui_->Panel1) {
        if (e->type() == QEvent::MouseButtonDblClick && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            Image1DblClick();
            // Returning true ends the event here, so the label or panel does not handle the click
            // as well.
            return true;
        }
        if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
            ui_->PopupMenu1->popup(static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TxzzpForm::clearPicture()
{
    ui_->Image1->clear();
    // Takes back the fill that the metafile note in showPicture switches on, so that it does not
    // stay behind the next picture.
    ui_->Image1->setAutoFillBackground(false);
    ui_->Image1->hide();
}

void TxzzpForm::showEvent(QShowEvent* e)
{
    // Centres the dialog on its screen each time it is shown, leaving out taskbars. With a free
    // area of 1920 by 1040 at the origin and a dialog of 400 by 300, (959, 519) minus (199, 149)
    // gives the position (760, 370).
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    QDialog::showEvent(e);
}

bool TxzzpForm::showPicture(const QString& path)
{
    QPixmap picture;
    // One call both classifies the file and fills the pixmap, which is used for the kind Picture
    // alone.
    const members::PhotoFile kind = members::photoFileKind(path, &picture);
    clearPicture();
    if (kind == members::PhotoFile::Picture) {
        ui_->Image1->setPixmap(picture);
        ui_->Image1->show();
        return true;
    }
    if (kind == members::PhotoFile::Metafile) {
        ui_->Image1->setText(QStringLiteral("（Windows图元文件，不能显示）\n") + QFileInfo(path).fileName());
        ui_->Image1->setAutoFillBackground(true);
        ui_->Image1->show();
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
    // value(0) yields an empty string for an empty list, where an index would be out of range.
    const QString chosen = dialog.selectedFiles().value(0);
    if (chosen.isEmpty()) return;
    const members::PhotoFile kind = members::photoFileKind(chosen);
    // A metafile is let through here: it becomes the chosen file although the area can show no
    // more than a note with its name.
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
    // Empties just the picture and the path; the two texts stay. Since BitBtn1Click refuses an
    // empty path, another file must be chosen before the photo can be saved.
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
    // Picture and Metafile both end up here, so a metafile can be saved too.
    default:
        break;
    }
    const members::PhotoEntry entry{PhotoPath, text::trimmed(ui_->Edit1->text()), text::trimmed(ui_->Memo1->toPlainText())};
    // Emitted before accept, so a directly connected receiver has taken the entry by the time the
    // dialog closes.
    emit saved(entry, AddMode);
    accept();
}
