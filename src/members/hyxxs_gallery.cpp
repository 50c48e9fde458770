// The member dialog's gallery: a strip of thumbnails with their captions,
// kept in memory while the dialog is open and written by the save. Every
// slot in use has exactly one picture panel and one caption panel.
#include "members/hyxxs.h"
#include "ui_hyxxs.h"
#include "members/hyxxs_parts.h"
#include "members/photo.h"
#include "members/xzzp.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"

#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>

using namespace members;

namespace {
// The picture is 140 pixels wide and the gap 4, so slot 3 starts at 3 * 144 = 432. createPanels,
// updateStripWidth and GalleryClick share this value; a click finds its slot only while all three
// agree.
constexpr int SlotPitch = 144;  // a thumbnail's width and the gap after it

void setPanelColour(QFrame* panel, bool selected)
{
    // Only the Window role changes, and it shows because createPanels turns on autoFillBackground.
    // The unselected colour comes from the application palette, so it follows the current theme.
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, selected ? QColor(255, 0, 0) : QApplication::palette().color(QPalette::Button));
    panel->setPalette(p);
}
}

// Null for a slot without panels; showSlot relies on this to ignore a wrong index.
QFrame* ThyxxsForm::picturePanel(int k) const { return k >= 0 && k < pictures_.size() ? pictures_[k] : nullptr; }
QLabel* ThyxxsForm::captionPanel(int k) const { return k >= 0 && k < captions_.size() ? captions_[k] : nullptr; }

PhotoEntry ThyxxsForm::photoSlot(int k) const
{
    // Slot 3 reads entries 3, 53 and 103. value() yields an empty string past the end of the list,
    // where operator[] would not be allowed.
    return {PhotoSlots.value(k), PhotoSlots.value(k + MaxPhotos), PhotoSlots.value(k + 2 * MaxPhotos)};
}

void ThyxxsForm::clearGallery()
{
    // Deleting a picture panel also deletes the image label inside it, while captions are children
    // of the strip and need their own delete.
    qDeleteAll(pictures_);
    qDeleteAll(captions_);
    pictures_.clear();
    captions_.clear();
    // The strings are emptied in place and the list keeps its length, because addPhotoSlot and
    // setPhotoSlot write by index and never append.
    for (QString& s : PhotoSlots) s.clear();
    PhotoCount = 0;
    CurrentPhoto = 0;
    updateStripWidth();
}

void ThyxxsForm::updateStripWidth()
{
    if (!strip_) return;
    // At least as wide as the viewport, so the strip also covers the area right of the last photo.
    // With 10 photos it is 1440 pixels wide; the height of 124 holds the captions, which end at
    // 122.
    strip_->resize(qMax(PhotoCount * SlotPitch, ui_->ScrollBox1->viewport()->width()), 124);
}

// Must be called with k equal to the current number of panels: the panels are appended to the
// vectors, but placed and named by k.
void ThyxxsForm::createPanels(int k)
{
    auto* picture = new QFrame(strip_);
    picture->setObjectName(QStringLiteral("DTPanel%1").arg(2 * k));
    picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picture->setAutoFillBackground(true);
    picture->setGeometry(k * SlotPitch, 1, 140, 100);
    setPanelColour(picture, false);
    auto* image = new QLabel(picture);
    image->setObjectName(QStringLiteral("Image%1").arg(k));
    image->setGeometry(2, 2, 136, 96);
    image->setScaledContents(true);
    image->setAlignment(Qt::AlignCenter);
    image->installEventFilter(this);
    picture->installEventFilter(this);

    auto* caption = new QLabel(strip_);
    caption->setObjectName(QStringLiteral("DTPanel%1").arg(2 * k + 1));
    caption->setGeometry(k * SlotPitch, 106, 140, 16);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    caption->installEventFilter(this);

    pictures_.push_back(picture);
    captions_.push_back(caption);
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    picture->show();
    caption->show();
}

// Loads slot k's picture from its file again and shows its caption.
void ThyxxsForm::showSlot(int k)
{
    QFrame* panel = picturePanel(k);
    if (!panel) return;
    // The image label is the only QLabel inside the picture panel, so no object name is needed to
    // find it.
    auto* image = panel->findChild<QLabel*>();
    const PhotoEntry e = photoSlot(k);
    QPixmap picture;
    switch (photoFileKind(e.path, &picture)) {
    case PhotoFile::Picture:
        image->setPixmap(picture);
        break;
    case PhotoFile::Metafile:
        image->setText(QStringLiteral("（图元文件）"));
        break;
    default:
        // Gone or damaged since it was chosen: the slot stays, empty.
        image->clear();
        break;
    }
    captions_[k]->setText(e.caption);
}

void ThyxxsForm::paintSelection()
{
    for (int k = 0; k < pictures_.size(); ++k) setPanelColour(pictures_[k], k == CurrentPhoto);
}

void ThyxxsForm::buildGallery(const QString& cardNo)
{
    // Panels and count start from zero, so photos of a member shown earlier cannot mix with this
    // one's.
    clearGallery();
    for (const PhotoEntry& e : memberPhotos(cardNo)) {
        // A photo whose file is gone is passed over; the next save drops it.
        if (!QFileInfo(e.path).isFile()) continue;
        if (!addPhotoSlot(e)) break;
    }
    CurrentPhoto = 0;
}

