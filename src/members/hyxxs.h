#pragma once
#include "members/data/membersave.h"

#include <QDialog>
#include <QHash>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;
class ThljhForm;
class TxzzpForm;
namespace ui { class DataGrid; }

// "会员信息" (captioned "添加会员" or "修改会员" by its opener): registers a
// new member with its card and package, or changes the personal data of
// an existing member - body condition, habits, nursing plan, photos and
// body measurements included.
class ThyxxsForm : public QDialog {
    Q_OBJECT
public:
    ThyxxsForm(ThljhForm* planEditor, TxzzpForm* photoEditor, QWidget* parent = nullptr);
    ~ThyxxsForm() override;

    // 1 = opened by the member list, 2 = by the front desk.
    int CallerMode = 0;
    bool AddMode = false;
    // The gallery: slot k's path at k, caption at k + 50, description at
    // k + 100; slots 0 .. PhotoCount - 1 in use, without gaps.
    QStringList PhotoSlots;
    int PhotoCount = 0;
    int CurrentPhoto = 0;
    // The number of the chosen package ("XXXYYYZZZ" while none is found).
    QString PackageCode;
    // Lays the member list's grid out after this dialog reopened the list
    // (ADODS_hyxx); set by the member list.
    std::function<void()> MemberListLayout;

    // 基本信息
    QGroupBox* GroupBox1;
    QLineEdit* Edit1;        // 会员卡号：
    QLineEdit* Edit2;        // 会员姓名：
    QComboBox* ComboBox1;    // 会员性别：
    QLineEdit* Edit3;        // 会员生日： month
    QLineEdit* Edit4;        // day
    QLineEdit* Edit5;        // 联系电话：
    QCheckBox* CheckBox1;    // 到期日期：
    QDateEdit* DateEdit1;
    QLineEdit* Edit6;        // 会员密码：
    QLineEdit* Edit7;        // 确认密码：
    QLineEdit* Edit8;        // 身高(cm)：
    QLineEdit* Edit9;        // 年龄：
    QLineEdit* Edit10;       // 体重(kg)：
    QComboBox* ComboBox2;    // 会员顾问：
    QLineEdit* Edit11;       // 信息来源：
    QLineEdit* Edit12;       // 地    址：
    QLineEdit* Edit13;       // 备注信息：

    QTabWidget* PageControl1;
    // 使用会员卡
    QComboBox* ComboBox3;        // 会员卡名称：
    QPushButton* SpeedButton1;   // 添加会员卡
    QLineEdit* CurrencyEdit1;    // 卡内金额： (display only)
    QLineEdit* CurrencyEdit2;    // 交费金额：
    QLabel* Label31;             // 服务折扣 of the card type
    QLabel* Label32;             // 产品折扣
    QLabel* Label33;             // 备注信息 of the card type
    // 使用套餐
    QComboBox* ComboBox4;        // 选择套餐：
    QLabel* Label34;             // 套餐价格 (red bold)
    ui::DataGrid* DBGrid1;       // the package's items
    // 身体状况, 个人习惯
    QPlainTextEdit* Memo1;
    QPushButton* BitBtn1;        // 编辑身体状况
    QPlainTextEdit* Memo2;
    QPushButton* BitBtn2;        // 编辑个人习惯
    // 护理计划
    ui::DataGrid* DBGrid2;
    QPushButton* BitBtn3;        // 新增
    QPushButton* BitBtn4;        // 修改
    QPushButton* BitBtn5;        // 删除
    // 会员照片
    QScrollArea* ScrollBox1;     // the gallery strip
    QPushButton* BitBtn8;        // 添加照片
    QPushButton* BitBtn9;        // 修改照片
    QPushButton* BitBtn10;       // 删除照片
    // 身体数据: CurrencyEdit3-9 the start values, 10-16 the end values of
    // 腰围, 腹围, 臂围左, 臂围右, 臀围, 大腿围左, 大腿围右.
    std::array<QLineEdit*, 14> MeasureEdits{};

    QCheckBox* CheckBox2;        // 保存后继续添加
    QCheckBox* CheckBox3;        // 打印会员办卡信息
    QPushButton* BitBtn6;        // 保存
    QPushButton* BitBtn7;        // 取消

    // The openers' preparations (front desk: CallerMode 2; member list: 1).
    void PrepareAdd(int callerMode);
    // False (nothing to show) when the member's row cannot be read.
    bool PrepareEdit(const QString& cardNo, int callerMode);

    void ComboBox3Change();
    void ComboBox4Change();
    void SpeedButton1Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void BitBtn6Click();
    void BitBtn8Click();
    void BitBtn9Click();
    void BitBtn10Click();
    // A click in the gallery at x pixels from the strip's visible left edge.
    void GalleryClick(int x);

    // The gallery as the photo editor changes it.
    bool addPhotoSlot(const members::PhotoEntry& photo);
    void setPhotoSlot(int k, const members::PhotoEntry& photo);
    members::PhotoEntry photoSlot(int k) const;
    // The picture panel ("DTPanel" + 2k) and caption panel of slot k.
    QFrame* picturePanel(int k) const;
    QLabel* captionPanel(int k) const;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void setupBasics();
    void setupGrids();
    void buildMeasureTab(QWidget* page);

    void fillLists();
    void clearValues();
    void openPackageGrid(const QString& code);
    void reopenPlan(const QString& fillFrom);
    void layoutPlanGrid();
    void setMeasure(int i, const QVariant& stored);
    QVariant measureValue(int i) const;
    void setKeptNumber(QLineEdit* box, const QVariant& stored, const QString& shown);
    QVariant keptNumber(QLineEdit* box, bool integer) const;
    void setPasswordBoxes(bool hasPassword);
    void resetForNext(const QString& savedCard);
    void previewCardIssueReceipt(const members::MemberRecord& m);

    // Gallery panels.
    void clearGallery();
    void buildGallery(const QString& cardNo);
    void createPanels(int k);
    void showSlot(int k);
    void paintSelection();
    void updateStripWidth();

    bool validate(members::MemberSave& save);
    void refusal(const QString& text, int flags, QWidget* focus);
    void openPlanEditor(bool add);

    ThljhForm* planEditor_;
    TxzzpForm* photoEditor_;
    QWidget* strip_ = nullptr;              // the gallery's content
    QVector<QFrame*> pictures_;             // per slot
    QVector<QLabel*> captions_;
    // What a number box showed when the opener filled it, with the stored
    // value it stands for: an untouched box writes the stored value back.
    struct Kept { QString shown; QVariant stored; };
    QHash<QLineEdit*, Kept> kept_;
    bool hadPassword_ = false;
    bool preparing_ = false;
};
