#pragma once
#include <QDialog>
#include <QString>

#include <memory>

#include "members/data/membersave.h"

namespace Ui { class TxzzpForm; }

// "选择照片": the photo editor of the member dialog's gallery - the file
// and the two texts of one photo.
class TxzzpForm : public QDialog {
    Q_OBJECT
public:
    explicit TxzzpForm(QWidget* parent = nullptr);
    ~TxzzpForm() override;

    QString PhotoPath;     // the chosen file; empty = none
    bool AddMode = false;  // true: a new slot; false: the gallery's current photo

    // The photo to edit (an empty entry for a new one).
    void Prepare(const members::PhotoEntry& photo, bool addMode);


    // The picture cleared (PhotoPath is left as it is).
    void clearPicture();
    // Shows the file; false when it cannot be shown (gone, unreadable or a
    // metafile, which shows a note in the area instead).
    bool showPicture(const QString& path);

    void Image1DblClick();   // and N1: the picture-open dialog
    void N2Click();
    void N3Click();
    void BitBtn1Click();

signals:
    // "保存" of a photo that can be shown: the gallery takes it, as a new
    // slot or in place of its current photo.
    void saved(const members::PhotoEntry& photo, bool addMode);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<Ui::TxzzpForm> ui_;
};
