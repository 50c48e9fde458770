/*
 * Sorts photo files by whether they can be displayed and shows a readable one enlarged in a shared
 * window. photoFileKind makes the decision and loads the picture in the same step, and
 * showEnlargedPhoto turns each other outcome into a message. The window comes from the registry
 * and is reused, so its picture, size and position are set anew before each showing.
 */
#include "members/photo.h"
#include "core/registry.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"

#include <QApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QScreen>

#include "ui_photo.h"

namespace members {

PhotoFile photoFileKind(const QString& path, QPixmap* picture)
{
    // Emptied first, so the caller never keeps an old picture when the result is not Picture.
    if (picture) *picture = QPixmap();
    // A folder also counts as missing, as it is not a file.
    if (path.isEmpty() || !QFileInfo(path).isFile()) return PhotoFile::Missing;
    const QString suffix = QFileInfo(path).suffix().toLower();
    // Judged by the suffix alone, in either case, before the file is opened.
    if (suffix == QLatin1String("wmf") || suffix == QLatin1String("emf")) return PhotoFile::Metafile;
    QImageReader reader(path);
    // The content decides, not the suffix: a PNG named "a.jpg" still loads.
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull()) return PhotoFile::Unreadable;
    // Without a target only the kind is returned, though the file is decoded all the same to find
    // out.
    if (picture) *picture = QPixmap::fromImage(image);
    return PhotoFile::Picture;
}

QString photoFileFilter()
{
    return QStringLiteral("图片文件 (*.jpg *.jpeg *.bmp *.ico *.wmf *.emf);;JPEG (*.jpg *.jpeg);;"
                          "Bitmaps (*.bmp);;Icons (*.ico);;Metafiles (*.wmf *.emf)");
}

void showEnlargedPhoto(const QString& path, const QString& missingMessage)
{
    QPixmap picture;
    switch (photoFileKind(path, &picture)) {
    case PhotoFile::Missing:
        ui::messageBox(missingMessage, ui::MB_EXCLAMATION);
        return;
    case PhotoFile::Metafile:
        ui::messageBox(MetafileNotShownText, ui::MB_EXCLAMATION);
        return;
    case PhotoFile::Unreadable:
        ui::messageBox(PhotoUnreadableText, ui::MB_EXCLAMATION);
        return;
    case PhotoFile::Picture:
        break;
    }
    // The window is registered by createMemberForms; before that nothing is shown.
    auto* w = registry::form<TphotoForm>("TphotoForm");
    if (!w) return;
    w->setPicture(picture);
    w->resize(picture.size());
    // The front desk is maximised, so centring on it centres on the screen.
    QSize desk;
    if (QWidget* main = registry::form("TmainForm"); main && main->isVisible()) desk = main->size();
    else if (QScreen* s = QApplication::primaryScreen()) desk = s->availableGeometry().size();
    // An 800 wide picture on a 1920 wide desk starts at (1920 - 800) / 2 = 560. A wider one starts
    // at 0, so its left edge stays in reach. If neither size was found, desk is -1 by -1 and the
    // picture also goes to 0.
    const int left = picture.width() > desk.width() ? 0 : (desk.width() - picture.width()) / 2;
    const int top = picture.height() > desk.height() ? 0 : (desk.height() - picture.height()) / 2;
    w->move(left, top);
    ui::showModal(w);
}

} // namespace members

TphotoForm::TphotoForm(QWidget* parent) : QDialog(parent), ui_(new Ui::TphotoForm) { ui_->setupUi(this); }

TphotoForm::~TphotoForm() = default;

void TphotoForm::setPicture(const QPixmap& picture) { ui_->Image1->setPixmap(picture); }
