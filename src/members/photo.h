#pragma once
#include <QDialog>
#include <QPixmap>
#include <QString>

#include <memory>

namespace Ui { class TphotoForm; }

namespace members {
// What a photo file holds for display. Windows metafiles have no reader
// on this platform: they are kept and listed, but not shown.
enum class PhotoFile { Missing, Picture, Metafile, Unreadable };
PhotoFile photoFileKind(const QString& path, QPixmap* picture = nullptr);
// The file-open filter of the photo editor: the kinds a member photo may be.
QString photoFileFilter();

inline const QString PhotoUnreadableText = QStringLiteral("无法读取该照片文件！");
inline const QString MetafileNotShownText = QStringLiteral("该照片为Windows图元文件，不能显示！");

// ShowEnlargedPhoto: the file in the photo window, sized to the picture,
// centred on the front-desk window (at its left or top edge when the
// picture is larger), shown modally. missingMessage when the path is
// empty or the file is gone.
void showEnlargedPhoto(const QString& path, const QString& missingMessage);
}

// "会员照片": one photo, stretched over the whole window.
class TphotoForm : public QDialog {
    Q_OBJECT
public:
    explicit TphotoForm(QWidget* parent = nullptr);
    ~TphotoForm() override;
    // The picture the window shows.
    void setPicture(const QPixmap& picture);

private:
    std::unique_ptr<Ui::TphotoForm> ui_;
};