bool ThyxxsForm::addPhotoSlot(const PhotoEntry& photo)
{
    if (PhotoCount >= MaxPhotos) return false;
    const int k = PhotoCount;
    PhotoSlots[k] = photo.path;
    PhotoSlots[k + MaxPhotos] = photo.caption;
    PhotoSlots[k + 2 * MaxPhotos] = photo.description;
    createPanels(k);
    // The order matters: the panels must exist before showSlot fills them, and updateStripWidth
    // needs the new count.
    ++PhotoCount;
    showSlot(k);
    updateStripWidth();
    return true;
}

void ThyxxsForm::setPhotoSlot(int k, const PhotoEntry& photo)
{
    if (k < 0 || k >= PhotoCount) return;
    PhotoSlots[k] = photo.path;
    PhotoSlots[k + MaxPhotos] = photo.caption;
    PhotoSlots[k + 2 * MaxPhotos] = photo.description;
    showSlot(k);
}

void ThyxxsForm::editPhoto()
{
    // The editor's save lands in this dialog's gallery while it is open.
    const QMetaObject::Connection c =
        connect(photoEditor_, &TxzzpForm::saved, this, [this](const PhotoEntry& photo, bool add) {
            // A new photo goes to the end. A changed one goes back to CurrentPhoto, the slot
            // BitBtn9Click handed to the editor.
            if (add) addPhotoSlot(photo);
            else setPhotoSlot(CurrentPhoto, photo);
        });
    ui::showModal(photoEditor_);
    // The editor outlives this call, so a connection left behind would add the next new photo
    // twice.
    disconnect(c);
}

void ThyxxsForm::BitBtn8Click()
{
    // Checked before the editor opens, so the operator does not fill in a photo that addPhotoSlot
    // would then turn away.
    if (PhotoCount >= MaxPhotos) {
        ui::messageBox(QStringLiteral("每个会员最多50张照片！"), ui::MB_EXCLAMATION);
        return;
    }
    if (!photoEditor_) return;
    photoEditor_->Prepare({}, true);
    editPhoto();
}

void ThyxxsForm::BitBtn9Click()
{
    if (PhotoCount == 0 || !photoEditor_) return;
    const PhotoEntry e = photoSlot(CurrentPhoto);
    photoEditor_->Prepare(e, false);
    editPhoto();
}

void ThyxxsForm::BitBtn10Click()
{
    if (PhotoCount == 0) return;
    if (ui::messageBox(QStringLiteral("确定要删除该照片吗？"), ui::MB_QUESTION) != ui::ID_OK) return;
    // The contents move and the panels stay. Deleting slot 1 of 4 copies slots 2 and 3 into 1 and
    // 2, then drops the panels of slot 3. If the last slot is the current one, the loop does not
    // run.
    for (int i = CurrentPhoto; i <= PhotoCount - 2; ++i) {
        PhotoSlots[i] = PhotoSlots[i + 1];
        PhotoSlots[i + MaxPhotos] = PhotoSlots[i + 1 + MaxPhotos];
        PhotoSlots[i + 2 * MaxPhotos] = PhotoSlots[i + 1 + 2 * MaxPhotos];
        showSlot(i);
    }
    const int last = PhotoCount - 1;
    delete pictures_.takeLast();
    delete captions_.takeLast();
    PhotoSlots[last].clear();
    PhotoSlots[last + MaxPhotos].clear();
    PhotoSlots[last + 2 * MaxPhotos].clear();
    --PhotoCount;
    // Deleting the last slot moves the index to the one before it; with no photo left it becomes
    // 0.
    CurrentPhoto = qBound(0, CurrentPhoto, qMax(0, PhotoCount - 1));
    updateStripWidth();
}

void ThyxxsForm::GalleryClick(int x)
{
    if (PhotoCount == 0) return;
    // x counts from the visible edge, so the scrolled distance is added: x = 20 with the strip
    // scrolled by 300 gives 320 / 144 = slot 2. A click in a gap belongs to the photo on its left,
    // one beyond the last photo selects the last.
    const int stripX = x + ui_->ScrollBox1->horizontalScrollBar()->value();
    CurrentPhoto = qBound(0, stripX / SlotPitch, PhotoCount - 1);
    paintSelection();
}

bool ThyxxsForm::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress && o->isWidgetType() && strip_
        && (o == strip_ || strip_->isAncestorOf(static_cast<QWidget*>(o)))) {
        auto* me = static_cast<QMouseEvent*>(e);
        // The position is relative to the widget that was hit, an image or a caption for instance,
        // and is mapped to the viewport, the origin GalleryClick expects.
        const QPoint inViewport =
            static_cast<QWidget*>(o)->mapTo(ui_->ScrollBox1->viewport(), me->position().toPoint());
        GalleryClick(inViewport.x());
        // The press is passed on. If a label ignores it and the parent gets it too, GalleryClick
        // runs again for the same spot and selects the same slot.
        return false;
    }
    return QDialog::eventFilter(o, e);
}
