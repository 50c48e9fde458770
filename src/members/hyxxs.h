#pragma once
#include "members/data/membersave.h"

#include <QDialog>
#include <QHash>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <array>
#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class ThljhForm;
class TxzzpForm;

namespace Ui { class ThyxxsForm; }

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

    // The openers' preparations (front desk: CallerMode 2; member list: 1).
    // Throw db::Error.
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

signals:
    // The member of that card number was written (before the dialog is
    // reset for the next member or closed).
    void saved(const QString& cardNo);

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    std::unique_ptr<Ui::ThyxxsForm> ui_;
    // 身体数据: CurrencyEdit3-9 the start values, 10-16 the end values of
    // 腰围, 腹围, 臂围左, 臂围右, 臀围, 大腿围左, 大腿围右.
    std::array<QLineEdit*, 14> MeasureEdits{};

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
    void editPhoto();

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
