/*
 * Lists services and products with their points per item and edits one row at a time in a panel
 * over the grid. Everything works on one data set of the data module: PrepareOpening rebuilds and
 * opens it, the type list and the search button filter it, the panel saves to its current row, and
 * FormClose removes the filter and closes it. PrepareOpening has to run before each showing,
 * because done closes the list however the dialog ends.
 */
#include "catalogue/jfspsz.h"
#include "catalogue/itemwindows.h"
#include "catalogue/data/points.h"
#include "core/data/datamodule.h"
#include "platform/text/text.h"
#include "platform/ui/formkit.h"
#include "platform/ui/grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/numberbox.h"
#include "ui_jfspsz.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString AllTypes = QStringLiteral("所有类型");
const QString ServiceType = QStringLiteral("服务项目");
const QString ProductType = QStringLiteral("产品");

// The rows of one item type; used alone by the type list and joined with
// the name condition by "查询".
db::RowFilter typeIs(const QString& type)
{
    // The type is captured by value, because the filter is used long after this call has returned.
    // A missing field or a row too short to hold it does not match.
    return [type](const db::DataSet& d, const db::Row& row) {
        const int i = d.fieldIndex(QStringLiteral("类型"));
        return i >= 0 && i < row.size() && ui::cellText(row[i]) == type;
    };
}

}

TjfspszForm::TjfspszForm(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TjfspszForm>())
{
    ui_->setupUi(this);
    ui_->ComboBox1->addItems({AllTypes, ServiceType, ProductType});
    ui_->DBGrid1->setDataSet(&dorvexDMForm->ADODS_tmpjfsz);
    ui_->DBGrid1->setBoolColumns({QStringLiteral("启用")});
    ui_->DBGrid1->setRowSelect(true);
    ui::setTextColour(ui_->Label7, Qt::blue);

    // The edit panel is no part of the layout: it floats over the grid,
    // as large as its texts need.
    ui_->Panel1->resize(ui_->Panel1->sizeHint().expandedTo(ui_->Panel1->minimumSize()));
    ui_->Panel1->raise();
    ui::setTextColour(ui_->Label3, Qt::blue);
    // Digits only, typed or pasted: a pasted "12abc" would otherwise be
    // saved as 0 points without a word.
    ui::makeCountBox(ui_->Edit2);
    ui_->Edit2->setMaxLength(catalogue::MaxPointsDigits);
    ui::setTextColour(ui_->Label6, Qt::red);
    ui_->Panel1->hide();

    connect(ui_->ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TjfspszForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &TjfspszForm::BitBtn2Click);
    connect(ui_->BitBtn3, &QPushButton::clicked, this, &TjfspszForm::BitBtn3Click);
    connect(ui_->DBGrid1, &ui::DataGrid::cellDoubleClicked, this, [this] { BitBtn2Click(); });
    connect(ui_->CheckBox1, &QCheckBox::clicked, this, &TjfspszForm::CheckBox1Click);
    connect(ui_->BitBtn4, &QPushButton::clicked, this, &TjfspszForm::BitBtn4Click);
    connect(ui_->BitBtn5, &QPushButton::clicked, this, &TjfspszForm::BitBtn5Click);
}

TjfspszForm::~TjfspszForm() = default;

void TjfspszForm::layoutList()
{
    // Widths are given by position, so their order has to follow the fields of the data set; the
    // first column is hidden.
    ui::LayoutGridColumns(ui_->DBGrid1, {ui::Hidden, 90, 140, 80, 140, 50, 350});
}

void TjfspszForm::PrepareOpening()
{
    db::DataSet& list = dorvexDMForm->ADODS_tmpjfsz;
    // A filter left from earlier use is removed first, so the rebuilt list opens with all its
    // rows.
    list.setFiltered(false);
    list.setFilter({});
    catalogue::RebuildPointsList();
    list.open();
    layoutList();
    ui_->Panel1->hide();
    {
        // The reset is no choice of the user's: no filter runs for it.
        const QSignalBlocker block(ui_->ComboBox1);
        ui_->ComboBox1->setCurrentIndex(0);
    }
    ui_->Edit1->clear();
}

