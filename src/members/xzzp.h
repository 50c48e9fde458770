#pragma once
#include <QDialog>
#include <QString>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class ThyxxsForm;

// "选择照片": the photo editor of the member dialog's gallery - the file
// and the two texts of one photo.
class TxzzpForm : public QDialog {
    Q_OBJECT
public:
    explicit TxzzpForm(QWidget* parent = nullptr);

    QString PhotoPath;     // the chosen file; empty = none
    bool AddMode = false;  // true: a new slot; false: slot CurrentPhoto of the gallery
    // The member dialog whose gallery the editor changes.
    ThyxxsForm* Owner = nullptr;

    QFrame* Panel1;          // the lowered picture area
    QLabel* Image1;          // the picture, stretched over the area
    QLabel* Label1;          // 双击选择照片
    QLabel* Label2;          // 更多功能点击右键
    QMenu* PopupMenu1;
    QAction* N1;             // 选择照片
    QAction* N2;             // 放大照片
    QAction* N3;             // 清除照片
    QLineEdit* Edit1;        // 简要说明：
    QPlainTextEdit* Memo1;   // 详细说明：
    QPushButton* BitBtn1;    // 保存
    QPushButton* BitBtn2;    // 取消

    // The picture cleared (PhotoPath is left as it is).
    void clearPicture();
    // Shows the file; false when it cannot be shown (gone, unreadable or a
    // metafile, which shows a note in the area instead).
    bool showPicture(const QString& path);

    void Image1DblClick();   // and N1: the picture-open dialog
    void N2Click();
    void N3Click();
    void BitBtn1Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
};