void TjfspszForm::ComboBox1Change()
{
    db::DataSet& list = dorvexDMForm->ADODS_tmpjfsz;
    // The filter is off while its condition is replaced and goes on again only for a single type.
    // The text in Edit1 is not applied here, so changing the type drops an earlier name search
    // until the search button is clicked again.
    list.setFiltered(false);
    list.setFilter({});
    if (ui_->ComboBox1->currentText() != AllTypes) {
        list.setFilter(typeIs(ui_->ComboBox1->currentText()));
        list.setFiltered(true);
    }
}

void TjfspszForm::BitBtn1Click()
{
    db::DataSet& list = dorvexDMForm->ADODS_tmpjfsz;
    list.setFiltered(false);
    list.setFilter({});
    // Stays empty for all types, which leaves the name as the only condition.
    db::RowFilter type;
    if (ui_->ComboBox1->currentText() != AllTypes) type = typeIs(ui_->ComboBox1->currentText());
    ui::ApplyTextFilter(list, {QStringLiteral("名称")}, ui_->Edit1, type);
}

void TjfspszForm::placePanel()
{
    const QRect g = ui_->DBGrid1->geometry();
    // Centres the panel on the grid: with the grid's centre at (400, 300) and a panel of 200 by
    // 100, its top left corner goes to (300, 250).
    ui_->Panel1->move(g.center() - QPoint(ui_->Panel1->width() / 2, ui_->Panel1->height() / 2));
}

void TjfspszForm::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // No layout moves the panel, so it has to be placed again after each change of size.
    placePanel();
}

void TjfspszForm::BitBtn2Click()
{
    db::DataSet& list = dorvexDMForm->ADODS_tmpjfsz;
    // A double click on the grid also leads here, so a closed or empty list is turned away before
    // a row is read.
    if (!list.isOpen() || list.isEmpty()) return;
    ui_->Label3->setText(list.asString(QStringLiteral("类型")) + QStringLiteral("：") +
                    list.asString(QStringLiteral("名称")));
    ui_->CheckBox1->setChecked(list.asBool(QStringLiteral("启用")));
    ui_->Edit2->setText(QString::number(list.asInt(QStringLiteral("每消费一件可以积多少分"))));
    // setChecked emits no clicked signal, so CheckBox1Click does not run and the points box has to
    // be matched to the row here.
    catalogue::setSwitchedField(ui_->Edit2, {ui_->Label4, ui_->Label5}, ui_->CheckBox1->isChecked());
    placePanel();
    ui_->Panel1->show();
    ui_->Panel1->raise();
    if (ui_->Edit2->isEnabled()) ui_->Edit2->setFocus();
}

void TjfspszForm::CheckBox1Click()
{
    catalogue::setSwitchedField(ui_->Edit2, {ui_->Label4, ui_->Label5}, ui_->CheckBox1->isChecked());
    // An item switched off is saved with no points at all.
    if (!ui_->CheckBox1->isChecked()) ui_->Edit2->setText(QStringLiteral("0"));
}

void TjfspszForm::BitBtn4Click()
{
    db::DataSet& list = dorvexDMForm->ADODS_tmpjfsz;
    if (text::trimmed(ui_->Edit2->text()).isEmpty()) ui_->Edit2->setText(QStringLiteral("0"));
    // The panel acts on the row that is current now; with none there is
    // nothing to save it to.
    if (!list.isOpen() || list.isEmpty()) {
        ui_->Panel1->hide();
        return;
    }
    // When saving fails the panel stays open with its input, so the user can try again or cancel.
    if (!ui::guarded([&] { catalogue::SaveItemPoints(list, ui_->CheckBox1->isChecked(), ui::boxInt(ui_->Edit2)); }))
        return;
    ui_->Panel1->hide();
}

void TjfspszForm::BitBtn5Click()
{
    ui_->Panel1->hide();
}

void TjfspszForm::BitBtn3Click()
{
    // QDialog::reject ends in done, which runs FormClose, so no cleanup is needed here.
    reject();
}

void TjfspszForm::FormClose()
{
    db::DataSet& list = dorvexDMForm->ADODS_tmpjfsz;
    // The data set belongs to the data module and outlives this closing, so it is not left with a
    // filter on it.
    list.setFiltered(false);
    list.setFilter({});
    list.close();
    ui_->Panel1->hide();
}

void TjfspszForm::done(int r)
{
    // accept, reject and the close box all pass through done, so this one call covers them. It
    // runs before the base call, so whoever reacts to the finished signal finds the list already
    // closed.
    FormClose();
    QDialog::done(r);
}
